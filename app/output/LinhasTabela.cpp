/*
 * Collects rows of cell texts and paints the finished ones together. A text whose characters have
 * known glyphs becomes glyph indices and positions; another is kept as a string with its cell.
 * Acrescenta settles only the horizontal place, TerminaLinha fills in the vertical one, and
 * Desenha paints and drops the ended rows, so they are called in that order. inicioLinha_ and
 * inicioAvulsos_ mark where the unfinished row begins in its list.
 */
#include "app/output/LinhasTabela.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// Latin, Latin-1, Latin Extended-A and B, and the general punctuation (– … ·): one glyph per
// character in every font this program uses, so no shaping is lost.
bool Latino(char16_t c)
{
    return c < 0x250 || (c >= 0x2000 && c < 0x2070);
}

} // namespace

LinhasTabela::LinhasTabela(const QFont &fonte, const QPaintDevice &dispositivo)
    : fonte_(fonte), medidas_(fonte, &dispositivo)
{
    ascendente_ = medidas_.ascent();
    descendente_ = medidas_.descent();
    raw_ = QRawFont::fromFont(fonte_);
    // pixelSize() is not positive for a font set in points, so the size comes from the device: 12
    // points at 600 dpi give 12 * 600 / 72 = 100 pixels.
    const double pixels =
        fonte_.pixelSize() > 0 ? fonte_.pixelSize() : fonte_.pointSizeF() * dispositivo.logicalDpiY() / 72.0;
    if (raw_.isValid())
        raw_.setPixelSize(pixels);
    // One slot per code below 0x2070, the upper bound in Latino, so an accepted character is a
    // valid index.
    glifos_.resize(0x2070);
}

const LinhasTabela::Glifo *LinhasTabela::Procura(char16_t c)
{
    if (!Latino(c) || !raw_.isValid())
        return nullptr;
    Glifo &g = glifos_[c];
    // A failed lookup is stored as {0, 0}, no longer negative, so a missing glyph is not searched
    // for again.
    if (g.avanco < 0) {
        const QChar ch(c);
        quint32 indice = 0;
        int n = 1;
        if (!raw_.glyphIndexesForChars(&ch, 1, &indice, &n) || n != 1)
            indice = 0;
        QPointF avanco;
        if (indice != 0 && raw_.advancesForGlyphIndexes(&indice, &avanco, 1))
            g = {indice, avanco.x()};
        else
            g = {0, 0};
    }
    // The space passes even with index 0, because Acrescenta never sends it to the glyph list.
    return g.indice != 0 || c == u' ' ? &g : nullptr;
}

bool LinhasTabela::Simples(const QString &texto)
{
    for (QChar c : texto)
        if (!Procura(c.unicode()))
            return false;
    return true;
}

double LinhasTabela::Largura(const QString &texto)
{
    // Simples also fills the slots, which is what allows the direct reads of glifos_ below; an
    // unfilled one would add -1.
    if (!Simples(texto))
        return medidas_.horizontalAdvance(texto);
    double largura = 0;
    for (QChar c : texto)
        largura += glifos_[c.unicode()].avanco;
    return largura;
}

void LinhasTabela::Acrescenta(const QString &texto, double x, double largura, bool direita)
{
    if (texto.isEmpty())
        return;
    if (!Simples(texto)) {
        avulsos_.push_back({texto, QRectF(x, 0, largura, 0), direita});
        return;
    }
    double ocupa = 0;
    for (QChar c : texto)
        ocupa += glifos_[c.unicode()].avanco;
    // With x = 100 and largura = 50, a right-aligned text 30 wide starts at 120; one 60 wide
    // starts at 100 and loses its end.
    double pos = direita && ocupa < largura ? x + largura - ocupa : x;
    const double fim = x + largura;
    for (QChar c : texto) {
        const Glifo &g = glifos_[c.unicode()];
        // The 0.01 keeps the last character of a text that just fills the cell, as summed advances
        // can pass the edge by a rounding error.
        if (pos + g.avanco > fim + 0.01)
            break; // the cell's edge: the rest is clipped
        // A blank draws nothing. Whole device units make the shortest page description (a
        // unit is a 600th of an inch or less on a PDF) and cost no visible precision.
        if (g.indice != 0 && c != u' ') {
            indices_.push_back(g.indice);
            posicoes_.emplace_back(std::round(pos), 0);
        }
        // pos stays unrounded so errors do not add up: advances of 10.4 put glyphs at 0, 10, 21
        // and 31.
        pos += g.avanco;
    }
}

void LinhasTabela::TerminaLinha(double topo, double altura)
{
    // With topo 100, altura 40, ascent 20 and descent 6, the spare 14 is halved and the baseline
    // falls at 100 + 7 + 20 = 127.
    const double base = std::round(topo + (altura - ascendente_ - descendente_) / 2 + ascendente_);
    for (size_t i = inicioLinha_; i < posicoes_.size(); ++i)
        posicoes_[i].setY(base);
    inicioLinha_ = posicoes_.size();
    for (size_t i = inicioAvulsos_; i < avulsos_.size(); ++i)
        avulsos_[i].celula = QRectF(avulsos_[i].celula.x(), topo, avulsos_[i].celula.width(), altura);
    inicioAvulsos_ = avulsos_.size();
}

void LinhasTabela::Desenha(QPainter &p)
{
    if (inicioLinha_ > 0) {
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(QList<quint32>(indices_.begin(), indices_.begin() + qsizetype(inicioLinha_)));
        run.setPositions(QList<QPointF>(posicoes_.begin(), posicoes_.begin() + qsizetype(inicioLinha_)));
        p.drawGlyphRun(QPointF(0, 0), run);
        indices_.erase(indices_.begin(), indices_.begin() + qsizetype(inicioLinha_));
        posicoes_.erase(posicoes_.begin(), posicoes_.begin() + qsizetype(inicioLinha_));
        // The unfinished row, if there is one, has moved to the front of both vectors.
        inicioLinha_ = 0;
    }
    if (inicioAvulsos_ > 0) {
        p.save();
        p.setFont(fonte_);
        for (size_t i = 0; i < inicioAvulsos_; ++i) {
            const Avulso &a = avulsos_[i];
            p.setClipRect(a.celula);
            p.drawText(a.celula,
                       (a.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                       a.texto);
        }
        p.restore();
        avulsos_.erase(avulsos_.begin(), avulsos_.begin() + qsizetype(inicioAvulsos_));
        inicioAvulsos_ = 0;
    }
}
