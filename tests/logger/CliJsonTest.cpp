// Every `mirelo-cli --json` output against the one convention of the tool: a command's own
// objects have English camelCase ASCII keys; an object that is a record (the acquisition or
// junction file in `dump`, the logger's configuration in `info`, `config` and `clock`) keeps
// the record's own field names; every instant is ISO 8601; figures of a channel come with the
// channel's decimals.
#include "app/data/ArquivoColeta.h"
#include "tests/support/BancadaSimulador.h"
#include "tests/support/ColetaSintetica.h"
#include "tests/support/PastaTemporaria.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// Runs the command-line tool as a child process, parses what it prints as JSON and walks the
// resulting tree for breaches of the naming and date rules. The walk collects its findings as text
// with the path to each spot, so one run reports several breaches instead of stopping at the
// first. Which naming rule applies is chosen by the caller per command and passed down unchanged
// to nested values. The main test depends on its order: files written by earlier commands are the
// input of later ones. A second test feeds the same walk small literals to prove that it can fail.
enum class Nomes { DoComando, DoRegistro };

// The program's names are Portuguese: a key taken over from the code untranslated shows one of
// these words.
const std::set<QString> kPalavrasPortuguesas = {
    "alarme",    "arquivo",    "botao",   "calibracao", "canais",      "canal",    "capacidade", "codigo",
    "decimais",  "desligavel", "desvio",  "dialogo",    "dispositivo", "entrada",  "entradas",   "erro",
    "estado",    "evento",     "faixa",   "familia",    "fim",         "grupo",    "inicio",     "instante",
    "intervalo", "lacuna",     "legenda", "leitura",    "leituras",    "limite",   "maximo",     "media",
    "memoria",   "mensagem",   "minimo",  "modelo",     "modelos",     "modos",    "nivel",      "nome",
    "numero",    "porta",      "posicao", "processo",   "programa",    "relogio",  "repeticao",  "serie",
    "texto",     "titulo",     "unidade", "valor",      "versao",      "veredito",
};

// Keys of a command's objects that hold an instant.
bool ChaveDeInstante(const QString &chave)
{
    // Exact names, plus a case-sensitive suffix: "minAt" counts as an instant, "format" does not.
    static const std::set<QString> nomes = {"at", "first", "last", "from", "to", "downloaded"};
    return nomes.count(chave) || chave.endsWith("At");
}

// Record fields that hold an instant.
bool CampoDeInstante(const QString &chave)
{
    // Exact names only, with no suffix rule. A new record field holding an instant has to be added
    // here, or a plain number in it would pass unnoticed.
    static const std::set<QString> nomes = {"DataHora",          "PrimeiraAquisicao", "UltimaAquisicao",
                                            "MomentoColeta",     "DataInicio",        "DataFim",
                                            "RelogioRegistrador"};
    return nomes.count(chave) > 0;
}

// Two steps, because the pattern checks only the shape: "2024-13-01T10:00:00" matches it and is
// then refused by Qt, as there is no month 13. Ten characters means a date without a time, which
// needs the date parser.
bool Iso8601(const QString &s)
{
    // Seconds, fraction and zone may be left out, but an offset needs its colon: "+01:00" matches,
    // "+0100" does not.
    static const QRegularExpression forma(
        R"(^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:\d{2})?)?$)");
    return forma.match(s).hasMatch()
           && (s.size() == 10 ? QDate::fromString(s, Qt::ISODate).isValid()
                              : QDateTime::fromString(s, Qt::ISODateWithMs).isValid());
}

// Splits a camelCase key into lower-case words, so that a Portuguese word is found inside a longer
// key: "capacidadePorCanal" gives "capacidade", "por", "canal".
QStringList Palavras(const QString &chave)
{
    QStringList p;
    QString atual;
    for (const QChar c : chave) {
        // A word ends where a capital or digit follows something that is neither, so runs stay
        // together: "canal12" gives "canal" and "12", and the word is recognised despite its
        // number.
        if ((c.isUpper() || c.isDigit()) && !atual.isEmpty() && !atual.back().isUpper()
            && !atual.back().isDigit()) {
            p << atual.toLower();
            atual.clear();
        }
        atual += c;
    }
    // No boundary follows the last word, so it is added here; an empty key gives an empty list.
    if (!atual.isEmpty())
        p << atual.toLower();
    return p;
}

// Appends to faltas and never clears it, so the caller passes an empty list and reads an empty
// result as accepted. onde grows on the way down, as in "stats.channels[0].decimals". Numbers,
// booleans and null have no rule of their own here; the object that holds them judges them by
// their key.
void Verifica(const QJsonValue &v, Nomes nomes, const QString &onde, QStringList &faltas)
{
    static const QRegularExpression camelo(R"(^[a-z][A-Za-z0-9]*$)");
    static const QRegularExpression campo(R"(^[A-Z][A-Za-z0-9]*$)");
    // Not anchored, unlike the two key patterns: a date such as 01/03/2024 is also found in the
    // middle of a longer text.
    static const QRegularExpression dataLocal(R"(\b\d{1,2}/\d{1,2}/\d{2,4}\b)");
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            Verifica(a[i], nomes, onde + QStringLiteral("[%1]").arg(i), faltas);
        return;
    }
    if (v.isString()) {
        const QString s = v.toString();
        // Applies whatever the key is called: a string that begins like an ISO date must be one to
        // its end, so "2024-03-01 10:00" is reported for its space.
        if (QRegularExpression(R"(^\d{4}-\d{2}-\d{2})").match(s).hasMatch() && !Iso8601(s))
            faltas << onde + ": an instant not in ISO 8601: " + s;
        if (dataLocal.match(s).hasMatch())
            faltas << onde + ": a date in a local layout: " + s;
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString chave = it.key(), aqui = onde + "." + chave;
        if (nomes == Nomes::DoComando) {
            if (!camelo.match(chave).hasMatch())
                faltas << aqui + ": not an English camelCase ASCII key";
            for (const QString &p : Palavras(chave))
                if (kPalavrasPortuguesas.count(p))
                    faltas << aqui + ": a Portuguese key";
            // The key decides here, which catches an instant given as a number, such as "minAt":
            // 45352.5; the string branch would never see it. Null is accepted as no instant. A
            // malformed string may be reported twice, here and in the walk below.
            if (ChaveDeInstante(chave) && !it->isNull() && !(it->isString() && Iso8601(it->toString())))
                faltas << aqui + ": an instant not in ISO 8601";
        } else {
            if (!campo.match(chave).hasMatch())
                faltas << aqui + ": not a record field's name";
            if (CampoDeInstante(chave) && !it->isNull() && !(it->isString() && Iso8601(it->toString())))
                faltas << aqui + ": an instant not in ISO 8601";
        }
        Verifica(*it, nomes, aqui, faltas);
    }
}

// Roda fills this by position, so the order of the fields matters.
struct Execucao {
    int codigo = -1;
    QByteArray saida;
    QString erro;
};

class JsonCli : public ::testing::Test {
protected:
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are members declared ahead of app: built before it and destroyed after it.
    int argc = 1;
    char nome[8] = "teste";
    char *argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};
    PastaTemporaria pasta;

    // Arguments go as a list, without a shell, so paths need no quoting. Standard error is kept
    // apart from the output, so that a message cannot spoil the JSON.
    Execucao Roda(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }

    // Runs a command and walks its output (one document, or one a line for `monitor`).
    QJsonValue Confere(const QStringList &args, Nomes nomes, bool umPorLinha = false)
    {
        const QString comando = args.join(' ');
        SCOPED_TRACE(comando.toStdString());
        const Execucao r = Roda(args);
        EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
        // Trimmed first, since the newline at the end would otherwise give an empty last document,
        // which does not parse.
        QList<QByteArray> documentos = umPorLinha ? r.saida.trimmed().split('\n') : QList{r.saida};
        QJsonValue ultimo;
        for (const QByteArray &d : documentos) {
            QJsonParseError erro;
            const QJsonDocument doc = QJsonDocument::fromJson(d, &erro);
            EXPECT_EQ(erro.error, QJsonParseError::NoError) << d.toStdString();
            // A document that failed to parse becomes an empty object, in which the walk finds
            // nothing; the failure was already recorded above.
            ultimo = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
            QStringList faltas;
            Verifica(ultimo, nomes, args.first(), faltas);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
        }
        // Counts only runs made through here; direct calls of Roda stay out of the total checked
        // at the end.
        ++comandos;
        return ultimo;
    }
    int comandos = 0;
};

TEST_F(JsonCli, EveryCommandFollowsTheConvention)
{
    // Without a logger.
    Confere({"models", "--json"}, Nomes::DoComando);
    Confere({"ports", "--json"}, Nomes::DoComando);
    Confere({"formula", "list", "--json"}, Nomes::DoComando);

    // With a logger on a pty.
    auto cfg = ConfiguracaoModelo(6);
    cfg.cenario.corridas = {{700000000, 48}};
    sim::Simulador s(cfg);
    ASSERT_TRUE(IniciaSimulador(s));
    const QString porta = QString::fromStdString(s.caminhoDispositivo());
    Confere({"info", "--port", porta, "--json"}, Nomes::DoRegistro);
    Confere({"config", "--port", porta, "--json"}, Nomes::DoRegistro);
    Confere({"clock", "--port", porta, "--json"}, Nomes::DoRegistro);
    const QJsonValue monitor =
        Confere({"monitor", "--port", porta, "--count", "1", "--json"}, Nomes::DoComando, true);
    // Qt holds JSON numbers as doubles, so this means "is a number", and fails for a missing key
    // too.
    for (const QJsonValue &c : monitor["channels"].toArray())
        EXPECT_TRUE(c["decimals"].isDouble()) << "monitor";
    const QString loja = QString::fromStdString(pasta / "loja");
    const QJsonArray descargas =
        Confere({"download", "--port", porta, "--store", loja, "--json"}, Nomes::DoComando).toArray();
    ASSERT_EQ(descargas.size(), 1);
    const QString coletado = descargas[0]["file"].toString();
    ASSERT_FALSE(coletado.isEmpty());

    // On files.
    Confere({"dump", coletado, "--json"}, Nomes::DoRegistro);
    const QJsonValue stats = Confere({"stats", coletado, "--json"}, Nomes::DoComando);
    ASSERT_FALSE(stats["channels"].toArray().isEmpty());
    for (const QJsonValue &c : stats["channels"].toArray())
        EXPECT_TRUE(c["decimals"].isDouble()) << "stats";

    const std::string a = pasta / "A.mrl", b = pasta / "B.mrl", j = pasta / "J.mrj";
    // Two files alike except for channel 1: 20.0, 21.0, 22.0 repeating in A, and 0.3 higher in B.
    // Channel 2 stays at 50.0 in both.
    for (const auto &[arquivo, deslocamento] : {std::pair{a, 0.0}, std::pair{b, 0.3}}) {
        COLETA c = ColetaDoisCanais(30, 45352.5, [&](int k) {
            return std::pair{20.0 + deslocamento + k % 3, 50.0};
        });
        c.Modelo = 6;
        c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
        // The literal is split because a hex escape takes in the hex digits that follow, and C is
        // one of them.
        c.UnidadeCanal1 = "\xBA"
                          "C";
        c.UnidadeCanal2 = "%";
        const MarcasCanal m = MarcasPadrao();
        ASSERT_TRUE(GravaArquivoColeta(arquivo, c, m, m));
    }
    const QString qa = QString::fromStdString(a), qb = QString::fromStdString(b),
                  qj = QString::fromStdString(j);
    // Through Roda, as join prints no JSON to walk. It must succeed first, since the next dump
    // reads its file.
    ASSERT_EQ(Roda({"join", qa, qb, "--output", qj}).codigo, 0);
    Confere({"dump", qj, "--json"}, Nomes::DoRegistro);
    const QJsonValue estudo = Confere({"study", "--files", qa, qb, "--json"}, Nomes::DoComando);
    ASSERT_FALSE(estudo["channels"].toArray().isEmpty())
        << QJsonDocument(estudo.toObject()).toJson().toStdString();
    for (const QJsonValue &c : estudo["channels"].toArray())
        EXPECT_TRUE(c["decimals"].isDouble()) << "study";

    const QString banco = QStringLiteral("sqlite:") + QString::fromStdString(pasta / "arquivo.sqlite");
    Confere({"archive", "import", loja, "--database", banco, "--json"}, Nomes::DoComando);
    const QJsonArray achados =
        Confere({"archive", "search", "--database", banco, "--json"}, Nomes::DoComando).toArray();
    // One, because only the download wrote into the imported folder; A, B and J lie outside it.
    EXPECT_EQ(achados.size(), 1);
    Confere({"archive", "verify", "--database", banco, "--json"}, Nomes::DoComando);

    // Every command that prints JSON was walked (report, export, convert, join, stop and watch
    // print none).
    EXPECT_EQ(comandos, 15);
}

// The walk itself: what it must catch, case by case.
TEST(ConvencaoJson, CatchesWhatBreaksTheConvention)
{
    struct Caso {
        const char *json;
        Nomes nomes;
        bool aceito;
    } casos[] = {
        {R"({"family":"Marlo","models":[{"code":1}]})", Nomes::DoComando, true},
        {R"({"familia":"Marlo"})", Nomes::DoComando, false},
        {R"({"models":[{"codigo":1}]})", Nomes::DoComando, false},
        {R"({"capacidadePorCanal":1})", Nomes::DoComando, false},
        {R"({"longest_excursion_seconds":1})", Nomes::DoComando, false},
        {R"({"Instante":"2024-03-01T10:00:00"})", Nomes::DoComando, false},
        {R"({"at":"2024-03-01T10:00:00"})", Nomes::DoComando, true},
        {R"({"at":"01/03/2024 10:00:00"})", Nomes::DoComando, false},
        {R"({"minAt":45352.5})", Nomes::DoComando, false},
        {R"({"addedAt":"2024-03-01T10:00:00Z","first":null})", Nomes::DoComando, true},
        {R"({"DataHora":"2024-13-01T10:00:00"})", Nomes::DoRegistro, false},
        {R"({"RelogioRegistrador":700000000})", Nomes::DoRegistro, false},
        {R"({"ValorCanal1":2.5,"DataHora":"2024-03-01T10:00:00"})", Nomes::DoRegistro, true},
        {R"({"valorCanal1":2.5})", Nomes::DoRegistro, false},
    };
    // Only whether the list is empty is compared, not which rule was broken, so each refused case
    // should break the rule it stands for.
    for (const Caso &c : casos) {
        QStringList faltas;
        Verifica(QJsonDocument::fromJson(c.json).object(), c.nomes, "x", faltas);
        EXPECT_EQ(faltas.isEmpty(), c.aceito) << c.json << "\n" << faltas.join('\n').toStdString();
    }
}

} // namespace
