// The table of readings and the general information page: their rows and columns as tables,
// the windows built from a document alone and their life with their chart (hidden, shown, hidden
// on close, freed with the chart), copying a range, and the comment that refuses line breaks.

#include "tests/ui/Ambiente.h"

#include "app/views/CompanheirasDocumento.h"
#include "app/data/DocumentoColeta.h"
#include "app/documentos/FaixaVisivel.h"
#include "app/documentos/HistoricoDocumento.h"
#include "app/views/base/InformacaoColeta.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/Regional.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/views/base/TabelaColeta.h"
#include "app/textos/Textos.h"
#include "app/views/UDados.h"
#include "app/views/UEstatistica.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QKeyEvent>

namespace {

// Sends press and release straight to the widget with sendEvent, so the handlers have run by the
// time this returns and no event loop is needed. The text travels apart from the key code, because
// an editor inserts the text and not the code.
void Tecla(QWidget *w, int tecla, const QString &texto = {})
{
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

// Qt's codes for the letter keys are those of the capitals, hence toUpper for the code, while the
// text keeps the case typed: "a" goes out as Key_A with the text "a".
void Digita(QWidget *w, const QString &texto)
{
    for (QChar c : texto)
        Tecla(w, c.toUpper().unicode(), QString(c));
}

// Sets a default-built regional configuration, so that the literal texts expected below, such as
// "20,0" and "01/03/2024", do not depend on what an earlier test left set. Tests that compare
// formatted text call it before they build their rows.
void RegionalFixo()
{
    DefineRegional(ConfiguracaoRegional{});
}

// Celula takes the column first and the row second, and its row 0 is the header. Readings
// therefore start at row 1, although rowCount counts the readings alone.
QStringList Cabecalhos(const COLETA &c)
{
    ModeloTabelaColeta m;
    m.Atualiza(c);
    QStringList h;
    for (int k = 0; k < m.columnCount(); ++k)
        h << m.Celula(k, 0);
    return h;
}

struct CasoColunas {
    const char *nome;
    // A function and not a ready collection: it is called in the test's body, after SetUp has
    // created the application and fixed the regional settings.
    COLETA (*monta)();
    QStringList cabecalhos;
    // Left empty when the collection has no readings; the test then checks the row count in place
    // of the cells.
    QStringList primeiraLinha;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoColunas &c, std::ostream *os)
{
    *os << c.nome;
}

class TableColumns : public testing::TestWithParam<CasoColunas> {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        RegionalFixo();
    }
};

// Reads the columns through the model alone, with no window. The number of cells in the expected
// list also checks the number of columns, since each column of the model adds one entry.
TEST_P(TableColumns, HeadersAndFirstReading)
{
    const COLETA c = GetParam().monta();
    EXPECT_EQ(Cabecalhos(c), GetParam().cabecalhos);
    ModeloTabelaColeta m;
    m.Atualiza(c);
    QStringList linha;
    for (int k = 0; k < m.columnCount(); ++k)
        linha << m.Celula(k, 1);
    // Vazia is the case that takes the first branch: its five headers were compared above, and no
    // row may follow them.
    if (GetParam().primeiraLinha.isEmpty())
        EXPECT_EQ(m.rowCount(), 0);
    else
        EXPECT_EQ(linha, GetParam().primeiraLinha);
}

COLETA DoisCanais()
{
    return ColetaExemplo(3, true);
}
COLETA UmCanal()
{
    return ColetaExemplo(3, false);
}
// Leaves channel 2 as the only active one and clears its tag, so the header has to fall back on
// "Canal 2". Its value must then sit in the fourth column, where channel 1 would otherwise be.
COLETA SoCanal2SemNome()
{
    COLETA c = ColetaExemplo(3, true);
    c.CanaisAtivos = 2;
    c.NumeroCanais = 1;
    c.TagCanal2.clear();
    return c;
}
// Adds one formula column after the channel's. Its own decimals apply: 1.5 with three decimals
// reads "1,500", beside a channel 1 that keeps one.
COLETA ComFormula()
{
    COLETA c = ColetaExemplo(3, false);
    c.NumeroCanaisFormula = 1;
    c.TagFormula1 = "Volume";
    c.UnidadeFormula1 = "m3";
    c.DecimaisFormula1 = 3;
    (*c.Leituras)[0].ValorFormula1 = 1.5;
    return c;
}
// Two channels and no readings: the headers come from the channels' configuration and must not
// need a first reading.
COLETA Vazia()
{
    COLETA c = ColetaExemplo(0, true);
    return c;
}

// This is the ordinal sign, the same character as in "Nº", and not the degree sign that looks like
// it. The headers are compared character by character, so swapping one for the other would fail
// the cases.
const QString Deg = QString::fromUtf8("º");

// The case's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must not repeat within the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableColumns,
    testing::Values(CasoColunas{"DoisCanais",
                                DoisCanais,
                                {QString::fromUtf8("Nº Aquisição"), QString::fromUtf8("Horário"), "Data",
                                 "Temp [" + Deg + "C]", "Canal 2 [%]"},
                                {"00001", "10:00:00", "01/03/2024", "20,0", "80,00"}},
                    CasoColunas{"UmCanal",
                                UmCanal,
                                {QString::fromUtf8("Nº Aquisição"), QString::fromUtf8("Horário"), "Data",
                                 "Temp [" + Deg + "C]"},
                                {"00001", "10:00:00", "01/03/2024", "20,0"}},
                    CasoColunas{"SoCanal2SemNome",
                                SoCanal2SemNome,
                                {QString::fromUtf8("Nº Aquisição"), QString::fromUtf8("Horário"), "Data",
                                 "Canal 2 [%]"},
                                {"00001", "10:00:00", "01/03/2024", "80,00"}},
                    CasoColunas{"ComFormula",
                                ComFormula,
                                {QString::fromUtf8("Nº Aquisição"), QString::fromUtf8("Horário"), "Data",
                                 "Temp [" + Deg + "C]", "Volume [m3]"},
                                {"00001", "10:00:00", "01/03/2024", "20,0", "1,500"}},
                    CasoColunas{"Vazia",
                                Vazia,
                                {QString::fromUtf8("Nº Aquisição"), QString::fromUtf8("Horário"), "Data",
                                 "Temp [" + Deg + "C]", "Canal 2 [%]"},
                                {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// TextoCelula counts readings from 0 and shows them from 1: index 122 gives "00123". Five digits
// are a minimum width and not a limit, so index 123455 gives all six of "123456". Index 123456 is
// one past the end of the resized list and gives an empty text.
TEST(Table, ReadingNumberHasFiveDigitsOrMore)
{
    COLETA c = ColetaExemplo(1, false);
    EXPECT_EQ(TextoCelula(c, 0, ConteudoColuna::Numero), "00001");
    c.Leituras->resize(123456);
    EXPECT_EQ(TextoCelula(c, 122, ConteudoColuna::Numero), "00123");
    EXPECT_EQ(TextoCelula(c, 123455, ConteudoColuna::Numero), "123456");
    EXPECT_EQ(TextoCelula(c, 123456, ConteudoColuna::Numero), "");
}

// The text line pads its cells to fixed widths: "00002" and ten spaces fill 15 characters, as do
// "Nº Aquisição" and three. Time and date take 12 each. The last cell gets no padding, so the
// one-channel line ends right after "20,1". Row 2 is the second reading, one minute after the
// first.
TEST(Table, MontaLinhaFillsUpToFiveColumns)
{
    GaranteAplicacao();
    RegionalFixo();
    ModeloTabelaColeta um;
    um.Atualiza(ColetaExemplo(2, false));
    EXPECT_EQ(MontaLinhaTabela(um, 2), QStringLiteral("00002          10:01:00    01/03/2024  20,1"));
    ModeloTabelaColeta dois;
    dois.Atualiza(ColetaExemplo(2, true));
    EXPECT_EQ(MontaLinhaTabela(dois, 2),
              QStringLiteral("00002          10:01:00    01/03/2024  20,1                79,75"));
    // The header line, and a longer cell is never cut.
    EXPECT_TRUE(MontaLinhaTabela(dois, 0).startsWith(QString::fromUtf8("Nº Aquisição   Horário     Data")));
}

struct CasoIntervalo {
    double segundos;
    const char *texto;
};

void PrintTo(const CasoIntervalo &c, std::ostream *os)
{
    *os << c.segundos << " s -> \"" << c.texto << "\"";
}

class IntervalText : public testing::TestWithParam<CasoIntervalo> {};

// Compares the whole text, so units that are zero must be left out and not written as "00".
TEST_P(IntervalText, Text)
{
    RegionalFixo();
    EXPECT_EQ(FormataIntervalo(GetParam().segundos), QString::fromUtf8(GetParam().texto));
}

// 3725 s is 1 × 3600 + 2 × 60 + 5 and gives "01 h 02 min 05 s". Minutes take two digits only after
// hours: 90 s is "1 min 30 s". Hours do not roll over into days, so 86400 s stays "24 h". Below a
// second, 0.5 is still written out, 0.4 is already "Indefinido", and exactly 0 gives an empty
// text.
INSTANTIATE_TEST_SUITE_P(Cases, IntervalText,
                         testing::Values(CasoIntervalo{10, "10 s"}, CasoIntervalo{90, "1 min 30 s"},
                                         CasoIntervalo{3600, "01 h"}, CasoIntervalo{5400, "01 h 30 min"},
                                         CasoIntervalo{3725, "01 h 02 min 05 s"},
                                         CasoIntervalo{0.5, "0,50 s"}, CasoIntervalo{0.4, "Indefinido"},
                                         CasoIntervalo{86400, "24 h"}, CasoIntervalo{0, ""},
                                         CasoIntervalo{60, "1 min"}));

// The page is a flat list in which the row number is the meaning: device on rows 0 to 4, the
// channel on 5 to 10, the acquisition from 11. Adding or moving a row shifts the numbers here, in
// LinhaNegrito and in the tests that read the grid.
TEST(InformationRows, OneChannelTwentyRowsWithTheAcquisitionBlockOnRowEleven)
{
    GaranteAplicacao();
    RegionalFixo();
    COLETA c = ColetaExemplo(3, false);
    c.NumeroSerie = 1234;
    // The version is stored in hundredths: 112 must show as "1.12".
    c.VersaoFirmware = 112;
    c.CapacidadeMemoria = 8000;
    c.SensorCanal1 = 1;
    c.MomentoColeta = 0;
    const auto linhas = LinhasInformacao(c);
    // Stops the test on a wrong count, because the indices below would otherwise read past the
    // end.
    ASSERT_EQ(linhas.size(), 20u);
    EXPECT_EQ(linhas[0].Rotulo, "Registrador");
    EXPECT_EQ(linhas[1].Valor, "Tesko T");
    EXPECT_EQ(linhas[2].Valor, "1234");
    EXPECT_EQ(linhas[3].Valor, "1.12");
    EXPECT_EQ(linhas[4].Valor, QString::fromUtf8("8000 aquisições"));
    EXPECT_EQ(linhas[5].Rotulo, "Temp [" + Deg + "C]");
    EXPECT_EQ(linhas[6].Valor, ListaEntradasModelo(0).at(1));
    EXPECT_EQ(linhas[7].Valor, QString::fromUtf8("Aquisições por valor instantâneo"));
    EXPECT_EQ(linhas[9].Valor, "Indefinido"); // low alarm off
    EXPECT_EQ(linhas[10].Valor, "24,0");      // high alarm on
    EXPECT_EQ(linhas[11].Rotulo, QString::fromUtf8("Informações da Coleta"));
    EXPECT_EQ(linhas[12].Valor, "Camara fria");
    EXPECT_EQ(linhas[13].Valor, "1 min");
    EXPECT_EQ(linhas[14].Valor, "3");
    EXPECT_EQ(linhas[17].Valor, "Indefinido"); // MomentoColeta 0
    // The headings in bold depend on the total as well as on the row. Row 17 is an ordinary row on
    // a page of 20 and the acquisition heading on a page of 26, which is why LinhaNegrito is given
    // both.
    for (int r : {0, 5, 11})
        EXPECT_TRUE(LinhaNegrito(r, 20)) << r;
    EXPECT_FALSE(LinhaNegrito(17, 20));
    // The second argument is the width the label is padded to: "Número de Série:" has 16
    // characters, so 13 spaces follow before the value starts at column 29.
    EXPECT_EQ(MontaLinhaInformacao(linhas[2], 29), QString::fromUtf8("Número de Série:             1234"));
}

// The second channel's block adds six rows, 11 to 16, and pushes what followed down by as many:
// the acquisition heading goes from 11 to 17 and the number of acquisitions from row 14 to 20.
TEST(InformationRows, TwoChannelsTwentySixRowsAndChannel2OnRowEleven)
{
    RegionalFixo();
    COLETA c = ColetaExemplo(3, true);
    c.SensorCanal1 = 99; // outside the model's list
    // Only channel 2's low alarm is set here, so rows 15 and 16 show one alarm on and one off. The
    // value takes the channel's two decimals, "10,00".
    c.AlarmeInferior2 = 1, c.ValorAlarmeInferior2 = 10;
    const auto linhas = LinhasInformacao(c);
    ASSERT_EQ(linhas.size(), 26u);
    EXPECT_EQ(linhas[1].Valor, "Marlo AA");
    EXPECT_EQ(linhas[6].Valor, "Indefinido");
    EXPECT_EQ(linhas[11].Rotulo, "Canal 2 [%]");
    EXPECT_EQ(linhas[12].Rotulo, "Entrada:");
    EXPECT_EQ(linhas[15].Valor, "10,00");
    EXPECT_EQ(linhas[16].Valor, "Indefinido");
    EXPECT_EQ(linhas[17].Rotulo, QString::fromUtf8("Informações da Coleta"));
    EXPECT_EQ(linhas[20].Valor, "3"); // 6 acquisitions over 2 channels
    for (int r : {0, 5, 11, 17})
        EXPECT_TRUE(LinhaNegrito(r, 26)) << r;
}

// One active channel means one block, whichever channel it is: channel 2 moves up to row 5 and the
// page stays at 20 rows instead of leaving channel 1's rows blank.
TEST(InformationRows, Channel2OnlyDescribesChannel2OnRowFive)
{
    RegionalFixo();
    const COLETA c = SoCanal2SemNome();
    const auto linhas = LinhasInformacao(c);
    ASSERT_EQ(linhas.size(), 20u);
    EXPECT_EQ(linhas[5].Rotulo, "Canal 2 [%]");
    EXPECT_EQ(linhas[10].Valor, "Indefinido");
}

// Models outside the known families, 17 and 42 here, still get the complete page. Their name reads
// "Indefinido" and their input is not blank either, so the row numbers hold for them too.
TEST(InformationRows, ModelFamilies)
{
    RegionalFixo();
    for (int modelo : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 42}) {
        COLETA c = ColetaExemplo(2, false);
        c.Modelo = modelo;
        const auto linhas = LinhasInformacao(c);
        ASSERT_EQ(linhas.size(), 20u);
        EXPECT_FALSE(linhas[1].Valor.isEmpty()) << modelo;
        EXPECT_EQ(linhas[6].Valor.isEmpty(), false) << modelo;
        if (modelo == 17 || modelo == 42) {
            EXPECT_EQ(linhas[1].Valor, "Indefinido");
        }
    }
}

// The name of each input code, per model: codes count from 0 (the off input) and a model no
// family has lists none.
struct CasoEntradas {
    int modelo;
    // The position in the vector is the input code. For model 1, {55, 38, 39, 40} means that code
    // 0 shows text 55 and code 2 shows text 39.
    std::vector<int> textos; // interface texts of group 3, by input code
};

// The expected names are fetched by number through Texto, so these cases fix which text belongs to
// which code and leave the wording free to change.
class InputNames : public testing::TestWithParam<CasoEntradas> {};

TEST_P(InputNames, NameEachInputCodeOfTheModel)
{
    QStringList esperada;
    for (int n : GetParam().textos)
        esperada << Texto(3, n);
    EXPECT_EQ(ListaEntradasModelo(GetParam().modelo), esperada);
}

// The numbers without a family include both sides of a byte's range. 257 would become 1 if it were
// cut to eight bits, and it must list nothing rather than model 1's inputs. The same goes for −1,
// which would become 255.
INSTANTIATE_TEST_SUITE_P(
    Models, InputNames,
    testing::Values(CasoEntradas{0, {55, 54}}, CasoEntradas{7, {55, 54}}, CasoEntradas{1, {55, 38, 39, 40}},
                    CasoEntradas{2, {55, 38, 39, 40}}, CasoEntradas{3, {55, 63, 57}},
                    CasoEntradas{6, {55, 63, 57}}, CasoEntradas{16, {55, 63, 57}},
                    CasoEntradas{4, {55, 38, 39, 40, 64, 65, 66, 67}},
                    CasoEntradas{5, {55, 72, 73, 74, 75, 76, 77, 78, 79, 80, 65, 64, 66, 67}},
                    CasoEntradas{17, {}}, CasoEntradas{8, {}}, CasoEntradas{15, {}}, CasoEntradas{-1, {}},
                    CasoEntradas{255, {}}, CasoEntradas{257, {}}),
    [](const testing::TestParamInfo<CasoEntradas> &i) {
        // A minus sign is not allowed in a test's name, so a negative model gets a word instead. A
        // second negative model in the list would repeat that name and need one of its own.
        const int m = i.param.modelo;
        return m < 0 ? "Negative" : "Model" + std::to_string(m);
    });

// The companions built from a document alone: the document's visible range set by hand and an owner that
// counts the commands it is sent, with no chart and no main window.
class DonoContador : public JanelaDocumento {
public:
    TipoJanela Tipo() const override { return TipoJanela::Outra; }
    // The comma counts the call and then returns true, which the companions must hand back to
    // their caller.
    bool Salva() override { return ++salvas, true; }
    void Copia() override { ++copias; }
    void AplicaPassoZoom(PassoZoomDocumento passo) override { passos.push_back(passo); }
    // Announces the closing without closing a window: the companions have only the signal to react
    // to.
    void Fecha() { emit Fechado(); }
    int salvas = 0, copias = 0;
    std::vector<PassoZoomDocumento> passos;
};

// SetUp builds in order of dependence: the document receives its readings and name, then come the
// owner and the visible range, and last the companions, which are given all three.
class CompanionsOfADocument : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        RegionalFixo();
        COLETA c = ColetaExemplo(30, true);
        c.Modelo = 1; // a pulse counter: the mean-value view spreads reading 2's count over 1 and 2
        (*c.Leituras)[1].ValorCanal1 = 0;
        (*c.Leituras)[2].ValorCanal1 = 4;
        ASSERT_TRUE(documento.Recebe(c));
        documento.DefineNome(QStringLiteral("camara"));
        dono = std::make_unique<DonoContador>();
        faixa = &FaixaVisivel::De(documento);
        // From 0 to 1e9 takes in the instants of all 30 readings, which lie near 45352, so each
        // test starts with the whole acquisition visible.
        faixa->Define({0, 1e9});
        companheiras = CriaCompanheiras(documento, *faixa, *dono, nullptr);
        ASSERT_EQ(companheiras.Todas().size(), 3u);
    }
    void TearDown() override
    {
        // Destroying the owner frees the companions still alive. This happens before the base
        // class's TearDown and while the document they show, a member of the fixture, still
        // exists. After a test that has already reset the owner it does nothing.
        dono.reset();
        TesteJanelas::TearDown();
    }
    // Instant of reading k of ColetaExemplo.
    static double Instante(int k) { return 45352.0 + 10.0 / 24.0 + k * 60.0 / 86400.0; }

    // Members are destroyed in reverse order of declaration, so the document, declared first, goes
    // last.
    DocumentoColeta documento;
    FaixaVisivel *faixa = nullptr;
    std::unique_ptr<DonoContador> dono;
    CompanheirasDocumento companheiras;
};

TEST_F(CompanionsOfADocument, FollowTheDocumentsNameReadingsAndComment)
{
    for (JanelaCompanheira *janela : companheiras.Todas())
        EXPECT_FALSE(janela->isVisible());
    const QStringList antes = {companheiras.Dados->windowTitle(), companheiras.Inform->windowTitle(),
                               companheiras.Estatistica->windowTitle()};
    EXPECT_EQ(antes, QStringList({QString::fromUtf8("camara - Tabela de Aquisições"),
                                  QString::fromUtf8("camara - Informações Gerais"),
                                  QStringLiteral("camara - ") + TextoEstatistica(0)}));
    documento.DefineNome(QStringLiteral("outra.mrl"));
    for (JanelaCompanheira *janela : companheiras.Todas())
        EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("outra.mrl - ")))
            << qPrintable(janela->windowTitle());

    // The table shows the readings as the document holds them, mean-value view included.
    EXPECT_EQ(companheiras.Dados->Modelo().rowCount(), 30);
    // Column 3 is channel 1 and row 2 is the second reading, set to 0 in SetUp. The count of 4
    // after it is shared by the two readings in the mean-value view, hence "2,0" below. Turning
    // the view off must bring back the 0, so the stored value cannot have been overwritten.
    EXPECT_EQ(companheiras.Dados->Modelo().Celula(3, 2), "0,0");
    documento.ValorMedio(true);
    EXPECT_EQ(companheiras.Dados->Modelo().Celula(3, 2), "2,0");
    documento.ValorMedio(false);
    EXPECT_EQ(companheiras.Dados->Modelo().Celula(3, 2), "0,0");

    // A comment the document takes shows in the editor; the editor's own text goes to the document.
    documento.DefineComentario("lote 7");
    // Checks one direction, from document to editor; the next lines check the other. Both sides
    // write to each other, so a change to either connection has to keep one from setting off the
    // other without end.
    EXPECT_EQ(companheiras.Inform->mmComentario->toPlainText(), QStringLiteral("lote 7"));
    companheiras.Inform->mmComentario->setPlainText(QStringLiteral("lote 8"));
    EXPECT_EQ(documento.Comentario(), "lote 8");
    // The editor's text is an edit of the document's history: undone, the editor shows the
    // comment before it.
    QUndoStack &pilha = HistoricoDocumento::De(documento).Pilha();
    ASSERT_TRUE(pilha.canUndo());
    pilha.undo();
    EXPECT_EQ(documento.Comentario(), "lote 7");
    EXPECT_EQ(companheiras.Inform->mmComentario->toPlainText(), QStringLiteral("lote 7"));
    // Redo has to reach the editor as well as the document, just as undo did.
    pilha.redo();
    EXPECT_EQ(companheiras.Inform->mmComentario->toPlainText(), QStringLiteral("lote 8"));
}

// Row 0 of Linhas is the channel's heading and row 1 the number of readings, which makes it an
// easy measure of the range in use.
TEST_F(CompanionsOfADocument, StatisticsFollowTheVisibleRangeWhileShown)
{
    companheiras.Estatistica->Mostra();
    ASSERT_GE(companheiras.Estatistica->Linhas().size(), 2u);
    EXPECT_EQ(companheiras.Estatistica->Linhas()[1].Visivel, "30");
    // Both ends of the range count: from reading 0 to reading 9 there are 10. The total column
    // does not follow the range and stays at 30.
    faixa->Define({Instante(0), Instante(9)});
    EXPECT_EQ(companheiras.Estatistica->Linhas()[1].Visivel, "10");
    EXPECT_EQ(companheiras.Estatistica->Linhas()[1].Total, "30");
    // The information page's button brings it back when hidden.
    companheiras.Estatistica->close();
    ProcessaPendentes();
    ASSERT_TRUE(companheiras.Estatistica);
    EXPECT_FALSE(companheiras.Estatistica->isVisible());
    // The range changes while the window is hidden. When shown again it must have the 5 readings
    // from 0 to 4, and not the 10 it had when it was closed.
    faixa->Define({Instante(0), Instante(4)});
    // Emits the page's signal in place of a click on its button, so that only the connection
    // between the two windows is exercised.
    emit companheiras.Inform->PedeEstatistica();
    EXPECT_TRUE(companheiras.Estatistica->isVisible());
    EXPECT_EQ(companheiras.Estatistica->Linhas()[1].Visivel, "5");
}

// The companions carry out none of these commands themselves. Each of the three passes them to the
// owner, so each counter ends at 3, and the owner's true is what Salva returns.
TEST_F(CompanionsOfADocument, SendTheCommandsToTheOwnerAndCloseWithIt)
{
    for (JanelaCompanheira *janela : companheiras.Todas()) {
        EXPECT_TRUE(janela->Salva());
        janela->Copia();
        janela->AplicaPassoZoom(PassoZoomDocumento::Mais);
    }
    EXPECT_EQ(dono->salvas, 3);
    EXPECT_EQ(dono->copias, 3);
    EXPECT_EQ(dono->passos, std::vector<PassoZoomDocumento>(3, PassoZoomDocumento::Mais));

    // Closing one only hides it; the owner's closing frees them all.
    companheiras.Dados->Mostra();
    companheiras.Dados->close();
    ProcessaPendentes();
    // Checked after the pending events, since a deletion put off until then would not show before.
    // The pointer must survive the window's own closing and go only with the owner's.
    ASSERT_TRUE(companheiras.Dados);
    EXPECT_FALSE(companheiras.Dados->isVisible());
    dono->Fecha();
    ProcessaPendentes();
    EXPECT_TRUE(companheiras.Todas().empty());
}

// No pending events are processed between the reset and the check, in contrast to the test above:
// with the owner gone the companions cannot wait for the event loop.
TEST_F(CompanionsOfADocument, GoAtOnceWithAnOwnerDestroyedWithoutClosing)
{
    dono.reset();
    EXPECT_TRUE(companheiras.Todas().empty());
}

// The windows with their chart, through the main window.
class DocumentWindows : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        RegionalFixo();
        principal = std::make_unique<TFormPrinc>();
        principal->show();
    }
    // The charts are closed while the main window that holds their registry still exists; only
    // then is it destroyed. The test on the pointer covers a SetUp that ended before the window
    // was made.
    void TearDown() override
    {
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(DocumentWindows, CreatedHiddenShownByTheCommandHiddenOnCloseFreedWithTheChart)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(40, true), true);
    ASSERT_TRUE(g);
    // QPointer turns null when its object is destroyed, which is how the end of this test tells a
    // freed window from a hidden one.
    QPointer<TFormDados> dados = principal->Documentos().Companheiras(g).Dados;
    QPointer<TFormInform> inform = principal->Documentos().Companheiras(g).Inform;
    ASSERT_TRUE(dados && inform);
    EXPECT_FALSE(dados->isVisible());
    EXPECT_FALSE(inform->isVisible());
    EXPECT_EQ(dados->windowTitle(), QString::fromUtf8("camara - Tabela de Aquisições"));
    EXPECT_EQ(inform->windowTitle(), QString::fromUtf8("camara - Informações Gerais"));
    // Five columns of 90 pixels, for number, time, date and two channels, plus 40 for the rest:
    // 490.
    EXPECT_EQ(dados->width(), 5 * 90 + 40);
    EXPECT_EQ(dados->Modelo().rowCount(), 40);

    // Through the menu command, as a user opens it.
    principal->UpdateMenuItems();
    ASSERT_TRUE(principal->Acao("ItemDados")->isEnabled());
    principal->Acao("ItemDados")->trigger();
    EXPECT_TRUE(dados->isVisible());
    EXPECT_EQ(principal->AreaDocumentos()->activeSubWindow(), dados.data());
    dados->move(37, 21);
    // Reads the position back after the move and compares with that, instead of assuming that the
    // workspace took 37, 21 as given.
    const QPoint onde = dados->pos();
    dados->close();
    ProcessaPendentes();
    ASSERT_TRUE(dados);
    EXPECT_FALSE(dados->isVisible());
    principal->Arquivos().MostraDados();
    EXPECT_TRUE(dados->isVisible());
    EXPECT_EQ(dados->pos(), onde);

    // The table is the active window at this point, so the chart is brought forward first and the
    // menu is then updated for it.
    principal->AreaDocumentos()->setActiveSubWindow(g);
    principal->UpdateMenuItems();
    ASSERT_TRUE(principal->Acao("ItemInformacoesGerais")->isEnabled());
    principal->Acao("ItemInformacoesGerais")->trigger();
    EXPECT_TRUE(inform->isVisible());
    // Opening a companion must not change the active document: it belongs to the chart and is no
    // document of its own.
    EXPECT_EQ(principal->Documentos().Ativo(), g);

    // The chart is closed with both companions still on screen, and they must be freed along with
    // it, not just hidden.
    g->close();
    ProcessaPendentes();
    EXPECT_FALSE(dados);
    EXPECT_FALSE(inform);
}

TEST_F(DocumentWindows, ClosingTheChartClosesItsShownCompanionsAtOnce)
{
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("a"), ColetaExemplo(5, true), true);
    ASSERT_TRUE(g);
    // Taken before the chart closes, because the test needs the three windows afterwards, when the
    // registry can no longer be asked about the chart.
    const CompanheirasDocumento companheiras = principal->Documentos().Companheiras(g);
    ASSERT_EQ(companheiras.Todas().size(), 3u);
    for (JanelaCompanheira *janela : companheiras.Todas())
        janela->Mostra();
    ASSERT_TRUE(g->close());
    // Before the event loop runs again: none is left on screen beside a closed chart.
    for (JanelaCompanheira *janela : companheiras.Todas())
        EXPECT_FALSE(janela->isVisible()) << qPrintable(janela->windowTitle());
    ProcessaPendentes();
    EXPECT_TRUE(companheiras.Todas().empty());
}

// Closing the first chart renumbers the second from slot 1 to slot 0. A table that remembered its
// chart's number would now point at an empty slot, so it has to find its owner by the chart
// itself.
TEST_F(DocumentWindows, ActivatedTableFindsItsChartAfterAnotherCloses)
{
    TFormGrafico *a = principal->Arquivos().NovoGrafico(QStringLiteral("a"), ColetaExemplo(5, false), true);
    TFormGrafico *b = principal->Arquivos().NovoGrafico(QStringLiteral("b"), ColetaExemplo(5, true), true);
    ASSERT_TRUE(a && b);
    QPointer<TFormDados> dadosB = principal->Documentos().Companheiras(b).Dados;
    a->close();
    ProcessaPendentes();
    ASSERT_TRUE(dadosB);
    EXPECT_EQ(dadosB->GraficoDono()->IndiceVetor(), 0);
    dadosB->Mostra();
    principal->AreaDocumentos()->setActiveSubWindow(dadosB);
    EXPECT_EQ(principal->Documentos().Ativo(), b);
    EXPECT_EQ(
        principal->Documentos().Companheiras(principal->Documentos().Ativo()).Dados->MontaLinha(1).left(5),
        "00001");
}

TEST_F(DocumentWindows, CopiesTheSelectedRange)
{
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("c"), ColetaExemplo(4, true), true);
    TFormDados *dados = principal->Documentos().Companheiras(g).Dados;
    dados->Mostra();
    // These are the view's own indices, whose row 0 is the first reading, one less than in Celula.
    // Rows 1 and 2 are thus readings 2 and 3, and columns 0 to 3 leave channel 2 out of the copy.
    const QAbstractItemModel *m = dados->stgDados->model();
    dados->stgDados->selectionModel()->select(QItemSelection(m->index(1, 0), m->index(2, 3)),
                                              QItemSelectionModel::ClearAndSelect);
    dados->CopiaSelecao();
    // Cells are separated by tabs and each row ends in a line break, the last one included, so
    // that the text pastes into a spreadsheet as a block.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("00002\t10:01:00\t01/03/2024\t20,1\n00003\t10:02:00\t01/03/2024\t20,2\n"));
}

// Uses the chart's own check box, so the path tested runs from the control through the document to
// the table.
TEST_F(DocumentWindows, MeanValueUpdatesTheTable)
{
    COLETA c = ColetaExemplo(5, false);
    c.Modelo = 1;
    const double valores[] = {0, 0, 4, 0, 2};
    for (int i = 0; i < 5; ++i)
        (*c.Leituras)[size_t(i)].ValorCanal1 = valores[i];
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("pulsos"), c, true);
    ASSERT_TRUE(g);
    g->Controles().ValorMedio->click();
    QStringList coluna;
    for (int r = 1; r <= 5; ++r)
        coluna << principal->Documentos().Companheiras(g).Dados->Modelo().Celula(3, r);
    // Each count is shared with the zero before it: 0, 0, 4, 0, 2 becomes 0, 2, 2, 1, 1. The 4
    // gives 2 + 2 and the last 2 gives 1 + 1, so the sum stays 6.
    EXPECT_EQ(coluna, QStringList({"0,0", "2,0", "2,0", "1,0", "1,0"}));
    g->Controles().ValorMedio->click();
    EXPECT_EQ(principal->Documentos().Companheiras(g).Dados->Modelo().Celula(3, 3), "4,0");
    // Switching the view there and back changes how readings are shown and not the document, which
    // must still count as saved.
    EXPECT_TRUE(g->Salvo());
}

TEST_F(DocumentWindows, MeanValueBoxOnlyForThePulseCounters)
{
    for (int modelo : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 42}) {
        COLETA c = ColetaExemplo(5, modelo == 4);
        c.Modelo = modelo;
        TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("m%1").arg(modelo), c, true);
        ASSERT_TRUE(g) << modelo;
        // isVisibleTo tells whether the box would show if the chart did, so the answer does not
        // depend on the chart being on screen or covered by the others the loop opens.
        EXPECT_EQ(g->Controles().ValorMedio->isVisibleTo(g), modelo == 1 || modelo == 2 || modelo == 4)
            << modelo;
    }
}

TEST_F(DocumentWindows, CommentRefusesLineBreaksWithABeep)
{
    int bipes = 0;
    // Replaces the beep with a counter, so that the test is silent and can tell how many refusals
    // took place.
    Respostas().Bipe = [&bipes] { ++bipes; };
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("d"), ColetaExemplo(3, false), true);
    TFormInform *inform = principal->Documentos().Companheiras(g).Inform;
    inform->Mostra();
    ASSERT_EQ(inform->stgInfo->rowCount(), 20);
    EXPECT_TRUE(inform->stgInfo->item(11, 0)->font().bold());
    EXPECT_FALSE(inform->stgInfo->item(12, 0)->font().bold());
    inform->mmComentario->clear();
    inform->mmComentario->setFocus();
    Digita(inform->mmComentario, QStringLiteral("ab"));
    EXPECT_EQ(bipes, 0);
    // Return and the keypad's Enter are different key codes in Qt. Both must be refused, with one
    // beep each and nothing added to the text.
    Tecla(inform->mmComentario, Qt::Key_Return, QStringLiteral("\r"));
    Tecla(inform->mmComentario, Qt::Key_Enter, QStringLiteral("\r"));
    EXPECT_EQ(bipes, 2);
    Digita(inform->mmComentario, QStringLiteral("c"));
    EXPECT_EQ(g->Coleta().Comentario, "abc");
    EXPECT_FALSE(g->Salvo());

    // A paste is not refused but flattened: each carriage return and each line feed becomes a
    // space, so "\r\n" leaves two and "x\r\ny\nz" arrives as "x  y z". It beeps once for the whole
    // paste, which takes the count from 2 to 3.
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny\nz"));
    inform->mmComentario->paste();
    EXPECT_EQ(bipes, 3);
    EXPECT_EQ(g->Coleta().Comentario, "abcx  y z");
}

// The information page lists a saved file's signatures below its rows, read each time it is
// shown; a document changed since its save, or an archive that cannot be read, says so. The
// column grows to show a signature whole. "Arquivo > Assinar…" follows the report and asks for a
// save first.
TEST_F(DocumentWindows, TheInformationPageListsTheSignaturesOfTheSavedFile)
{
    // The last field says whether the signature holds for this file; the one before it is the
    // reason given. This one has both, the next has neither, and together they cover each form of
    // row.
    const AssinaturaMostrada aprovada{
        Texto(T41::Aprovacao),     QStringLiteral("Maria Souza"),
        QStringLiteral("msouza"),  QString::fromUtf8("02/01/2027 19:35:00 −03:00"),
        QStringLiteral("lote 42"), true};
    const AssinaturaMostrada antiga{Texto(T41::Revisao),
                                    QStringLiteral("Jo\u00e3o Lima"),
                                    QStringLiteral("jlima"),
                                    QString::fromUtf8("01/01/2027 08:10:00 −03:00"),
                                    {},
                                    false};
    // No value stands for a query that failed, which the page must tell apart from a list without
    // signatures.
    std::optional<std::vector<AssinaturaMostrada>> resposta =
        std::vector<AssinaturaMostrada>{aprovada, antiga};
    // Records each path asked for, so the test can also show that no query was made.
    QStringList pedidos;
    DefineFonteAssinaturas([&](const QString &caminho, QString *erro) {
        pedidos << caminho;
        if (!resposta)
            *erro = QStringLiteral("servidor fora do ar");
        return resposta;
    });
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("d"), ColetaExemplo(3, false), true);
    TFormInform *inform = principal->Documentos().Companheiras(g).Inform;
    // Starts at row 20, the first after the page's own rows for one channel, and joins label and
    // value with a bar so that each row compares as a single text.
    auto linhas = [inform] {
        QStringList r;
        for (int k = 20; k < inform->stgInfo->rowCount(); ++k)
            r << inform->stgInfo->item(k, 0)->text() + QLatin1Char('|') + inform->stgInfo->item(k, 1)->text();
        return r;
    };
    inform->Mostra();
    EXPECT_EQ(inform->stgInfo->rowCount(), 20) << "a document never written to a file has none";
    EXPECT_TRUE(pedidos.isEmpty());

    // The signatures are read as the page is shown, so it is hidden first for the next Mostra to
    // read them with the file's name in place.
    inform->OcultaJanela();
    g->Documento()->DefineArquivo(QStringLiteral("/dados/d.mrl"));
    inform->Mostra();
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("/dados/d.mrl")});
    // Four rows for two signatures: the heading, the approval, its reason on a row with an empty
    // label, and the review. The review has no reason and must not leave a blank row.
    EXPECT_EQ(linhas(), (QStringList{Texto(T43::AssinaturasEletronicas) + QLatin1Char('|'),
                                     Texto(T41::Aprovacao) + QStringLiteral(":|") + TextoAssinatura(aprovada),
                                     QLatin1Char('|') + Texto(T43::MotivoDado).arg(QStringLiteral("lote 42")),
                                     Texto(T41::Revisao) + QStringLiteral(":|") + TextoAssinatura(antiga)}));
    EXPECT_TRUE(linhas()[3].endsWith(Texto(T41::NaoValidaEsteArquivo)));
    EXPECT_TRUE(inform->stgInfo->item(20, 0)->font().bold());
    EXPECT_FALSE(inform->stgInfo->item(21, 0)->font().bold());
    // Measured with the grid's own font, since the width needed depends on the font of the machine
    // running the test.
    const QFontMetrics medida(inform->stgInfo->font());
    EXPECT_GE(inform->stgInfo->columnWidth(1), medida.horizontalAdvance(TextoAssinatura(antiga)));
    EXPECT_EQ(inform->Linhas().size(), 20u) << "prints and exports keep the page's own rows";

    resposta = std::nullopt;
    // Reads the signatures again without hiding the page. The rows of the earlier answer have to
    // be replaced and not added to.
    inform->AtualizaAssinaturas();
    EXPECT_EQ(
        linhas(),
        (QStringList{Texto(T43::AssinaturasEletronicas) + QLatin1Char('|'),
                     QLatin1Char('|')
                         + Texto(T43::NaoFoiPossivelConsultar).arg(QStringLiteral("servidor fora do ar"))}));
    // Changed after its save: the bytes shown are no file's, and carry nothing.
    resposta = std::vector<AssinaturaMostrada>{aprovada};
    // The source would still answer with a signature, so its absence from the rows can only come
    // from the document being changed. The paths are cleared for the same reason: one asked for
    // earlier must not count.
    g->Documento()->DefineSalvo(false);
    pedidos.clear();
    inform->AtualizaAssinaturas();
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(linhas(), (QStringList{Texto(T43::AssinaturasEletronicas) + QLatin1Char('|'),
                                     QLatin1Char('|') + Texto(T43::EstaColetaNaoTem)}));

    const QList<QAction *> arquivo =
        principal->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"))->actions();
    // indexOf gives −1 for an action that is not in the menu. The two assertions keep the index of
    // the next entry within the list.
    const qsizetype relatorio = arquivo.indexOf(principal->Acao("ItemRelatorio"));
    ASSERT_GE(relatorio, 0);
    ASSERT_LT(relatorio + 1, arquivo.size());
    QAction *assinar = arquivo[relatorio + 1];
    EXPECT_EQ(assinar->objectName(), QStringLiteral("ItemAssinar"));
    // The ampersand marks the shortcut letter in a Qt menu and is no part of the text compared.
    EXPECT_EQ(assinar->text().remove(QLatin1Char('&')), Texto(T43::Assinar));
    principal->Documentos().Ativa(g);
    // Clears the messages of earlier steps, so that the single one counted belongs to this
    // command. The document is still marked as changed, which is what makes the command ask for a
    // save.
    InterceptaMensagens::Limpa();
    assinar->trigger();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, Texto(T43::SalveDocumentoAntesAssina));
    // Takes the source away while the variables that its lambda refers to still exist.
    DefineFonteAssinaturas({});
}

TEST_F(DocumentWindows, StatisticsOfTheWholeAcquisitionAndTheVisibleRange)
{
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("e"), ColetaExemplo(30, true), true);
    ASSERT_TRUE(g);
    principal->Documentos().Companheiras(g).Estatistica->MostraAtiva();
    TFormEstatistica *e = principal->Documentos().Companheiras(g).Estatistica;
    ASSERT_TRUE(e && e->isVisible());
    // Held by reference, so that after ZoomIn the same name reads the rows calculated for the new
    // range.
    const auto &linhas = e->Linhas();
    ASSERT_GE(linhas.size(), 9u);
    EXPECT_EQ(linhas[0].Rotulo, "Temp [" + Deg + "C]");
    EXPECT_EQ(linhas[1].Rotulo, TextoEstatistica(3));
    EXPECT_EQ(linhas[1].Total, "30");
    EXPECT_EQ(linhas[2].Total, "20,0 em 01/03/2024 10:00:00");
    EXPECT_EQ(linhas[4].Total, "21,450"); // (20.0 + ... + 22.9) / 30
    EXPECT_TRUE(linhas[6].Total.startsWith("0:00:00 (0 ")) << linhas[6].Total.toStdString(); // none above 24
    EXPECT_EQ(linhas[7].Total, TextoEstatistica(14));                                        // low alarm off
    EXPECT_EQ(linhas[8].Rotulo, TextoEstatistica(12));
    g->ZoomIn();
    // Only bounds are checked: zooming in must hide some readings and leave some, whatever the
    // size of the step.
    const int visiveis = linhas[1].Visivel.toInt();
    EXPECT_LT(visiveis, 30);
    EXPECT_GT(visiveis, 0);
}

// At the screen size the program is used at (the main window on a 1366 × 768 screen) and on a
// short one, each companion opens inside the workspace at a size that shows its content.
struct CasoEspaco {
    const char *nome;
    // Size of the main window and not of the workspace, which is smaller and is measured in the
    // test.
    QSize principal;
};

void PrintTo(const CasoEspaco &c, std::ostream *os)
{
    *os << c.nome;
}

// DocumentWindows is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in the Test base a second time.
class CompanionSize : public DocumentWindows, public testing::WithParamInterface<CasoEspaco> {};

TEST_P(CompanionSize, EachOpensShowingItsContentWithinTheWorkspace)
{
    // Leaves any maximized state before setting the size, and lets the layout settle before the
    // workspace is measured.
    principal->showNormal();
    principal->resize(GetParam().principal);
    ProcessaPendentes();
    TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("e"), ColetaExemplo(300, true), true);
    ASSERT_TRUE(g);
    // Subwindows are placed in the viewport's coordinates, so their geometry can be compared with
    // this rectangle directly.
    const QRect area = principal->AreaDocumentos()->viewport()->rect();
    const int alturaLinha =
        principal->Documentos().Companheiras(g).Dados->stgDados->verticalHeader()->defaultSectionSize();

    principal->Arquivos().MostraDados();
    TFormDados *dados = principal->Documentos().Companheiras(g).Dados;
    ProcessaPendentes();
    EXPECT_TRUE(area.contains(dados->geometry())) << dados->geometry().height() << " of " << area.height();
    // As many readings as the workspace has room for (the first opening used to show twelve).
    EXPECT_GE(dados->stgDados->viewport()->height() / alturaLinha, (area.height() - 120) / alturaLinha);
    EXPECT_EQ(dados->width(), 5 * 90 + 40);

    principal->Arquivos().MostraInformacoes();
    TFormInform *inform = principal->Documentos().Companheiras(g).Inform;
    ProcessaPendentes();
    EXPECT_TRUE(area.contains(inform->geometry())) << inform->geometry().height() << " of " << area.height();
    // The comment box keeps a few lines; the grid shows every row, or scrolls when the
    // workspace is too short for them.
    EXPECT_GE(inform->mmComentario->height(), 60);
    // The comment box may lie inside other widgets, so its corner is mapped to the window before
    // checking that no part of it is cut off.
    const QRect comentario(inform->mmComentario->mapTo(inform, QPoint(0, 0)), inform->mmComentario->size());
    EXPECT_TRUE(inform->rect().contains(comentario));
    // 26 is the number of rows for two channels. If they do not all fit, the grid must have a
    // scroll bar and the window must already use the full height of the workspace: scrolling with
    // room to spare fails.
    const bool todas = inform->stgInfo->viewport()->height() >= 26 * alturaLinha;
    EXPECT_TRUE(todas || inform->stgInfo->verticalScrollBar()->isVisible());
    EXPECT_TRUE(todas || inform->height() == area.height());

    principal->Documentos().Companheiras(g).Estatistica->MostraAtiva();
    TFormEstatistica *estatistica = principal->Documentos().Companheiras(g).Estatistica;
    ProcessaPendentes();
    EXPECT_TRUE(area.contains(estatistica->geometry()));
    EXPECT_FALSE(estatistica->stgEstatistica->horizontalScrollBar()->isVisible());
    // Scrolling sideways is never accepted; scrolling down is, but only in a workspace of 500
    // pixels or less.
    EXPECT_FALSE(estatistica->stgEstatistica->verticalScrollBar()->isVisible() && area.height() > 500);
}

INSTANTIATE_TEST_SUITE_P(Workspaces, CompanionSize,
                         testing::Values(CasoEspaco{"Laptop", QSize(1366, 740)},
                                         CasoEspaco{"Short", QSize(1000, 520)}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
