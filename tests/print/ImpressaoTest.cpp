// Printing from the main window to PDF files through the print preview (offscreen): the chart on
// one landscape page, the table and the information as text reports with their page bands, the
// print command disabled while printing, and a failed print reported.

#include "tests/ui/Ambiente.h" // the window tests' application and documents

#include "app/output/impressao/ConfiguracaoImpressora.h"
#include "app/output/impressao/ImpressaoDocumento.h"
#include "app/output/impressao/PaginaGrafico.h"
#include "tests/support/ImpressaoQt.h"
#include "app/data/ui/Mensagem.h"
#include "tests/support/QuandoModal.h"
#include "app/data/Regional.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/views/UDados.h"
#include "app/views/EixoTempo.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"
#include "app/junction/UJuncao.h"
#include "app/main/ControladorImpressao.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/textos/Textos.h"
#include "app/textos/TextosAdicionais.h"

#include <QAction>
#include <QToolBar>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <qcustomplot.h>

namespace {

QString Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString()
                      << " failed: " << processo.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

int PaginasPdf(const QString &caminho)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Executa("pdfinfo", {caminho}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TamanhoPaginaPdf(const QString &caminho)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)"))
                                          .match(Executa("pdfinfo", {caminho}));
    return m.hasMatch() ? m.captured(1) : QString();
}

// True when the first page is wider than high.
bool PaginaPaisagem(const QString &caminho)
{
    const QStringList lados = TamanhoPaginaPdf(caminho).split(QStringLiteral(" x "));
    return lados.size() == 2 && lados[0].toDouble() > lados[1].toDouble();
}

// The text of one page (from 1), lines kept, each run of blanks made one (the extraction
// only estimates blanks from positions; the padding itself is the row builders' to test).
QString TextoPdf(const QString &caminho, int pagina)
{
    QString texto = Executa(
        "pdftotext", {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), caminho, "-"});
    texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return texto;
}

class Printing : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        DefineRegional(ConfiguracaoRegional{});
        principal = std::make_unique<TFormPrinc>();
        principal->show();
        pdf = Caminho(QStringLiteral("saida.pdf"));
        // The user looks at the preview, then prints to a PDF file from it: two paints.
        Respostas().Visualizacao = [this](QPrintPreviewDialog &dialogo) {
            ++visualizacoes;
            tituloVisualizacao = dialogo.windowTitle();
            comandoDuranteImpressao = principal->Acao("ItemImprimir")->isEnabled();
            QMdiSubWindow *ativa = principal->AreaDocumentos()->activeSubWindow();
            maximizadaDurante = ativa && ativa->isMaximized();
            auto *previa = dialogo.findChild<QPrintPreviewWidget *>();
            ASSERT_TRUE(previa);
            previa->updatePreview();
            paginasPrevia = previa->pageCount();
            dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialogo.printer()->setOutputFileName(pdf);
            previa->print();
        };
    }
    void TearDown() override
    {
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }

    void Imprime(QMdiSubWindow *janela)
    {
        principal->AreaDocumentos()->setActiveSubWindow(janela);
        principal->UpdateMenuItems();
        ASSERT_TRUE(principal->Acao("ItemImprimir")->isEnabled());
        principal->Acao("ItemImprimir")->trigger();
        EXPECT_TRUE(principal->Acao("ItemImprimir")->isEnabled());
    }

    std::unique_ptr<TFormPrinc> principal;
    QString pdf;
    int visualizacoes = 0;
    QString tituloVisualizacao;
    int paginasPrevia = -1;
    bool comandoDuranteImpressao = true;
    bool maximizadaDurante = false; // a chart is printed from its maximised window
};

TEST_F(Printing, ChartOnOneLandscapePageSecondChannelSolidAgainAfter)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(40, true), true);
    ASSERT_TRUE(g);
    const QPageLayout antes = principal->Impressao().Impressora().pageLayout();
    Imprime(g);
    EXPECT_EQ(visualizacoes, 1);
    EXPECT_FALSE(comandoDuranteImpressao);
    EXPECT_EQ(paginasPrevia, 1);
    EXPECT_EQ(PaginasPdf(pdf), 1);
    EXPECT_TRUE(PaginaPaisagem(pdf)) << qPrintable(TamanhoPaginaPdf(pdf));
    EXPECT_EQ(g->SerieCanal2()->pen().style(), Qt::SolidLine);
    EXPECT_EQ(principal->Impressao().Impressora().pageLayout().orientation(), antes.orientation());
    EXPECT_EQ(principal->Impressao().Impressora().pageLayout().margins(), antes.margins());
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

// The user prints with the cross cursor showing: the page has the data and not the cross, and
// the chart on screen is the one they printed from, its time labels and its window the same.
TEST_F(Printing, ChartPageLeavesOutTheCursorAndTheScreenChartAsItWas)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(300, true), true);
    ASSERT_TRUE(g);
    g->showNormal();
    g->setGeometry(10, 10, 820, 480);
    ProcessaPendentes();
    g->Chart()->replot();
    ASSERT_TRUE(g->Controles().Cursor->isChecked());
    g->MoveCursor(g->Chart()->axisRect()->rect().center());
    ASSERT_GE(g->CruzXAtual(), 0);
    QCPLayer *cruz = g->Chart()->layer(QStringLiteral("cruz"));
    ASSERT_TRUE(cruz && cruz->visible());
    const QRect geometria = g->geometry();
    const QVector<QString> rotulos = g->Chart()->xAxis->tickVectorLabels();
    const QVector<double> marcas = g->Chart()->xAxis->tickVector();
    ASSERT_FALSE(rotulos.isEmpty());

    // What the page is drawn with: seen from the chart's own layout at the page's size (the
    // window's maximised layout comes in between).
    std::vector<std::pair<QSize, bool>> leiautes;
    QObject::connect(g->Chart(), &QCustomPlot::afterLayout, g->Chart(),
                     [&] { leiautes.emplace_back(g->Chart()->viewport().size(), cruz->visible()); });
    Imprime(g);
    EXPECT_EQ(PaginasPdf(pdf), 1);
    const QStringList lados = TamanhoPaginaPdf(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(lados.size(), 2);
    const QSize pagina(int(lados[0].toDouble() * ResolucaoGrafico / 72),
                       int(lados[1].toDouble() * ResolucaoGrafico / 72));
    // The chart fills the page's width inside its margins, between its header and its footer.
    const int margem = int(std::lround(MargemPaginaGrafico / 25.4 * ResolucaoGrafico));
    const int altura = pagina.height() - 2 * margem - AlturaCabecalhoGrafico - AlturaRodapeGrafico;
    int paginas = 0;
    for (const auto &[tamanho, comCruz] : leiautes)
        if (std::abs(tamanho.width() - (pagina.width() - 2 * margem)) <= 4 && tamanho.height() <= altura
            && tamanho.height() >= altura - 12) {
            ++paginas;
            EXPECT_FALSE(comCruz) << "the cross cursor is on the page";
        }
    EXPECT_GE(paginas, 1) << "no layout at the page's chart size " << pagina.width() - 2 * margem << " x "
                          << altura;
    EXPECT_FALSE(TextoPdf(pdf, 1).trimmed().isEmpty()); // the axes and legend are on the page

    ProcessaPendentes();
    EXPECT_TRUE(maximizadaDurante);
    EXPECT_FALSE(g->isMaximized());
    EXPECT_EQ(g->geometry(), geometria);
    EXPECT_TRUE(cruz->visible());
    EXPECT_EQ(g->Chart()->xAxis->tickVectorLabels(), rotulos);
    EXPECT_EQ(g->Chart()->xAxis->tickVector(), marcas);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

// The chart page tells what it shows, as the table report does: the window's caption, the
// acquisition's title and serial and its period in the header; the file, the moment printed
// and the page in the footer.
TEST_F(Printing, ChartPageHasItsHeaderAndFooter)
{
    const QString arquivo = Caminho(QStringLiteral("camara_fria_norte.mrl"));
    COLETA c = ColetaExemplo(120, true);
    c.NumeroSerie = 60125;
    {
        TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("x"), c, false);
        ASSERT_TRUE(g && g->GravaArquivo(arquivo));
        g->close();
        ProcessaPendentes();
    }
    principal->Arquivos().AbrirGrafico(arquivo);
    TFormGrafico *g = principal->Documentos().Ativo();
    ASSERT_TRUE(g);
    const QDateTime antes = QDateTime::currentDateTime();
    Imprime(g);
    ASSERT_EQ(PaginasPdf(pdf), 1);
    EXPECT_TRUE(PaginaPaisagem(pdf));
    const QString texto = TextoPdf(pdf, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("camara_fria_norte.mrl") + Texto(T7::Grafico)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Camara fria"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("60125"))) << texto.toStdString();
    const QString primeira = TextoDataHora(c.Leituras->front().DataHora);
    const QString ultima = TextoDataHora(c.Leituras->back().DataHora);
    EXPECT_TRUE(texto.contains(Texto(T7::PrimeiraAquisicao).trimmed() + QLatin1Char(' ') + primeira))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(Texto(T7::UltimaAquisicao).trimmed() + QLatin1Char(' ') + ultima))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("camara_fria_norte.mrl"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(Texto(T14::Pagina).trimmed() + QStringLiteral(" 1 / 1")))
        << texto.toStdString();
    // The moment printed, to the minute (the print may cross one).
    const QString dia = QLocale::c().toString(antes.date(), FormatoDataRotulo(Regional().formatoDataCurta));
    EXPECT_GE(texto.count(dia), 1) << texto.toStdString();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

TEST_F(Printing, JunctionOnOneLandscapePageItsLinesRestoredAfter)
{
    ASSERT_TRUE(principal->Arquivos().NovoGrafico(QStringLiteral("a"), ColetaExemplo(30, true), true));
    ASSERT_TRUE(principal->Arquivos().NovoGrafico(QStringLiteral("b"), ColetaExemplo(30, true), true));
    principal->Acao("ItemJuncao")->trigger();
    auto *juncao = qobject_cast<TFormJuncao *>(principal->AreaDocumentos()->activeSubWindow());
    ASSERT_TRUE(juncao);
    std::vector<QPen> antes;
    for (auto *serie : juncao->SeriesCanais())
        antes.push_back(serie->pen());
    Imprime(juncao);
    EXPECT_EQ(visualizacoes, 1);
    EXPECT_EQ(PaginasPdf(pdf), 1);
    EXPECT_TRUE(PaginaPaisagem(pdf)) << qPrintable(TamanhoPaginaPdf(pdf));
    for (size_t s = 0; s < antes.size(); ++s)
        EXPECT_EQ(juncao->SeriesCanais()[s]->pen(), antes[s]) << s;
    EXPECT_TRUE(maximizadaDurante);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    InterceptaMensagens::Responde(QMessageBox::No); // leave without saving
    EXPECT_TRUE(juncao->close());
}

TEST_F(Printing, SecondChannelDashedOnThePageOnly)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(10, true), true);
    ASSERT_TRUE(g);
    Qt::PenStyle durante = Qt::NoPen;
    // What the printout draws, seen from the chart's own paint of the page.
    QObject::connect(g->Chart(), &QCustomPlot::afterLayout, g->Chart(),
                     [&] { durante = g->SerieCanal2()->pen().style(); });
    QPrinter impressora;
    impressora.setResolution(ResolucaoGrafico);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    ASSERT_TRUE(g->DesenhaImpressao(impressora));
    EXPECT_EQ(durante, Qt::DashLine);
    EXPECT_EQ(g->SerieCanal2()->pen().style(), Qt::SolidLine);
}

// "Configurar Impressora" chooses the printer (a PDF file here, the only one a bare system has),
// the paper and the orientation; the next print uses the paper, and Cancel changes nothing.
TEST_F(Printing, PrinterSetUpChoosesPrinterPaperAndOrientation)
{
    auto escolhe = [this](bool aceita) {
        teste::QuandoModal<TDlgConfiguraImpressora>([aceita](TDlgConfiguraImpressora &d) {
            ASSERT_GE(d.cbbImpressora->count(), 1);
            // The PDF file is offered last, after the system's printers.
            EXPECT_EQ(d.cbbImpressora->itemData(d.cbbImpressora->count() - 1).toString(), QString());
            d.cbbImpressora->setCurrentIndex(d.cbbImpressora->count() - 1);
            const int carta = d.cbbPapel->findData(int(QPageSize::Letter));
            ASSERT_GE(carta, 0);
            d.cbbPapel->setCurrentIndex(carta);
            d.rdbPaisagem->click();
            auto *botoes = d.findChild<QDialogButtonBox *>();
            botoes->button(aceita ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        principal->Acao("ItemConfigImp")->trigger();
    };
    const QPageLayout antes = principal->Impressao().Impressora().pageLayout();
    escolhe(false);
    EXPECT_TRUE(principal->Impressao().Impressora().pageLayout().isEquivalentTo(antes));
    escolhe(true);
    const EscolhaImpressora agora = EscolhaAtual(principal->Impressao().Impressora());
    EXPECT_EQ(agora.impressora, QString());
    EXPECT_EQ(agora.papel, QPageSize::Letter);
    EXPECT_EQ(agora.orientacao, QPageLayout::Landscape);
    // Opened again, the dialog shows the choice.
    TDlgConfiguraImpressora outra(principal->Impressao().Impressora());
    EXPECT_EQ(outra.Escolha().papel, QPageSize::Letter);
    EXPECT_TRUE(outra.rdbPaisagem->isChecked());

    // A chart now comes out on US Letter (always landscape).
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(10, true), true);
    ASSERT_TRUE(g);
    Imprime(g);
    const QStringList lados = TamanhoPaginaPdf(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(lados.size(), 2);
    EXPECT_NEAR(lados[0].toDouble(), 792, 1) << "Letter landscape";
    EXPECT_NEAR(lados[1].toDouble(), 612, 1);
}

TEST_F(Printing, TableReportBandsAndPages)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(100, true), true);
    ASSERT_TRUE(g);
    principal->Acao("ItemDados")->trigger();
    Imprime(principal->Documentos().Companheiras(g).Dados);
    EXPECT_FALSE(comandoDuranteImpressao);
    EXPECT_EQ(tituloVisualizacao, QString::fromUtf8("Tabela de Aquisições"));
    // 44 detail lines a page between a 100-pixel header and a 50-pixel footer on A4.
    EXPECT_EQ(paginasPrevia, 3);
    ASSERT_EQ(PaginasPdf(pdf), 3);
    const QStringList lados = TamanhoPaginaPdf(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(lados.size(), 2);
    EXPECT_NEAR(lados[0].toDouble(), 595.3, 1) << "A4 portrait";
    EXPECT_NEAR(lados[1].toDouble(), 841.9, 1);
    const QString p1 = TextoPdf(pdf, 1), p3 = TextoPdf(pdf, 3);
    EXPECT_TRUE(p1.contains(QString::fromUtf8("Tabela de Aquisições"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QString::fromUtf8("Nº Aquisição Horário Data Temp [ºC] Canal 2 [%]")))
        << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("00001 10:00:00 01/03/2024 20,0 80,00"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QString::fromUtf8("Página: 1")));
    EXPECT_TRUE(p1.contains(QStringLiteral("00044")));
    EXPECT_FALSE(p1.contains(QStringLiteral("00045")));
    EXPECT_TRUE(p3.contains(QStringLiteral("00100")));
    EXPECT_TRUE(p3.contains(QString::fromUtf8("Página: 3")));
    EXPECT_TRUE(p3.contains(QString::fromUtf8("Nº Aquisição"))) << "header line on every page";
    EXPECT_EQ(principal->Documentos().Companheiras(g).Dados->LinhaImpressao, 101);
}

TEST_F(Printing, InformationReportWithCommentEveryRun)
{
    COLETA c = ColetaExemplo(5, false);
    const std::string palavra(90, 'x');
    c.Comentario = "Camara 3 " + palavra + " fim do lote";
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("camara"), c, true);
    ASSERT_TRUE(g);
    principal->Acao("ItemInformacoesGerais")->trigger();
    Imprime(principal->Documentos().Companheiras(g).Inform);
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf, 1);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Informações Gerais"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Modelo: Tesko T"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Última aquisição:"))) << texto.toStdString();
    // The word wider than a line is printed whole, in two pieces, and the comment goes on.
    EXPECT_TRUE(texto.contains(QStringLiteral("Camara 3"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString(80, QLatin1Char('x')))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString(10, QLatin1Char('x')) + QStringLiteral(" fim do lote")))
        << texto.toStdString();
    EXPECT_EQ(principal->Documentos().Companheiras(g).Inform->EstadoComentario, 2);
    // 20 grid rows, the blank line and three comment lines.
    EXPECT_EQ(principal->Documentos().Companheiras(g).Inform->LinhaImpressao, 24);
}

TEST_F(Printing, DefaultCommentLeavesOnlyTheGrid)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(5, true), true);
    ASSERT_TRUE(g);
    principal->Acao("ItemInformacoesGerais")->trigger();
    Imprime(principal->Documentos().Companheiras(g).Inform);
    const QString texto = TextoPdf(pdf, 1);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Informações da Coleta"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Digite aqui")));
    EXPECT_EQ(principal->Documentos().Companheiras(g).Inform->LinhaImpressao,
              27); // 26 rows and the blank line
}

TEST_F(Printing, EmptyTablePrintsNothing)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("vazia"), ColetaExemplo(0, false), true);
    ASSERT_TRUE(g);
    principal->Acao("ItemDados")->trigger();
    Imprime(principal->Documentos().Companheiras(g).Dados);
    EXPECT_EQ(paginasPrevia, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

TEST_F(Printing, UnwritablePdfIsReported)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(5, false), true);
    ASSERT_TRUE(g);
    pdf = Caminho(QStringLiteral("sem-pasta/saida.pdf"));
    principal->Acao("ItemDados")->trigger();
    Imprime(principal->Documentos().Companheiras(g).Dados);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, QString::fromUtf8("Erro na gravação do arquivo"));
    EXPECT_TRUE(principal->Acao("ItemImprimir")->isEnabled());
}

// The report's preview at its own size: its actions on view, not behind an overflow; its PDF
// proposes a name of its own beside the document, never the table export's.
TEST_F(Printing, ReportPreviewShowsItsActionsAndProposesItsOwnName)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara.mrl"), ColetaExemplo(40, true), true);
    ASSERT_TRUE(g);
    g->Documento()->DefineArquivo(Caminho(QStringLiteral("camara.mrl")));
    QString proposto, pasta;
    Respostas().DialogoSalvar = [&](const QString &, const QString &nome) {
        proposto = nome;
        return Caminho(nome);
    };
    std::vector<std::string> escondidas;
    Respostas().Visualizacao = [&](QPrintPreviewDialog &dialogo) {
        dialogo.show();
        ProcessaPendentes();
        const QRect janela = dialogo.rect();
        for (const char *nome : {"RelatorioFaixaVisivel", "RelatorioTabela", "RelatorioSalvarPdf"}) {
            auto *acao = dialogo.findChild<QAction *>(QString::fromLatin1(nome));
            ASSERT_TRUE(acao) << nome;
            QWidget *botao = nullptr;
            for (QToolBar *barra : dialogo.findChildren<QToolBar *>())
                if (QWidget *w = barra->widgetForAction(acao))
                    botao = w;
            if (!botao || !botao->isVisible()
                || !janela.contains(QRect(botao->mapTo(&dialogo, QPoint(0, 0)), botao->size())))
                escondidas.push_back(nome);
        }
        dialogo.findChild<QAction *>(QStringLiteral("RelatorioSalvarPdf"))->trigger();
        dialogo.hide();
    };
    principal->Acao("ItemRelatorio")->trigger();
    EXPECT_TRUE(escondidas.empty()) << escondidas.front();
    EXPECT_EQ(proposto, QStringLiteral("camara_relatorio.pdf"));
    EXPECT_NE(proposto, QStringLiteral("camara.pdf"));
    EXPECT_EQ(PaginasPdf(Caminho(proposto)), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().empty());
}

// One suffix in every language, the one automatic storage writes beside a stored file.
TEST(ReportFileName, CarriesTheReportSuffixWithoutTheExtension)
{
    for (int idioma : {0, 1, 3}) {
        TextosAdicionais::DefineIdioma(idioma);
        EXPECT_EQ(NomeArquivoRelatorio(QString::fromUtf8("Câmara 2.mrl")),
                  QString::fromUtf8("Câmara 2_relatorio.pdf"));
        EXPECT_EQ(NomeArquivoRelatorio(QStringLiteral("a/b:c")), QStringLiteral("a_b_c_relatorio.pdf"));
    }
    TextosAdicionais::DefineIdioma(0);
    const ExportacaoAutomatica *armazenado = ProcuraExportacao(QStringLiteral("relatorio"));
    ASSERT_NE(armazenado, nullptr);
    EXPECT_EQ(QString::fromLatin1(armazenado->sufixo), QStringLiteral("_relatorio.pdf"));
}

} // namespace
