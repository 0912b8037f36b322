// mirelo-cli config against the simulated logger, run as the user runs it.
#include "app/config/CamposEdicao.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/config/EnvioConfiguracao.h"
#include "tools/simulator/Simulador.h"
#include "app/textos/Textos.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "tests/support/PastaTemporaria.h"

#include <QCoreApplication>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace sim = mirelo::sim;

namespace {

struct Execucao {
    // Stays -1 until a run fills it, so an unfilled result cannot pass for the success code 0.
    int codigo = -1;
    QString saida, erro;
};

sim::Configuracao Logger(uint8_t modelo, uint16_t versao = 112)
{
    sim::Configuracao c;
    c.modelo = modelo;
    c.versaoFirmware = versao;
    c.publicar = false;
    // A fixed start makes the clock predictable: the clock.set test expects the previous time to
    // begin with "2022-", so another value here can break it.
    c.relogio = 700000000;
    return c;
}

// Decodes the simulator's own memory with the application's decoder, so a test can check what the
// logger really holds and not just what the tool printed.
CamposConfiguracao Registro(const sim::Simulador &s)
{
    const auto p = s.palavrasConfiguracao();
    BlocoConfiguracao b{};
    // std::copy does no bounds check, so the block must be at least as long as the simulator's
    // word list.
    std::copy(p.begin(), p.end(), b.begin());
    CamposConfiguracao c;
    DecodificaConfiguracao(b, c);
    return c;
}

// Runs the real command line program as a child process against a simulator and collects its exit
// code and both output streams. Googletest builds a new fixture for each test, so ini starts empty
// and one QCoreApplication exists at a time.
class ConfigCli : public ::testing::Test {
public:
    // QCoreApplication keeps references to argc and argv, so they are members declared before app:
    // they are built first and destroyed after it. The null entry ends argv as in main.
    int argc = 1;
    char nome[8] = "teste";
    char *argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};
    QString ini; // a settings file of the test's own, when set

    Execucao Roda(const sim::Simulador &s, QStringList args) { return RodaComando("config", s, args); }

    Execucao RodaComando(const QString &comando, const sim::Simulador &s, QStringList args)
    {
        // Prepending runs backwards, so the last one added comes first: the child sees the
        // command, then --port, then the device path, then the caller's arguments.
        args.prepend(QString::fromStdString(s.caminhoDispositivo()));
        args.prepend("--port");
        args.prepend(comando);
        QProcess p;
        if (!ini.isEmpty()) {
            // setProcessEnvironment replaces the child's whole environment, so the copy starts
            // from the current one and changes a single variable. With ini empty the child simply
            // inherits.
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("MIRELO_II_INI"), ini);
            p.setProcessEnvironment(ambiente);
        }
        p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"), args);
        // EXPECT is used because ASSERT cannot return from a function that has a result. If the
        // minute runs out the test is marked failed, and the QProcess destructor kills the child.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Lists the command letters the simulator received, in order of arrival. In these tests 'Q' is
    // a configuration write, 'S' belongs to the clock set, and 'B' both stops and starts the
    // acquisitions.
    static std::vector<char> Comandos(const sim::Simulador &s)
    {
        std::vector<char> r;
        for (const auto &q : s.quadrosRecebidos())
            if (q.valido && q.mensagem.size() > 4)
                r.push_back(char(q.mensagem[4]));
        return r;
    }
};

TEST_F(ConfigCli, ShowsTheDialogsFieldsInEngineeringUnits)
{
    auto cfg = Logger(5);
    sim::Simulador s(cfg);
    ASSERT_TRUE(s.iniciar());
    const auto r = Roda(s, {"--json"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    EXPECT_EQ(o["Modelo"].toInt(), 5);
    EXPECT_TRUE(o.contains("EscalaInferior2"));
    EXPECT_TRUE(o.contains("SinalExterno"));
    // Formatted quantities travel as strings, which keeps their decimals as shown; a plain code
    // such as Modelo is a number.
    EXPECT_TRUE(o["OffsetIndicacao1"].isString());
    EXPECT_TRUE(o["TempoEstimado"].isString());
    // Reading writes nothing.
    for (char c : Comandos(s))
        EXPECT_TRUE(c != 'Q' && c != 'S' && c != 'B') << c;
}

TEST_F(ConfigCli, SetWithoutYesWritesNothing)
{
    sim::Simulador s(Logger(6));
    ASSERT_TRUE(s.iniciar());
    // A copy of the whole word list, so a change to any word shows up and not just one to the
    // title.
    const auto antes = s.palavrasConfiguracao();
    const auto r = Roda(s, {"--set", "Titulo=Outro"});
    // Without --yes the run is a preview: it prints the new value, points to --yes on the error
    // stream and still exits with 0.
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains("Titulo: Outro"));
    EXPECT_TRUE(r.erro.contains("--yes"));
    EXPECT_EQ(s.palavrasConfiguracao(), antes);
}

TEST_F(ConfigCli, SetYesRunsStopWriteClockStart)
{
    sim::Simulador s(Logger(6));
    ASSERT_TRUE(s.iniciar());
    // Frames received before this point would otherwise be mixed into the command order checked at
    // the end.
    s.limparQuadros();
    // The audit trail goes to an archive of the test's own.
    PastaTemporaria pasta;
    const QString banco = QStringLiteral("sqlite:") + QString::fromStdString(pasta / "archive.sqlite");
    PastaTemporaria::Grava(pasta / "MIRELO_II.INI",
                           "[ARQUIVO_DADOS]\r\nBANCO=" + banco.toStdString() + "\r\n");
    ini = QString::fromStdString(pasta / "MIRELO_II.INI");
    const auto r = Roda(s, {"--set", "Titulo=Camara 3", "Intervalo=00:05:00", "AlarmeSuperior1=true",
                            "LimiteSuperior1=30.5", "SensorCanal2=0", "--yes"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    {
        // The braces end the lives of the trail and the archive before the tool runs again below.
        // The trail uses the archive, so it is declared second and destroyed first.
        BancoArquivo arquivo;
        ASSERT_TRUE(arquivo.Abre(banco));
        TrilhaAuditoria trilha(arquivo);
        const auto registros = trilha.Lista();
        // The whole write makes one record, however many fields it changes. The size is read only
        // after the optional is known to hold a list.
        ASSERT_TRUE(registros && registros->size() == 1u) << trilha.Erro().toStdString();
        const AcaoAuditoria &a = registros->front().Dados;
        EXPECT_EQ(a.Acao, QStringLiteral("config.write"));
        EXPECT_EQ(a.NumeroSerie, int(Registro(s).NumeroSerie));
        // Before and after are held as one "field: value" line per changed field, so the two lists
        // must have the same length.
        const QStringList de = a.Anterior.split(QLatin1Char('\n')), para = a.Novo.split(QLatin1Char('\n'));
        EXPECT_TRUE(para.contains(QStringLiteral("Titulo: Camara 3"))) << a.Novo.toStdString();
        EXPECT_TRUE(para.contains(QStringLiteral("AlarmeSuperior1: true"))) << a.Novo.toStdString();
        EXPECT_TRUE(de.contains(QStringLiteral("AlarmeSuperior1: false"))) << a.Anterior.toStdString();
        EXPECT_EQ(de.size(), para.size()) << "each field changed, before and after";
        EXPECT_FALSE(a.Novo.contains(QStringLiteral("Modelo"))) << "only what changed";
    }
    // The read-back further down then runs with the inherited environment instead of this test's
    // settings file.
    ini.clear();
    EXPECT_TRUE(r.saida.contains(Texto(T14::ConfiguracaoRealizadaSucesso)));
    const CamposConfiguracao c = Registro(s);
    // The title fills a fixed 16 bytes: 8 characters and 8 zeros. The explicit length is needed
    // because QByteArray would otherwise stop at the first zero.
    EXPECT_EQ(QByteArray::fromStdString(c.Titulo), QByteArray("Camara 3\0\0\0\0\0\0\0\0", 16));
    // 00:05:00 is stored in seconds, 5 × 60 = 300.
    EXPECT_EQ(c.Intervalo, 300);
    EXPECT_TRUE(c.AlarmeSuperior1);
    EXPECT_EQ(c.SensorCanal2, 0);
    EXPECT_EQ(c.ModoInicio, InicioImediato);
    EXPECT_TRUE(s.registrando());
    // The clock was set to the computer's time (the simulated one started in 2022).
    EXPECT_NEAR(double(s.relogio()), double(InstanteAgora() - OrigemRegistrador), 60);

    // Stop before the first write, the clock after the last one, then the start.
    const auto cmds = Comandos(s);
    const auto primeiroQ = std::find(cmds.begin(), cmds.end(), 'Q');
    // The base of a reverse iterator points one past the element it found, so ultimoQ[0] is the
    // command right after the last write. In a sequence ending B Q Q S S B it is the first S.
    const auto ultimoQ = std::find(cmds.rbegin(), cmds.rend(), 'Q').base();
    ASSERT_NE(primeiroQ, cmds.end());
    EXPECT_EQ(*(primeiroQ - 1), 'B');
    // Three commands must follow the last write before the indexes 0 to 2 may be read.
    ASSERT_GE(cmds.end() - ultimoQ, 3);
    EXPECT_EQ(ultimoQ[0], 'S');
    EXPECT_EQ(ultimoQ[1], 'S');
    EXPECT_EQ(ultimoQ[2], 'B');

    // Read back, the tool shows what it wrote.
    const auto lido = Roda(s, {"--json"});
    const QJsonObject o = QJsonDocument::fromJson(lido.saida.toUtf8()).object();
    EXPECT_EQ(o["LimiteSuperior1"].toString(), "30.5");
    EXPECT_EQ(o["Titulo"].toString(), "Camara 3");
}

// The clock set and the acquisitions stopped from the tool: each a trail record naming the logger,
// the clock's with the time it showed before and the time it was given.
TEST_F(ConfigCli, ClockSetAndStopAreTrailRecordsOfTheLogger)
{
    // Both cases write to this one archive, so the records add up: one after the clock case, two
    // after the stop case.
    PastaTemporaria pasta;
    const QString banco = QStringLiteral("sqlite:") + QString::fromStdString(pasta / "archive.sqlite");
    PastaTemporaria::Grava(pasta / "MIRELO_II.INI",
                           "[ARQUIVO_DADOS]\r\nBANCO=" + banco.toStdString() + "\r\n");
    ini = QString::fromStdString(pasta / "MIRELO_II.INI");
    struct Caso {
        const char *comando;
        QStringList args;
        const char *acao;
    };
    const Caso casos[] = {{"clock", {"--set"}, "clock.set"}, {"stop", {}, "acquisitions.stop"}};
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.comando);
        // A new simulator per case gives the stop a logger untouched by the clock set.
        sim::Simulador s(Logger(6));
        ASSERT_TRUE(s.iniciar());
        const auto r = RodaComando(c.comando, s, c.args);
        ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        BancoArquivo arquivo;
        ASSERT_TRUE(arquivo.Abre(banco));
        TrilhaAuditoria trilha(arquivo);
        const auto registros = trilha.Lista();
        ASSERT_TRUE(registros && registros->size() == i + 1) << trilha.Erro().toStdString();
        // The last entry is the newest, so in the second case this is the stop and not the clock
        // record before it.
        const AcaoAuditoria &a = registros->back().Dados;
        EXPECT_EQ(a.Acao, QLatin1String(c.acao));
        EXPECT_EQ(a.NumeroSerie, int(Registro(s).NumeroSerie));
        if (QLatin1String(c.acao) == QLatin1String("clock.set")) {
            EXPECT_TRUE(a.Anterior.startsWith(QStringLiteral("2022-"))) << a.Anterior.toStdString();
            EXPECT_TRUE(a.Novo.startsWith(QString::number(QDate::currentDate().year())))
                << a.Novo.toStdString();
        }
    }
    ini.clear();
}

// Meter factors up to 65535 as an integer are stored as they were typed, the word read back
// unsigned.
TEST_F(ConfigCli, SetStoresMeterFactorsUpTo65535AsTyped)
{
    struct Caso {
        uint8_t modelo;
        const char *fator;
        uint16_t palavra;
        uint8_t decimais;
    };
    // The number of decimals typed sets the stored pair: 4.0000 becomes 40000 with 4 decimals, and
    // 3276.8 becomes 32768 with 1. Three of these words lie above 32767 along with 32768 itself
    // being the first that a signed 16-bit reading would turn negative.
    for (const Caso &c : {Caso{1, "4.0000", 40000, 4}, Caso{2, "65535", 65535, 0},
                          Caso{4, "3276.8", 32768, 1}, Caso{4, "0.065535", 65535, 6}}) {
        SCOPED_TRACE(c.fator);
        sim::Simulador s(Logger(c.modelo));
        ASSERT_TRUE(s.iniciar());
        const auto r = Roda(s, {"--set", QStringLiteral("EscalaInferior1=%1").arg(c.fator), "--yes"});
        ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        EXPECT_FALSE(r.erro.contains(Texto(T14::ValorEscolhidoParametroSera)))
            << r.erro.toStdString(); // not approximated
        // EscalaInferior1 occupies word 15 of the configuration.
        EXPECT_EQ(s.palavrasConfiguracao()[15], c.palavra);
        const CamposConfiguracao lido = Registro(s);
        // For these models FatorPulso holds the count of decimals; without it 40000 could not be
        // shown as 4.0000 again.
        EXPECT_EQ(lido.FatorPulso, c.decimais);
        const auto json = Roda(s, {"--json"});
        EXPECT_EQ(QJsonDocument::fromJson(json.saida.toUtf8()).object()["EscalaInferior1"].toString(),
                  c.fator);
    }
}

TEST_F(ConfigCli, RefusesWhatTheDialogRefusesAndWritesNothing)
{
    struct Caso {
        uint8_t modelo;
        QStringList set;
        QString mensagem;
    };
    // Covers single values, combinations and an unknown name. 65536 is one above the largest
    // factor that fits a word, and the last two cases also check that the message begins with the
    // field's name.
    const Caso casos[] = {
        {6, {"AlarmeSuperior1=true", "LimiteSuperior1=130"}, Texto(T14::ValorForaFaixa)},
        {6, {"Intervalo=18:00:01"}, Texto(T14::IntervaloTempoInvalido)},
        {0, {"ModoAquisicaoCanal1=2", "Intervalo=00:00:09"}, Texto(T14::ValorIntervaloAquisicaoInferior)},
        {5, {"SensorCanal1=0", "SensorCanal2=0"}, Texto(T14::MenosCanaisDeveEstar)},
        {1, {"EscalaInferior1=70000"}, Texto(T14::ValorForaFaixa)},
        {2, {"EscalaInferior1=65536"}, Texto(T14::ValorForaFaixa)},
        {6, {"ModoInicio=4", "ModoFim=8"}, "ModoFim: " + Texto(T14::ValorInvalido)},
        {6, {"Nada=1"}, "Nada: unknown field for this model"},
    };
    for (const Caso &c : casos) {
        sim::Simulador s(Logger(c.modelo));
        ASSERT_TRUE(s.iniciar());
        const auto antes = s.palavrasConfiguracao();
        QStringList args{"--set"};
        // --yes is given on purpose: nothing but the validation is left to hold the write back.
        args << c.set << "--yes";
        const auto r = Roda(s, args);
        SCOPED_TRACE(c.set.join(' ').toStdString());
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains(c.mensagem)) << r.erro.toStdString();
        EXPECT_EQ(s.palavrasConfiguracao(), antes);
        // The unchanged words alone would not reveal a stop or a clock set, so the commands are
        // checked as well.
        for (char k : Comandos(s))
            EXPECT_TRUE(k != 'Q' && k != 'S' && k != 'B') << k;
    }
}

TEST_F(ConfigCli, UnknownModelIsRefused)
{
    sim::Simulador s(Logger(9));
    ASSERT_TRUE(s.iniciar());
    // Even a plain read must fail, because the fields of a record cannot be chosen for a model
    // code the tool does not know.
    const auto r = Roda(s, {});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erro.contains(Texto(T14::VersaoNaoServeModelo)));
}

// The commands of a plain read, so a fault can be placed on the steps after it.
uint32_t ComandosDeLeitura(ConfigCli &t, uint8_t modelo)
{
    sim::Simulador s(Logger(modelo));
    EXPECT_TRUE(s.iniciar());
    // Counting starts here, after the simulator is up, so the result covers the tool's own
    // commands.
    s.zerarContadores();
    t.Roda(s, {});
    return s.contadores().comandos;
}

TEST_F(ConfigCli, FailedStepsReportTheirMessage)
{
    for (uint8_t modelo : {uint8_t(16), uint8_t(5)}) {
        // A --set run begins with the same read, so its stop is command leitura + 1 and its first
        // write leitura + 2. With a read of 20 commands these are 21 and 22.
        const uint32_t leitura = ComandosDeLeitura(*this, modelo);
        // A baseline run that failed early would put the faults on the wrong step.
        ASSERT_GT(leitura, 3u);
        struct Caso {
            const char *nome;
            sim::Falhas falhas;
            EtapaEnvio etapa;
        };
        sim::Falhas silencio;
        silencio.silenciarApos = int32_t(leitura + 1); // answers the stop, then nothing more
        sim::Falhas recusa;
        // Dropping just one message would let a retry succeed. With a read of 20 commands this
        // drops 22 to 33, leaving the stop at 21 answered.
        for (uint32_t i = leitura + 2; i < leitura + 14; ++i)
            recusa.descartar.mensagens.push_back(i); // the first write, and every retry of it
        sim::Falhas parada;
        // Starts one command earlier, at the stop itself, so the run must fail before it reaches a
        // write.
        for (uint32_t i = leitura + 1; i < leitura + 12; ++i)
            parada.descartar.mensagens.push_back(i);
        for (const Caso &c : {Caso{"silent after stop", silencio, EtapaEnvio::Escrita},
                              Caso{"write refused", recusa, EtapaEnvio::Escrita},
                              Caso{"stop refused", parada, EtapaEnvio::Parada}}) {
            sim::Simulador s(Logger(modelo));
            ASSERT_TRUE(s.iniciar());
            // The faults must be in place before the tool runs, because they are placed by message
            // number.
            s.definirFalhas(c.falhas);
            const auto r = Roda(s, {"--set", "Intervalo=00:02:00", "--yes"});
            SCOPED_TRACE(std::string(c.nome) + " model " + std::to_string(modelo));
            EXPECT_EQ(r.codigo, 1);
            EXPECT_TRUE(r.erro.contains(MensagemEnvio(c.etapa))) << r.erro.toStdString();
        }
    }
}

} // namespace
