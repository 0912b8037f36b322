// PDF through QPdfWriter: A4 with the export margins (left 1.17", right 0.57", top and bottom
// 0.78"), the header lines, then the table with its captions in bold repeated on every page,
// and "page / pages" at the foot; the document's title and serial head every page. Text is drawn as text, so
// it can be selected and searched.
#include "app/output/Escritores.h"

#include "app/textos/Textos.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kResolucao = 600; // dots per inch of the page's coordinates

struct Pagina {
    double largura = 0, altura = 0; // the printable area
    double linha = 0;               // height of a text line
    int linhasPorPagina = 0;        // below the room kept for the page number
};

// What goes on the pages, line by line: header lines, then the table's rows (-1 the captions).
struct Item {
    int cabecalho = -1;  // index in the header lines, or -1
    long long linha = 0; // table row when cabecalho is -1: -1 captions, else a reading
};

} // namespace

std::string EscrevePdf(const ConteudoExportacao &conteudo)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw FalhaEscrita("PDF pages need the graphical application");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kResolucao);
    pdf.setCreator(QStringLiteral("Mirelo II"));
    pdf.setTitle(conteudo.Escolha.Tabela ? Texto(8, 1) : Texto(9, 1));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(1.17, 0.78, 0.57, 0.78), QPageLayout::Inch);
    pdf.setPageLayout(layout);

    QPainter p;
    if (!p.begin(&pdf))
        throw FalhaEscrita("cannot start the PDF");
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(9);
    QFont negrito = fonte;
    negrito.setBold(true);
    p.setFont(fonte);
    const QFontMetricsF medidas(fonte, &pdf);
    const QFontMetricsF medidasNegrito(negrito, &pdf);

    Pagina pagina;
    const QRect area = pdf.pageLayout().paintRectPixels(kResolucao);
    pagina.largura = area.width();
    pagina.altura = area.height();
    pagina.linha = medidas.lineSpacing() * 1.15;
    const QString documento = UmaLinha(conteudo.Grades.Documento);
    // The document's line and a blank under it at the top of every page.
    const double topo = documento.isEmpty() ? 0 : 2 * pagina.linha;
    pagina.linhasPorPagina = std::max(2, int((pagina.altura - topo - 2 * pagina.linha) / pagina.linha));

    const GradeTabela &grade = conteudo.Grades.Tabela;
    const bool tabela = conteudo.Escolha.Tabela && grade.Colunas() > 0;

    // Column widths from the widest text, shrunk to the page when they do not fit.
    std::vector<double> larguras;
    std::vector<QString> titulos;
    bool corta = false; // columns narrower than their texts: each cell clipped to its own
    if (tabela) {
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna) {
            titulos.push_back(UmaLinha(grade.Coluna(coluna).Cabecalho));
            double maior = medidasNegrito.horizontalAdvance(titulos.back());
            for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
                maior = std::max(maior, medidas.horizontalAdvance(grade.Texto(coluna, leitura)));
            larguras.push_back(maior + medidas.averageCharWidth() * 2);
        }
        double total = 0;
        for (double l : larguras)
            total += l;
        corta = total > pagina.largura;
        if (corta)
            for (double &l : larguras)
                l *= pagina.largura / total;
    }

    // Lay out all lines first, so every page can tell how many pages there are.
    std::vector<std::vector<Item>> paginas(1);
    auto acrescenta = [&](Item item) {
        if (int(paginas.back().size()) >= pagina.linhasPorPagina)
            paginas.emplace_back();
        if (tabela && item.cabecalho < 0 && item.linha >= 0 && paginas.back().empty())
            paginas.back().push_back(Item{-1, -1}); // captions again at the top of a page
        paginas.back().push_back(item);
    };
    for (int i = 0; i < conteudo.Cabecalho.size(); ++i)
        acrescenta(Item{i, 0});
    if (tabela) {
        if (int(paginas.back().size()) + 2 > pagina.linhasPorPagina)
            paginas.emplace_back();
        acrescenta(Item{-1, -1});
        for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
            acrescenta(Item{-1, (long long)leitura});
    }

    for (size_t n = 0; n < paginas.size(); ++n) {
        if (n > 0 && !pdf.newPage())
            throw FalhaEscrita("cannot add a PDF page");
        if (!documento.isEmpty()) {
            p.setFont(negrito);
            p.drawText(QRectF(0, 0, pagina.largura, pagina.linha),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, documento);
            p.drawLine(QPointF(0, pagina.linha * 1.2), QPointF(pagina.largura, pagina.linha * 1.2));
        }
        double y = topo;
        for (const Item &item : paginas[n]) {
            const QRectF linha(0, y, pagina.largura, pagina.linha);
            if (item.cabecalho >= 0) {
                p.setFont(fonte);
                p.drawText(linha, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           UmaLinha(conteudo.Cabecalho[item.cabecalho]));
            } else {
                p.setFont(item.linha < 0 ? negrito : fonte);
                double x = 0;
                for (int coluna = 0; coluna < grade.Colunas(); ++coluna) {
                    const QRectF celula(x, y, larguras[size_t(coluna)], pagina.linha);
                    const QString texto = item.linha < 0 ? titulos[size_t(coluna)]
                                                         : UmaLinha(grade.Texto(coluna, size_t(item.linha)));
                    if (corta) {
                        p.save();
                        p.setClipRect(celula);
                    }
                    p.drawText(celula, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
                    if (corta)
                        p.restore();
                    x += larguras[size_t(coluna)];
                }
                if (item.linha < 0)
                    p.drawLine(QPointF(0, y + pagina.linha), QPointF(x, y + pagina.linha));
            }
            y += pagina.linha;
        }
        p.setFont(fonte);
        p.drawText(QRectF(0, pagina.altura - pagina.linha, pagina.largura, pagina.linha),
                   Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("%1 / %2").arg(n + 1).arg(paginas.size()));
    }
    if (!p.end())
        throw FalhaEscrita("cannot finish the PDF");
    return buffer.data().toStdString();
}
