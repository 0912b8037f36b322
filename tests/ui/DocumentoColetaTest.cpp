// The acquisition document without windows: what it keeps, when it counts as saved and the
// signals its windows follow.

#include "app/data/ArquivoColeta.h"
#include "app/data/DocumentoColeta.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Counts every signal of a document.
struct Sinais {
    // The lambdas keep this object's address, so it must not be copied or moved while the document
    // can still signal. Tests create it after their preparations when those signals should not be
    // counted.
    explicit Sinais(DocumentoColeta &d)
    {
        QObject::connect(&d, &DocumentoColeta::NomeAlterado, [this](const QString &n) { nomes << n; });
        QObject::connect(&d, &DocumentoColeta::SalvoAlterado, [this](bool s) { salvos.push_back(s); });
        QObject::connect(&d, &DocumentoColeta::ComentarioAlterado, [this] { ++comentario; });
        QObject::connect(&d, &DocumentoColeta::MarcaAlterada, [this](int l, int c) {
            marcas.push_back({l, c});
        });
        QObject::connect(&d, &DocumentoColeta::FormulaAlterada, [this] { ++formula; });
        QObject::connect(&d, &DocumentoColeta::ValoresAlterados, [this] { ++valores; });
    }
    // Names, saved states and marks keep their arguments in order of arrival; for the other
    // signals a count is enough.
    QStringList nomes;
    std::vector<bool> salvos;
    int comentario = 0, formula = 0, valores = 0;
    std::vector<std::pair<int, int>> marcas;
};

// A two-channel record of `n` readings a minute apart.
COLETA ColetaExemplo(int n, bool doisCanais)
{
    COLETA c;
    c.Modelo = 5;
    c.NumeroCanais = doisCanais ? 2 : 1;
    c.CanaisAtivos = doisCanais ? 3 : 1;
    c.Intervalo = 60;
    c.Titulo = "Estufa";
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < n; ++k) {
        Nodo_leitura nodo;
        // The day number 45352 is 1 March 2024, and each step adds 60/86400 of a day. Channel 1
        // rises from 20 while channel 2 falls from 80, so reading 5 holds 25 and 75 and a swapped
        // channel or index shows up.
        nodo.DataHora = 45352.0 + k * 60.0 / 86400.0;
        nodo.ValorCanal1 = 20.0 + k;
        nodo.ValorCanal2 = doisCanais ? 80.0 - k : 0;
        c.Leituras->push_back(nodo);
    }
    c.NumeroLeituras = n;
    c.TotalAquisicoes = n * c.NumeroCanais;
    // front() and back() are undefined on an empty list, so a record of no readings takes the
    // start instant for both ends.
    c.PrimeiraAquisicao = c.Leituras->empty() ? 45352.0 : c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->empty() ? 45352.0 : c.Leituras->back().DataHora;
    return c;
}

// Keeps two channels and replaces just the first one's values; the list's length decides the
// number of readings.
COLETA ComValoresCanal1(std::vector<double> valores)
{
    COLETA c = ColetaExemplo(int(valores.size()), true);
    for (size_t i = 0; i < valores.size(); ++i)
        (*c.Leituras)[i].ValorCanal1 = valores[i];
    return c;
}

std::vector<double> ValoresCanal1(const DocumentoColeta &d)
{
    std::vector<double> v;
    for (const Nodo_leitura &n : d.Leituras())
        v.push_back(n.ValorCanal1);
    return v;
}

TEST(DocumentoColeta, ReceivesTheRecordSharingItsReadingsAndKeepsTheValuesAsReceived)
{
    COLETA origem = ColetaExemplo(12, true);
    // Deliberately wrong: the document must report 12, the length of the list, and not trust the
    // field.
    origem.NumeroLeituras = 999; // the count comes from the readings
    DocumentoColeta d;
    Sinais s(d);
    ASSERT_TRUE(d.Recebe(origem));
    EXPECT_EQ(d.Coleta().NumeroLeituras, 12);
    // Compares the pointers, not the contents: a copy with equal readings would fail.
    EXPECT_EQ(d.Coleta().Leituras, origem.Leituras); // shared, never copied
    ASSERT_EQ(d.ListaValoresRecebidos().size(), 12u);
    EXPECT_EQ(d.ListaValoresRecebidos()[5].ValorCanal2, (*origem.Leituras)[5].ValorCanal2);
    EXPECT_EQ(d.ListaValoresRecebidos()[5].DataHora, (*origem.Leituras)[5].DataHora);
    EXPECT_EQ(s.valores, 1);
    EXPECT_FALSE(d.Salvo());
}

TEST(DocumentoColeta, RecordWithoutReadingsIsAnEmptyDocument)
{
    // No list is ever assigned to this record, yet the document must offer an empty one, survive
    // the averaging and refuse a mark on reading 0.
    COLETA vazia;
    DocumentoColeta d;
    ASSERT_TRUE(d.Recebe(vazia));
    EXPECT_TRUE(d.Leituras().empty());
    EXPECT_EQ(d.Coleta().NumeroLeituras, 0);
    d.ValorMedio(true);
    EXPECT_FALSE(d.DefineMarca(0, 1, "x"));
}

// Five calls give three signals: repeating a name or a state is silent. The first
// DefineSalvo(true) does signal, because a new document counts as unsaved.
TEST(DocumentoColeta, NameAndSavedStateSignalOnlyRealChanges)
{
    DocumentoColeta d;
    Sinais s(d);
    d.DefineNome(QStringLiteral("a.mrl"));
    d.DefineNome(QStringLiteral("a.mrl"));
    d.DefineSalvo(true);
    d.DefineSalvo(true);
    d.DefineSalvo(false);
    EXPECT_EQ(s.nomes, QStringList({QStringLiteral("a.mrl")}));
    EXPECT_EQ(s.salvos, std::vector<bool>({true, false}));
}

TEST(DocumentoColeta, ADifferentCommentMakesItUnsavedTheSameOneDoesNot)
{
    COLETA c = ColetaExemplo(3, false);
    c.Comentario = "antes";
    DocumentoColeta d;
    d.Recebe(c);
    // Done before the counter is attached, so the one entry expected in salvos is the change
    // caused by the new comment.
    d.DefineSalvo(true);
    Sinais s(d);
    d.DefineComentario("antes");
    EXPECT_TRUE(d.Salvo());
    EXPECT_EQ(s.comentario, 0);
    d.DefineComentario("depois");
    EXPECT_FALSE(d.Salvo());
    EXPECT_EQ(d.Comentario(), "depois");
    EXPECT_EQ(s.comentario, 1);
    EXPECT_EQ(s.salvos, std::vector<bool>({false}));
}

TEST(DocumentoColeta, MarksSetTheChannelFlagAndLeaveTheSavedStateAlone)
{
    DocumentoColeta d;
    d.Recebe(ColetaExemplo(5, true));
    d.DefineSalvo(true);
    Sinais s(d);
    // Readings count from 0, channels from 1, and an empty text removes the mark. Two marks are
    // set so that removing the first can show the flag surviving until the second goes.
    ASSERT_TRUE(d.DefineMarca(2, 2, "pico"));
    ASSERT_TRUE(d.DefineMarca(4, 2, "fim"));
    EXPECT_EQ(d.Coleta().MarcasCanal2, 1);
    EXPECT_EQ(d.Coleta().MarcasCanal1, 0);
    EXPECT_EQ(d.Leituras()[2].TextoMarca2(), "pico");
    // The flag stays while any mark of the channel is left.
    ASSERT_TRUE(d.DefineMarca(2, 2, ""));
    EXPECT_EQ(d.Coleta().MarcasCanal2, 1);
    ASSERT_TRUE(d.DefineMarca(4, 2, ""));
    EXPECT_EQ(d.Coleta().MarcasCanal2, 0);
    EXPECT_TRUE(d.Salvo());
    // Removing a mark signals just as setting one does, hence four entries.
    EXPECT_EQ(s.marcas, (std::vector<std::pair<int, int>>{{2, 2}, {4, 2}, {2, 2}, {4, 2}}));
    // With five readings the last index is 4, and there is no channel 3; both calls are refused.
    EXPECT_FALSE(d.DefineMarca(5, 1, "x"));
    EXPECT_FALSE(d.DefineMarca(0, 3, "x"));
}

TEST(DocumentoColeta, FormulaChannelFillsEveryReading)
{
    DocumentoColeta d;
    d.Recebe(ColetaExemplo(4, true));
    Sinais s(d);
    // Three values for four readings: the missing last one must read as 0, not as leftover data.
    d.DefineFormula1({"Volume", "m3", 2, 12.5}, {1, 2, 3});
    EXPECT_EQ(d.Coleta().NumeroCanaisFormula, 1);
    const DocumentoColeta::CanalFormula f = d.Formula1();
    EXPECT_EQ(f.Tag, "Volume");
    EXPECT_EQ(f.Unidade, "m3");
    EXPECT_EQ(f.Decimais, 2);
    EXPECT_EQ(f.Resultado, 12.5);
    EXPECT_EQ(d.Leituras()[2].ValorFormula1, 3);
    EXPECT_EQ(d.Leituras()[3].ValorFormula1, 0); // no value given
    EXPECT_EQ(s.formula, 1);
    EXPECT_FALSE(d.Salvo());
    // The document was already unsaved, so there is no change of state to signal.
    EXPECT_TRUE(s.salvos.empty());
}

// Both lists have the same length: spreading changes values but neither adds nor removes readings.
struct CasoMedia {
    const char *nome;
    std::vector<double> recebidos, media;
};

void PrintTo(const CasoMedia &c, std::ostream *os)
{
    *os << c.nome;
}

class ValorMedio : public testing::TestWithParam<CasoMedia> {};

// A count that follows zeros is shared equally with them. In CountsAfterZeros, 6 after two zeros
// becomes 2, 2, 2 and 3 after one zero becomes 1.5, 1.5. In LeadingZeros the first reading keeps
// its 0, so 4 is split over two readings, not three. Zeros at the end stay, as no count follows
// them.
TEST_P(ValorMedio, SpreadsEachCountAndRestoresTheValuesAsReceived)
{
    const CasoMedia &caso = GetParam();
    DocumentoColeta d;
    d.Recebe(ComValoresCanal1(caso.recebidos));
    Sinais s(d);
    d.ValorMedio(true);
    EXPECT_EQ(ValoresCanal1(d), caso.media);
    d.ValorMedio(true); // twice spreads nothing twice
    EXPECT_EQ(ValoresCanal1(d), caso.media);
    d.ValorMedio(false);
    EXPECT_EQ(ValoresCanal1(d), caso.recebidos);
    // Each call signals, including the repeated one, so the windows refresh three times.
    EXPECT_EQ(s.valores, 3);
    EXPECT_TRUE(s.salvos.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValorMedio,
    testing::Values(CasoMedia{"CountsAfterZeros", {5, 0, 0, 6, 0, 3}, {5, 2, 2, 2, 1.5, 1.5}},
                    CasoMedia{"LeadingZeros", {0, 0, 4, 0, 2}, {0, 2, 2, 1, 1}},
                    CasoMedia{"TrailingZerosStay", {3, 4, 0, 0}, {3, 4, 0, 0}},
                    CasoMedia{"OneReading", {7}, {7}}),
    [](const testing::TestParamInfo<CasoMedia> &info) { return std::string(info.param.nome); });

TEST(DocumentoColeta, SavingWritesTheFileAndTheSavedStateFollowsTheOutcome)
{
    QTemporaryDir pasta;
    DocumentoColeta d;
    COLETA c = ColetaExemplo(6, true);
    c.Comentario = "comentario";
    d.Recebe(c);
    Sinais s(d);
    // The folder does not exist, so writing fails. The document must stay unsaved and send no
    // signal, which is why the list further down holds a single true.
    EXPECT_FALSE(d.Grava(pasta.filePath(QStringLiteral("falta/x.mrl")).toStdString()));
    EXPECT_FALSE(d.Salvo());
    const std::string caminho = pasta.filePath(QStringLiteral("x.mrl")).toStdString();
    ASSERT_TRUE(d.Grava(caminho));
    EXPECT_TRUE(d.Salvo());
    EXPECT_EQ(s.salvos, std::vector<bool>({true}));
    COLETA lida;
    // Reads the file back, so that the saved state is backed by what is really on disk.
    ASSERT_EQ(LeArquivoColeta(caminho, lida), ArquivoLido);
    EXPECT_EQ(lida.NumeroLeituras, 6);
    EXPECT_EQ(lida.Comentario, "comentario");
}

} // namespace
