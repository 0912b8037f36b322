// Every edit of a document as a command: done, undone and redone, the file saved after an undo
// is the file saved before the edit, each step publishes one event with the values before and
// after it, and the saved state follows the stack.

#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/documentos/DocumentosAbertos.h"
#include "app/documentos/HistoricoDocumento.h"

#include "tests/support/PastaTemporaria.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Readings one minute apart on two channels. The summary fields are derived from the list so that
// the collection agrees with itself, and n must be at least 1 because front() and back() are read
// from that list.
COLETA ColetaExemplo(int n)
{
    COLETA c;
    c.Modelo = 5;
    c.NumeroCanais = 2;
    c.CanaisAtivos = 3;
    c.SensorCanal1 = c.SensorCanal2 = 1;
    c.Intervalo = 60;
    c.Titulo = "Estufa";
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < n; ++k) {
        Nodo_leitura nodo;
        // DataHora counts in days, so one 60 second step is 60/86400 of a day, in keeping with
        // Intervalo.
        nodo.DataHora = 45352.0 + k * 60.0 / 86400.0;
        // The channels move in opposite directions, so no two readings hold the same pair: reading
        // 2 has 22 and 78.
        nodo.ValorCanal1 = 20.0 + k;
        nodo.ValorCanal2 = 80.0 - k;
        c.Leituras->push_back(nodo);
    }
    c.NumeroLeituras = n;
    // Counts values, not readings: 6 readings on 2 channels give 12.
    c.TotalAquisicoes = n * c.NumeroCanais;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    return c;
}

// Saves the document under `nome` and returns the file's bytes. This is no plain read: Grava also
// makes the current state the saved one, so each call moves the point that Salvo() is measured
// from.
std::string Bytes(DocumentoColeta &d, const PastaTemporaria &pasta, const std::string &nome)
{
    const std::string caminho = pasta / nome;
    EXPECT_TRUE(d.Grava(caminho));
    // Binary mode, so that no line end translation changes the bytes being compared.
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

FonteMarcas Fonte(const char *nome)
{
    FonteMarcas f;
    f.Nome = nome;
    f.Tamanho = 11;
    f.Estilos = FonteMarcas::Negrito;
    f.Cor = 0x1E140A;
    return f;
}

// One edit and the event it must publish. `anterior` and `novo` are given for the edit as done;
// the undo is expected to report them swapped. An edit of the document as a whole has leitura -1
// and canal 0.
struct Caso {
    const char *nome;
    // Put on the document before the edit (saved with it).
    std::function<void(HistoricoDocumento &)> antes;
    // Must publish exactly one event, since the test counts them.
    std::function<void(HistoricoDocumento &)> edicao;
    EventoDocumento::Tipo tipo;
    int leitura, canal;
    QString anterior, novo;
};

// Found by googletest through argument lookup, so a failing case is shown by its name.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

class Comando : public testing::TestWithParam<Caso> {};

TEST_P(Comando, UndoGivesBackTheFileAndEachStepIsOneEvent)
{
    const Caso &c = GetParam();
    PastaTemporaria pasta;
    DocumentosAbertos abertos;
    DocumentoColeta d;
    ASSERT_TRUE(d.Recebe(ColetaExemplo(6)));
    ASSERT_TRUE(abertos.Abre(&d));
    HistoricoDocumento &h = HistoricoDocumento::De(d);
    EXPECT_EQ(&HistoricoDocumento::De(d), &h); // one history a document
    if (c.antes)
        c.antes(h);
    // Saved after `antes` has run, so the preparing step lies below the saved state and the undo
    // further down takes back only the edit under test.
    const std::string antes = Bytes(d, pasta, "antes.mrl");
    ASSERT_TRUE(d.Salvo());
    ASSERT_TRUE(h.Pilha().isClean());

    // The listeners are connected after the preparation, whose own event would otherwise be
    // counted.
    std::vector<EventoDocumento> eventos, doDono;
    QObject::connect(&h, &HistoricoDocumento::Alteracao,
                     [&](const EventoDocumento &e) { eventos.push_back(e); });
    QObject::connect(&abertos, &DocumentosAbertos::Alteracao,
                     [&](const EventoDocumento &e) { doDono.push_back(e); });
    c.edicao(h);
    // Fatal on purpose: eventos[0] is read next.
    ASSERT_EQ(eventos.size(), 1u);
    const auto confere = [&](const EventoDocumento &e, bool desfeito) {
        EXPECT_EQ(e.Documento, &d);
        EXPECT_EQ(e.OQue, c.tipo);
        EXPECT_EQ(e.Leitura, c.leitura);
        EXPECT_EQ(e.Canal, c.canal);
        EXPECT_EQ(e.Anterior, desfeito ? c.novo : c.anterior);
        EXPECT_EQ(e.Novo, desfeito ? c.anterior : c.novo);
        EXPECT_EQ(e.Desfeito, desfeito);
    };
    confere(eventos[0], false);
    EXPECT_FALSE(d.Salvo());
    // This save moves the saved state to just after the edit, which is why the undo below leaves
    // the document unsaved although it returns to the content first saved.
    const std::string depois = Bytes(d, pasta, "depois.mrl");
    EXPECT_NE(depois, antes);
    EXPECT_TRUE(d.Salvo());

    h.Pilha().undo();
    ASSERT_EQ(eventos.size(), 2u);
    confere(eventos[1], true);
    EXPECT_FALSE(d.Salvo()); // away from the state last saved
    // Saving here makes the undone state the saved one, so the redo that follows leaves it again.
    EXPECT_EQ(Bytes(d, pasta, "desfeito.mrl"), antes);

    h.Pilha().redo();
    ASSERT_EQ(eventos.size(), 3u);
    confere(eventos[2], false);
    EXPECT_FALSE(d.Salvo());
    // The saved state moves once more, to the redone edit. The undo and redo after it run without
    // a save between them, so they show Salvo() going false and coming back true.
    EXPECT_EQ(Bytes(d, pasta, "refeito.mrl"), depois);
    h.Pilha().undo();
    EXPECT_FALSE(d.Salvo());
    h.Pilha().redo();
    EXPECT_TRUE(d.Salvo()); // back at the state last saved
    // The owner passes every one of them on.
    ASSERT_EQ(eventos.size(), 5u);
    // Five events by now: the edit, undo, redo, undo, redo. Index 1 is the first undo, where the
    // values are swapped.
    ASSERT_EQ(doDono.size(), eventos.size());
    EXPECT_EQ(doDono[1].Novo, eventos[1].Novo);
}

// Serves as the edit of one case and as the preparation of two others, whose earlier text must
// therefore be "porta aberta". Readings count from 0 and channels from 1.
const auto MarcaNova = [](HistoricoDocumento &h) {
    h.DefineMarca(2, 2, "porta aberta", Fonte("DejaVu Serif"), 0xDCD2C8);
};

INSTANTIATE_TEST_SUITE_P(
    Cases, Comando,
    testing::Values(
        Caso{"MarkAdded", nullptr, MarcaNova, EventoDocumento::Tipo::Marca, 2, 2, "", "porta aberta"},
        Caso{"MarkChanged", MarcaNova,
             [](HistoricoDocumento &h) {
                 // Text, font and background change in one call, which must still be one step and
                 // one event.
                 h.DefineMarca(2, 2, "porta fechada", Fonte("DejaVu Sans"), 0xFFFFFF);
             },
             EventoDocumento::Tipo::Marca, 2, 2, "porta aberta", "porta fechada"},
        Caso{"MarkRemoved", MarcaNova,
             [](HistoricoDocumento &h) { h.DefineMarca(2, 2, "", Fonte("DejaVu Serif"), 0xDCD2C8); },
             EventoDocumento::Tipo::Marca, 2, 2, "porta aberta", ""},
        Caso{"MarkOfChannel1InTheDefaultLook", nullptr,
             [](HistoricoDocumento &h) {
                 const MarcasCanal padrao = MarcasPadrao();
                 // The text goes in as code page 1252 bytes, while the event is expected to carry
                 // it as a QString with the accent intact.
                 h.DefineMarca(0, 1, QStringParaCp1252(QStringLiteral("início")).toStdString(), padrao.Fonte,
                               int32_t(padrao.CorFundo));
             },
             EventoDocumento::Tipo::Marca, 0, 1, "", QStringLiteral("início")},
        Caso{"Comment", nullptr,
             [](HistoricoDocumento &h) {
                 h.DefineComentario(QStringParaCp1252(QStringLiteral("Lote 42 é bom")).toStdString());
             },
             EventoDocumento::Tipo::Comentario, -1, 0, QString(), QStringLiteral("Lote 42 é bom")},
        Caso{"Formula", nullptr,
             [](HistoricoDocumento &h) {
                 // The third field is the number of decimals: 2 with 12.5 reads "12.50", and 1
                 // with 7 reads "7.0" in the next case. The list has one value for each of the 6
                 // readings.
                 h.DefineFormula1({"UP", "min", 2, 12.5}, {1, 2, 3, 4, 5, 6});
             },
             EventoDocumento::Tipo::Formula, -1, 0, QString(), QStringLiteral("UP: 12.50 min")},
        Caso{"FormulaReplaced",
             [](HistoricoDocumento &h) {
                 h.DefineFormula1({"UP", "min", 2, 12.5}, {1, 2, 3, 4, 5, 6});
             },
             [](HistoricoDocumento &h) {
                 h.DefineFormula1({"UP", "min", 1, 7}, {0, 1, 1, 2, 3, 5});
             },
             EventoDocumento::Tipo::Formula, -1, 0, QStringLiteral("UP: 12.50 min"),
             QStringLiteral("UP: 7.0 min")}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(HistoricoDocumento, NothingChangedIsNoStepAndTypingIsOneStep)
{
    DocumentoColeta d;
    ASSERT_TRUE(d.Recebe(ColetaExemplo(4)));
    // A received collection starts unsaved, so it is marked saved here to let the checks below see
    // whether anything disturbs that.
    d.DefineSalvo(true);
    HistoricoDocumento &h = HistoricoDocumento::De(d);
    // The default look written again, the same comment, a reading or channel that does not exist.
    const MarcasCanal padrao = MarcasPadrao();
    // Accepted, hence true, yet nothing is pushed; false is kept for a place that does not exist.
    EXPECT_TRUE(h.DefineMarca(1, 1, "", padrao.Fonte, int32_t(padrao.CorFundo)));
    h.DefineComentario(d.Comentario());
    // With 4 readings the last index is 3, and with 2 channels the last channel is 2.
    EXPECT_FALSE(h.DefineMarca(4, 1, "x", padrao.Fonte, 0));
    EXPECT_FALSE(h.DefineMarca(1, 3, "x", padrao.Fonte, 0));
    EXPECT_EQ(h.Pilha().count(), 0);
    EXPECT_TRUE(d.Salvo());

    const std::string antes = d.Comentario();
    for (const char *texto : {"L", "Lo", "Lot", "Lote"})
        h.DefineComentario(texto);
    // Successive comment edits merge, so a single undo goes from "Lote" to the text before the
    // first letter, not to "Lot".
    EXPECT_EQ(h.Pilha().count(), 1);
    h.Pilha().undo();
    EXPECT_EQ(d.Comentario(), antes);
    EXPECT_TRUE(d.Salvo());
}

TEST(HistoricoDocumento, ADocumentNeverSavedStaysUnsavedWhenEverythingIsUndone)
{
    DocumentoColeta d;
    ASSERT_TRUE(d.Recebe(ColetaExemplo(4))); // a download: not saved
    HistoricoDocumento &h = HistoricoDocumento::De(d);
    h.DefineComentario("novo");
    h.Pilha().undo();
    // The stack is back at its start, but that start was never written to a file, so an empty undo
    // history alone must not count as saved.
    EXPECT_FALSE(d.Salvo());
    // Saved after an undo, the redo leaves the saved state.
    PastaTemporaria pasta;
    // The undone step is still waiting on the stack while the file is written, so the saved state
    // is the one below it.
    ASSERT_TRUE(d.Grava(pasta / "a.mrl"));
    h.Pilha().redo();
    EXPECT_FALSE(d.Salvo());
    h.Pilha().undo();
    EXPECT_TRUE(d.Salvo());
}

} // namespace
