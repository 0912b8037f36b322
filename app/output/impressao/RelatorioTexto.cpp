/*
 * Paints a line-by-line text source as numbered pages on a paged device. DesenhaRelatorio runs the
 * source twice, once to count the lines and once to paint them, because every footer shows the
 * page total. Each page is a header band, as many detail lines as LinhasPorPagina allows, and a
 * footer band, all laid out in 96 dpi pixels multiplied by Escala. The page layout is not set
 * during the run, so DefinePaginaRelatorio has to be applied to the device beforehand.
 */
#include "app/output/impressao/RelatorioTexto.h"

#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Comic Sans MS and Fixedsys of the report, by their Linux stand-ins. The detail font must stay
// fixed-pitch or the blank-padded columns go out of line.
QFont FonteTitulo(double pontos)
{
    QFont fonte(QStringLiteral("Comic Neue"));
    fonte.setPointSizeF(pontos);
    return fonte;
}

QFont FonteLinha()
{
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    // The hint and the fixed-pitch flag steer font matching to another monospaced face when the
    // named one is not installed.
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setPointSizeF(10);
    return fonte;
}

int AlturaTitulo(ModoRelatorio modo)
{
    return modo == ModoRelatorio::Tabela ? AlturaTituloTabela : AlturaTituloInformacao;
}

// Device pixels per report pixel (96 dpi).
double Escala(const QPaintDevice &dispositivo)
{
    return dispositivo.logicalDpiY() / 96.0;
}

// The table icon is a small grid, the information icon an "i" in a circle.
void DesenhaIcone(QPainter &p, const QRectF &caixa, ModoRelatorio modo)
{
    p.save();
    p.setPen(QPen(Qt::black, caixa.width() / 24));
    if (modo == ModoRelatorio::Tabela) {
        p.drawRect(caixa);
        for (int k = 1; k < 3; ++k) {
            const double x = caixa.left() + caixa.width() * k / 3, y = caixa.top() + caixa.height() * k / 3;
            p.drawLine(QPointF(x, caixa.top()), QPointF(x, caixa.bottom()));
            p.drawLine(QPointF(caixa.left(), y), QPointF(caixa.right(), y));
        }
    } else {
        p.drawEllipse(caixa);
        QFont fonte = FonteTitulo(12);
        fonte.setBold(true);
        p.setFont(fonte);
        p.drawText(caixa, Qt::AlignCenter, QStringLiteral("i"));
    }
    p.restore();
}

// The frame takes 60 report pixels. The column line sits at 70 to 90, inside the table's 100 pixel
// band; in the information report details already start at 70, so its Cabecalho has to stay empty.
// With a Documento the title moves to the top and the text box gives up 150 pixels on the right to
// the date and time.
void DesenhaCabecalhoPagina(QPainter &p, const DefinicaoRelatorio &r, double largura, double escala,
                            const QString &dataHora)
{
    const double alturaQuadro = 60 * escala;
    const QRectF quadro(0, 0, largura, alturaQuadro);
    p.setPen(QPen(Qt::black, std::max(1.0, escala)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(quadro);
    const double margem = 8 * escala;
    DesenhaIcone(p, QRectF(margem, margem + 6 * escala, 32 * escala, 32 * escala), r.Modo);
    p.setFont(FonteTitulo(12));
    if (r.Documento.isEmpty()) {
        p.drawText(quadro.adjusted(56 * escala, 0, -margem, 0), Qt::AlignLeft | Qt::AlignVCenter, r.Titulo);
    } else {
        const QRectF texto = quadro.adjusted(56 * escala, 4 * escala, -margem - 150 * escala, -4 * escala);
        p.drawText(texto, Qt::AlignLeft | Qt::AlignTop, r.Titulo);
        p.setFont(FonteTitulo(9));
        p.drawText(texto, Qt::AlignLeft | Qt::AlignBottom, r.Documento);
    }
    p.setFont(FonteTitulo(10));
    p.drawText(quadro.adjusted(0, 0, -margem, 0), Qt::AlignRight | Qt::AlignVCenter, dataHora);
    if (!r.Cabecalho.isEmpty()) {
        p.setFont(FonteLinha());
        p.drawText(QRectF(0, 70 * escala, largura, AlturaLinhaDetalhe * escala),
                   Qt::AlignLeft | Qt::AlignVCenter, r.Cabecalho);
    }
}

void DesenhaRodapePagina(QPainter &p, double largura, double altura, double escala, int pagina, int paginas)
{
    // The footer is measured up from the bottom edge: the rule lies 5 report pixels into the 50
    // pixel band and the page number from 10 to 35.
    const double topo = altura - AlturaRodape * escala;
    p.setPen(QPen(Qt::black, std::max(1.0, escala)));
    p.drawLine(QPointF(0, topo + 5 * escala), QPointF(largura, topo + 5 * escala));
    p.setFont(FonteTitulo(10));
    p.drawText(QRectF(0, topo + 10 * escala, largura, 25 * escala), Qt::AlignRight | Qt::AlignVCenter,
               Texto(T14::Pagina) + QStringLiteral("%1 / %2").arg(pagina).arg(paginas));
}

} // namespace

void DefinePaginaRelatorio(QPagedPaintDevice &dispositivo)
{
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

int LinhasPorPagina(const QPagedPaintDevice &dispositivo, ModoRelatorio modo)
{
    // At 96 dpi and a height of 1046, a table has 1046 - 150 = 896 pixels free, which is 44 lines
    // of 20. The minimum of 1 keeps the page division and the painting loop of DesenhaRelatorio
    // working on a very small page.
    const double escala = Escala(dispositivo);
    const double livre = dispositivo.height() - (AlturaTitulo(modo) + AlturaRodape) * escala;
    return std::max(1, int(std::floor(livre / (AlturaLinhaDetalhe * escala))));
}

int DesenhaRelatorio(QPagedPaintDevice &dispositivo, const DefinicaoRelatorio &relatorio,
                     const QDateTime &momento)
{
    if (relatorio.Reinicia)
        relatorio.Reinicia();
    // The first line is fetched before the painter opens the device, so an empty report leaves it
    // untouched.
    std::optional<QString> linha = relatorio.ProximaLinha ? relatorio.ProximaLinha() : std::nullopt;
    if (!linha)
        return 0;

    QPainter p;
    if (!p.begin(&dispositivo))
        return -1;
    const double escala = Escala(dispositivo);
    const double largura = dispositivo.width(), altura = dispositivo.height();
    const double alturaLinha = AlturaLinhaDetalhe * escala;
    const int porPagina = LinhasPorPagina(dispositivo, relatorio.Modo);
    // A first pass counts the lines, so every page can tell how many pages there are.
    int linhas = 1;
    while (relatorio.ProximaLinha())
        ++linhas;
    // Rounds up: 45 lines at 20 a page give (45 + 19) / 20 = 3 pages.
    const int paginas = (linhas + porPagina - 1) / porPagina;
    // Counting has used up the source, so it must be rewound before the painting pass.
    if (relatorio.Reinicia)
        relatorio.Reinicia();
    linha = relatorio.ProximaLinha();
    const QLocale c = QLocale::c();
    const QString dataHora = c.toString(momento.date(), Regional().formatoDataCurta) + QLatin1Char(' ')
                             + c.toString(momento.time(), Regional().formatoHora);

    int pagina = 0;
    while (linha) {
        // The painter starts on a fresh first page, so a new one is requested just before the
        // second and later pages.
        if (pagina > 0 && !dispositivo.newPage()) {
            p.end();
            return -1;
        }
        ++pagina;
        DesenhaCabecalhoPagina(p, relatorio, largura, escala, dataHora);
        DesenhaRodapePagina(p, largura, altura, escala, pagina, paginas);
        p.setFont(FonteLinha());
        double y = AlturaTitulo(relatorio.Modo) * escala;
        // The next line is fetched right after painting one, so a report that ends exactly at the
        // foot of a page does not open an empty page.
        for (int k = 0; k < porPagina && linha; ++k) {
            p.drawText(QRectF(0, y, largura, alturaLinha), Qt::AlignLeft | Qt::AlignVCenter, *linha);
            y += alturaLinha;
            linha = relatorio.ProximaLinha();
        }
    }
    // Closing the painter can fail too, and then the page count is not reported.
    return p.end() ? pagina : -1;
}
