/*
 * Turns lists of blocks with known heights into painted pages. Pagina only computes which block
 * goes on which page and at what top, and DesenhaPaginas paints that plan, the foot of each page
 * first. Because laying out paints nothing, the total of pages can be known before the first foot
 * is drawn. Heights are measured through a Folha, so the Folha used for measuring and the one used
 * for painting must stand for the same device.
 */
#include "app/output/relatorio/PaginasRelatorio.h"

#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>

namespace PaginasRelatorio {

QFont FonteMono(double pontos)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(pontos);
    return f;
}

QString Instante(double dias)
{
    return TextoData(dias) + QLatin1Char(' ') + TextoHora(dias);
}

QString Duracao(double segundos)
{
    // Rounding comes before the split, so 59.6 s prints as 0:01:00 and not 0:00:60; 93784 s prints
    // as 26:03:04.
    const long long s = std::llround(segundos);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

void Folha::Escreve(const QRectF &r, int alinhamento, const QString &texto, const QFont &f,
                    const QColor &cor) const
{
    p.setFont(f);
    p.setPen(cor);
    p.drawText(r, alinhamento, texto);
}

double Folha::Titulo(double y, const QString &texto) const
{
    const QFont f = FonteRelatorio(10, true);
    Escreve(QRectF(0, y, largura, Linha(f)), Qt::AlignLeft | Qt::AlignVCenter, texto, f, kDestaque);
    const double base = y + Linha(f) + mm(0.6);
    p.setPen(QPen(kDestaque, mm(0.25)));
    p.drawLine(QPointF(0, base), QPointF(largura, base));
    return AlturaTitulo();
}

double Folha::AlturaTitulo() const
{
    // Has to use the font of Titulo, because blocks reserve this height long before the title is
    // painted.
    return Linha(FonteRelatorio(10, true)) + mm(2.2);
}

std::vector<std::vector<Colocacao>> Pagina(const std::vector<Bloco> &blocos, double util)
{
    std::vector<std::vector<Colocacao>> paginas(1);
    double y = 0;
    for (size_t i = 0; i < blocos.size(); ++i) {
        const Bloco &b = blocos[i];
        double precisa = b.altura;
        // A block kept with the next one asks for room for both: with 100 usable, y at 85, a title
        // of 10 and a next block of 8, 85 + 18 passes 100 and the title moves on.
        if (b.juntoProximo && i + 1 < blocos.size())
            precisa += blocos[i + 1].altura;
        // The first block of a page is placed whatever its height, which is what keeps pages from
        // being left empty.
        if (!paginas.back().empty() && y + precisa > util) {
            paginas.emplace_back();
            y = 0;
            if (b.repete >= 0) {
                // The header is placed again by its index, so one block can stand in the plan of
                // several pages.
                paginas.back().push_back({size_t(b.repete), y});
                y += blocos[size_t(b.repete)].altura;
            }
        }
        // Pushed down to end at the foot, but never above what is already placed: height 30 on 100
        // usable goes to 70 even when y is 50.
        if (b.noPe)
            y = std::max(y, util - b.altura);
        paginas.back().push_back({i, y});
        y += b.altura;
    }
    return paginas;
}

void DesenhaRodapeRelatorio(const Folha &f, const QString &nomeArquivo, const QString &hash, int pagina,
                            int paginas, const QString &gerado, const QString &direita)
{
    const QFont normal = FonteRelatorio(7), mono = FonteMono(6.5);
    // The rule lies 2.5 mm inside the band kept for the foot, clear of blocks that end at its
    // edge.
    const double topo = f.altura - f.mm(kAlturaRodapeMm) + f.mm(2.5);
    f.p.setPen(QPen(kDestaque, f.mm(0.25)));
    f.p.drawLine(QPointF(0, topo), QPointF(f.largura, topo));
    const double linha = f.Linha(normal);
    double y = topo + f.mm(1);
    const QString arquivo = Texto(T22::Arquivo) + QLatin1Char(' ') + nomeArquivo + QStringLiteral("    ")
                            + Texto(T22::Sha256) + QLatin1Char(' ');
    f.Escreve(QRectF(0, y, f.largura, linha), Qt::AlignLeft | Qt::AlignVCenter, arquivo, normal, kCinza);
    // The hash has its own font, so it is a second text starting where the measured label ends.
    const double xHash = f.Medida(normal).horizontalAdvance(arquivo);
    f.Escreve(QRectF(xHash, y, f.largura - xHash, linha), Qt::AlignLeft | Qt::AlignVCenter,
              hash.isEmpty() ? Texto(T22::DocumentoNaoSalvo) : hash, hash.isEmpty() ? normal : mono, kCinza);
    f.Escreve(QRectF(0, y, f.largura, linha), Qt::AlignRight | Qt::AlignVCenter,
              Texto(T22::Pagina).arg(pagina).arg(paginas), FonteRelatorio(7.5, true));
    y += linha;
    f.Escreve(QRectF(0, y, f.largura, linha), Qt::AlignLeft | Qt::AlignVCenter, gerado, normal, kCinza);
    f.Escreve(QRectF(0, y, f.largura, linha), Qt::AlignRight | Qt::AlignVCenter, direita, normal, kCinza);
}

Bloco BlocoAssinaturas(const Folha &f, const QString &nota)
{
    return {f.mm(30),
            [nota](const Folha &f, double y) {
                // In the room above the lines, one line at the top, so the pages stay as they were.
                if (!nota.isEmpty()) {
                    const QFont pequena = FonteRelatorio(7.5);
                    f.Escreve(QRectF(0, y, f.largura, f.Linha(pequena)), Qt::AlignLeft | Qt::AlignTop,
                              f.Medida(pequena).elidedText(nota, Qt::ElideRight, f.largura), pequena, kCinza);
                }
                const QFont normal = FonteRelatorio(8.5);
                // Two columns with 12 mm between them: 178 mm of width gives 83 mm each, the
                // second starting at 95 mm.
                const double coluna = (f.largura - f.mm(12)) / 2;
                for (int k = 0; k < 2; ++k) {
                    const double x = k * (coluna + f.mm(12));
                    const double linhaNome = y + f.mm(15), linhaData = y + f.mm(26);
                    f.p.setPen(QPen(Qt::black, f.mm(0.2)));
                    f.p.drawLine(QPointF(x, linhaNome), QPointF(x + coluna, linhaNome));
                    f.p.drawLine(QPointF(x + f.mm(12), linhaData), QPointF(x + coluna * 0.55, linhaData));
                    f.Escreve(QRectF(x, linhaNome + f.mm(0.5), coluna, f.Linha(normal)),
                              Qt::AlignLeft | Qt::AlignTop, Texto(k == 0 ? T22::Revisado : T22::Aprovado),
                              normal);
                    f.Escreve(QRectF(x, linhaData - f.Linha(normal), f.mm(11), f.Linha(normal)),
                              Qt::AlignLeft | Qt::AlignBottom, Texto(T22::Data) + QLatin1Char(':'), normal);
                }
            },
            -1, false, true};
}

bool DesenhaPaginas(QPagedPaintDevice &dispositivo, const Folha &f, const std::vector<Bloco> &blocos,
                    const std::vector<std::vector<Colocacao>> &paginas, int total,
                    const std::function<void(const Folha &, int, int)> &rodape)
{
    int pagina = 0;
    for (const auto &colocacoes : paginas) {
        // The device already stands on its first page, so a new one is asked for only from the
        // second on.
        if (pagina > 0 && !dispositivo.newPage())
            return false;
        ++pagina;
        rodape(f, pagina, total);
        for (const Colocacao &c : colocacoes) {
            // Restoring the painter keeps a block's pen, font or clip from reaching the next
            // block.
            f.p.save();
            blocos[c.bloco].desenha(f, c.y);
            f.p.restore();
        }
    }
    return true;
}

} // namespace PaginasRelatorio
