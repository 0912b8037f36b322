#pragma once
// Rows of short texts (reading numbers, dates, times, values) painted fast on any device: each
// character is looked up in the font once, and a whole row goes out as one glyph run, so tens of
// thousands of rows cost no text shaping; the rows of a page go out together, as one glyph run. A text with a
// character the font lacks, or outside the Latin blocks whose shaping is one glyph per character, is drawn as
// ordinary text.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;

class LinhasTabela {
public:
    // `fonte` as the device `dispositivo` measures it (its resolution sets the glyphs' size).
    LinhasTabela(const QFont &fonte, const QPaintDevice &dispositivo);

    // Width of `texto` in the device's units.
    double Largura(const QString &texto);

    // Adds `texto` to the row being built, in the cell from x to x + largura (already inside its
    // margins), left or right aligned; a text wider than the cell is clipped to it.
    void Acrescenta(const QString &texto, double x, double largura, bool direita = false);

    // Ends the row built so far: its text's middle at the middle of [topo, topo + altura].
    void TerminaLinha(double topo, double altura);

    // Paints the rows ended so far (over whatever was painted before) and forgets them.
    void Desenha(QPainter &p);

private:
    struct Glifo {
        quint32 indice = 0;
        double avanco = -1; // < 0: not looked up yet
    };
    const Glifo *Procura(char16_t c);
    bool Simples(const QString &texto);

    QFont fonte_;
    QFontMetricsF medidas_;
    QRawFont raw_;
    double ascendente_ = 0, descendente_ = 0;
    std::vector<Glifo> glifos_; // by UTF-16 code, for the Latin blocks
    std::vector<quint32> indices_;
    std::vector<QPointF> posicoes_; // y the row's baseline once the row is ended
    size_t inicioLinha_ = 0;        // first glyph of the row being built
    struct Avulso {
        QString texto;
        QRectF celula; // its row's top and height once the row is ended
        bool direita;
    };
    std::vector<Avulso> avulsos_; // drawn as text
    size_t inicioAvulsos_ = 0;
};
