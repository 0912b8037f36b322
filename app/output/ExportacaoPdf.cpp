// PDF through QPdfWriter: A4 with the export margins (left 1.17", right 0.57", top and bottom
// 0.78"). Every page opens with the document's title and serial and the period of its readings,
// and ends with "Página n de N"; the first carries the header lines, then the table follows with
// its captions on a shaded row repeated at the top of every page, the reading numbers and values
// right-aligned, every other row shaded. Text is drawn as text, so it can be selected and
// searched; the rows go out as glyph runs (LinhasTabela), so a long table costs no shaping.
#include "app/output/Escritores.h"

#include "app/output/LinhasTabela.h"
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
const QColor kDestaque(31, 78, 121);
const QColor kCinza(110, 110, 110);
const QColor kFundoCabecalho(232, 238, 245);
const QColor kFundoAlternado(246, 246, 246);

QFont Fonte(double pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// What goes on the pages, line by line: header lines, then the table's rows (-1 the captions).
struct Item {
    int cabecalho = -1;  // index in the header lines, or -1
    long long linha = 0; // table row when cabecalho is -1: -1 captions, else a reading
};

bool AlinhaADireita(TipoColuna tipo)
{
    return tipo == TipoColuna::Sequencia || tipo == TipoColuna::Valor;
}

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
    pdf.setTitle(conteudo.Escolha.Tabela ? Texto(T8::TabelaAquisicoes) : Texto(T9::InformacoesGerais));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(1.17, 0.78, 0.57, 0.78), QPageLayout::Inch);
    pdf.setPageLayout(layout);

    QPainter p;
    if (!p.begin(&pdf))
        throw FalhaEscrita("cannot start the PDF");
    const QFont fonte = Fonte(9), negrito = Fonte(9, true), titulo = Fonte(11, true), pe = Fonte(7.5);
    const QFontMetricsF medidas(fonte, &pdf);
    const double mm = kResolucao / 25.4;

    const QRect area = pdf.pageLayout().paintRectPixels(kResolucao);
    const double largura = area.width(), altura = area.height();
    const double linha = medidas.lineSpacing() * 1.3;

    // The head of every page: title and serial, the period, a rule.
    const QString documento = UmaLinha(conteudo.Grades.Documento);
    const QString periodo = UmaLinha(conteudo.Grades.Periodo);
    const double linhaTitulo = QFontMetricsF(titulo, &pdf).lineSpacing();
    double topo = 0;
    if (!documento.isEmpty())
        topo += linhaTitulo;
    if (!periodo.isEmpty())
        topo += linha;
    if (topo > 0)
        topo += 3 * mm;
    const double linhaPe = QFontMetricsF(pe, &pdf).lineSpacing();
    const double rodape = linhaPe + 2 * mm;
    const int linhasPorPagina = std::max(2, int((altura - topo - rodape) / linha));

    const GradeTabela &grade = conteudo.Grades.Tabela;
    const bool tabela = conteudo.Escolha.Tabela && grade.Colunas() > 0;
    LinhasTabela celulas(fonte, pdf), captions(negrito, pdf);
    const double folga = 1.5 * mm; // each side of a cell's text

    // Column widths from the widest text, shrunk to the page when they do not fit.
    std::vector<double> larguras;
    std::vector<QString> titulos;
    std::vector<bool> direita;
    // Each cell's text is made once: measured here, drawn below.
    const size_t colunas = size_t(std::max(0, grade.Colunas()));
    std::vector<QString> textos(tabela ? colunas * grade.Leituras() : 0);
    if (tabela) {
        for (size_t coluna = 0; coluna < colunas; ++coluna) {
            titulos.push_back(UmaLinha(grade.Coluna(int(coluna)).Cabecalho));
            direita.push_back(AlinhaADireita(grade.Coluna(int(coluna)).Tipo));
            double maior = captions.Largura(titulos.back());
            for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura) {
                QString &texto = textos[leitura * colunas + coluna];
                texto = UmaLinha(grade.Texto(int(coluna), leitura));
                maior = std::max(maior, celulas.Largura(texto));
            }
            larguras.push_back(maior + 2 * folga + 2 * mm);
        }
        double total = 0;
        for (double l : larguras)
            total += l;
        if (total > largura)
            for (double &l : larguras)
                l *= largura / total;
    }
    double larguraTabela = 0;
    for (double l : larguras)
        larguraTabela += l;

    // Lay out all lines first, so every page can tell how many pages there are.
    std::vector<std::vector<Item>> paginas(1);
    auto acrescenta = [&](Item item) {
        if (int(paginas.back().size()) >= linhasPorPagina)
            paginas.emplace_back();
        if (tabela && item.cabecalho < 0 && item.linha >= 0 && paginas.back().empty())
            paginas.back().push_back(Item{-1, -1}); // captions again at the top of a page
        paginas.back().push_back(item);
    };
    for (int i = 0; i < conteudo.Cabecalho.size(); ++i)
        acrescenta(Item{i, 0});
    if (tabela) {
        if (int(paginas.back().size()) + 2 > linhasPorPagina)
            paginas.emplace_back();
        acrescenta(Item{-1, -1});
        for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
            acrescenta(Item{-1, (long long)leitura});
    }

    const QString textoPagina = Texto(T22::Pagina);
    for (size_t n = 0; n < paginas.size(); ++n) {
        if (n > 0 && !pdf.newPage())
            throw FalhaEscrita("cannot add a PDF page");
        double y = 0;
        if (!documento.isEmpty()) {
            p.setFont(titulo);
            p.setPen(Qt::black);
            p.drawText(QRectF(0, y, largura, linhaTitulo),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, documento);
            y += linhaTitulo;
        }
        if (!periodo.isEmpty()) {
            p.setFont(fonte);
            p.setPen(kCinza);
            p.drawText(QRectF(0, y, largura, linha), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       periodo);
            y += linha;
        }
        if (topo > 0) {
            p.setPen(QPen(kDestaque, 0.5 * mm));
            p.drawLine(QPointF(0, y + mm), QPointF(largura, y + mm));
            y = topo;
        }
        long long corrida = 0; // rows since the captions, for the shading
        for (const Item &item : paginas[n]) {
            if (item.cabecalho >= 0) {
                p.setFont(fonte);
                p.setPen(Qt::black);
                p.drawText(QRectF(0, y, largura, linha),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           UmaLinha(conteudo.Cabecalho[item.cabecalho]));
            } else {
                const bool caption = item.linha < 0;
                if (caption)
                    p.fillRect(QRectF(0, y, larguraTabela, linha), kFundoCabecalho);
                else if (corrida++ % 2 == 1)
                    p.fillRect(QRectF(0, y, larguraTabela, linha), kFundoAlternado);
                LinhasTabela &linhaTabela = caption ? captions : celulas;
                double x = 0;
                for (int coluna = 0; coluna < grade.Colunas(); ++coluna) {
                    const double l = larguras[size_t(coluna)];
                    const QString &texto = caption ? titulos[size_t(coluna)]
                                                   : textos[size_t(item.linha) * colunas + size_t(coluna)];
                    linhaTabela.Acrescenta(texto, x + folga, l - 2 * folga, direita[size_t(coluna)]);
                    x += l;
                }
                linhaTabela.TerminaLinha(y, linha);
                if (caption) {
                    corrida = 0;
                    p.setPen(QPen(kDestaque, 0.25 * mm));
                    p.drawLine(QPointF(0, y + linha), QPointF(larguraTabela, y + linha));
                }
            }
            y += linha;
        }
        p.setPen(Qt::black);
        captions.Desenha(p);
        celulas.Desenha(p);
        const double yPe = altura - linhaPe;
        p.setPen(QPen(kDestaque, 0.25 * mm));
        p.drawLine(QPointF(0, yPe - mm), QPointF(largura, yPe - mm));
        p.setFont(pe);
        p.setPen(kCinza);
        p.drawText(QRectF(0, yPe, largura, linhaPe), Qt::AlignRight | Qt::AlignVCenter,
                   textoPagina.arg(n + 1).arg(paginas.size()));
    }
    if (!p.end())
        throw FalhaEscrita("cannot finish the PDF");
    return buffer.data().toStdString();
}
