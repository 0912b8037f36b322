// The summary report: the excursion list against the statistics, the report's text and pages
// read back by poppler, the chart as vector paths, and failed writes.
#include "app/arquivodados/BancoArquivo.h"
#include "app/auditoria/Assinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/ArquivoColeta.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ColetaSintetica.h"
#include "app/data/DataHora.h"
#include "app/output/relatorio/ExcursoesColeta.h"
#include "tests/support/ExecutaCli.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/report/Poppler.h"
#include "app/data/Regional.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace teste;

namespace {

constexpr double kInicio = 45352.0 + 10.0 / 24; // 1 March 2024 10:00

// Channel 1 in ºC with both alarms, channel 2 in % with a high alarm; readings a minute apart.
COLETA ColetaAlarmes(int leituras, double (*canal1)(int), double (*canal2)(int))
{
    COLETA c = ColetaDoisCanais(leituras, kInicio, [&](int k) { return std::pair{canal1(k), canal2(k)}; });
    c.Modelo = 6;
    c.SensorCanal1 = 1, c.SensorCanal2 = 2; // both inputs on, so the file keeps both channels
    c.NumeroSerie = 60123;
    c.VersaoFirmware = 112;
    c.Titulo = "C\xE2mara fria 3";
    c.TagCanal1 = "Temp";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.TagCanal2 = "Umid";
    c.UnidadeCanal2 = "%";
    c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
    c.AlarmeSuperior1 = c.AlarmeInferior1 = c.AlarmeSuperior2 = 1;
    c.ValorAlarmeSuperior1 = 8, c.ValorAlarmeInferior1 = 2, c.ValorAlarmeSuperior2 = 80;
    c.Comentario = ComentarioPadrao;
    c.ModoInicio = 1, c.ModoFim = 1;
    c.MomentoColeta = kInicio + 1;
    return c;
}

// Two short excursions above 8 ºC, one below 2 ºC, one above 80 %.
COLETA ColetaPequena()
{
    return ColetaAlarmes(
        30,
        [](int k) {
            if (k >= 5 && k < 8)
                return 9.0 + k * 0.1; // 3 readings above, extreme 9.7 at reading 7
            if (k == 12)
                return 8.5;
            if (k >= 20 && k < 22)
                return 1.0;
            return 5.0;
        },
        [](int k) { return k == 25 ? 85.0 : 60.0 + k % 3; });
}

void Remove(COLETA &c, int de, int ate) // readings [de, ate) out: a gap
{
    c.Leituras->erase(c.Leituras->begin() + de, c.Leituras->begin() + ate);
    c.NumeroLeituras = int(c.Leituras->size());
    c.TotalAquisicoes = 2 * c.NumeroLeituras;
    if (!c.Leituras->empty())
        c.UltimaAquisicao = c.Leituras->back().DataHora;
}

class Relatorio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "report_test";
        static char *argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
    void SetUp() override { DefineRegional(ConfiguracaoRegional{}); }
};

// Each excursion alone, and all of them counted as the statistics count them.
TEST_F(Relatorio, ExcursionsAgreeWithTheStatistics)
{
    COLETA c = ColetaPequena();
    const std::vector<ExcursaoAlarme> lista = ListaExcursoes(c);
    ASSERT_EQ(lista.size(), 4u);
    struct Esperada {
        int canal;
        bool acima;
        int inicio, leituras;
        double extremo;
    } const esperadas[] = {
        {1, true, 5, 3, 9.7}, {1, true, 12, 1, 8.5}, {1, false, 20, 2, 1.0}, {2, true, 25, 1, 85}};
    for (size_t i = 0; i < lista.size(); ++i) {
        SCOPED_TRACE(i);
        const Esperada &e = esperadas[i];
        EXPECT_EQ(lista[i].Canal, e.canal);
        EXPECT_EQ(lista[i].Acima, e.acima);
        EXPECT_DOUBLE_EQ(lista[i].Inicio, (*c.Leituras)[size_t(e.inicio)].DataHora);
        EXPECT_EQ(lista[i].Leituras, e.leituras);
        EXPECT_DOUBLE_EQ(lista[i].Segundos, e.leituras * 60.0);
        // Ends one interval after its last reading: start + duration.
        EXPECT_NEAR((lista[i].Fim - lista[i].Inicio) * 86400, e.leituras * 60.0, 1e-3);
        EXPECT_DOUBLE_EQ(lista[i].Extremo, e.extremo);
    }
    // A gap inside the first excursion splits it in two, as in the statistics. One reading out
    // leaves exactly two intervals, which is no hole: the readings after it come a second later.
    Remove(c, 6, 7);
    for (size_t k = 6; k < c.Leituras->size(); ++k)
        (*c.Leituras)[k].DataHora += 1 / 86400.0;
    const std::vector<ExcursaoAlarme> partida = ListaExcursoes(c);
    const EstatisticaColeta e = CalculaEstatistica(c);
    int acima1 = 0;
    double maisLonga = 0;
    for (const ExcursaoAlarme &x : partida)
        if (x.Canal == 1 && x.Acima) {
            ++acima1;
            maisLonga = std::max(maisLonga, x.Segundos);
        }
    EXPECT_EQ(acima1, e.Canais[0].AcimaAlarme->Excursoes);
    EXPECT_EQ(acima1, 3);
    EXPECT_DOUBLE_EQ(maisLonga, e.Canais[0].AcimaAlarme->MaisLongaSegundos);
    // A range keeps only what lies inside it.
    FaixaEstatistica faixa{(*c.Leituras)[15].DataHora, 1e300};
    EXPECT_EQ(ListaExcursoes(c, faixa).size(), 2u);
}

QString Numero(double v, int casas)
{
    return FormataValor(v, casas);
}

QString Instante(const QString &iso)
{
    QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    const double dias = DataHoraParaDias(t);
    return TextoData(dias) + QLatin1Char(' ') + TextoHora(dias);
}

// The tool reads the computer's regional settings: run it, and compute here, in Brazilian ones.
class LocalBrasileiro {
public:
    LocalBrasileiro() : antes_(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", "pt_BR.UTF-8");
        DefineRegional(ConfiguracaoRegional::De(QLocale(QStringLiteral("pt_BR"))));
    }
    ~LocalBrasileiro()
    {
        if (antes_.isEmpty())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", antes_);
        DefineRegional(ConfiguracaoRegional{});
    }

private:
    QByteArray antes_;
};

// The report of a file the tool has never seen says what `mirelo-cli stats` says.
TEST_F(Relatorio, CliReportCarriesTheStatisticsExcursionsAndFooter)
{
    const LocalBrasileiro local;
    const PastaTemporaria pasta;
    const std::string mrl = pasta / "A.mrl", pdf = pasta / "r.pdf";
    COLETA c = ColetaPequena();
    c.Comentario = "Lote 42 conferido";
    const MarcasCanal m = MarcasPadrao();
    ASSERT_TRUE(GravaArquivoColeta(mrl, c, m, m));
    const Saida r = Executa("report '" + mrl + "' --output '" + pdf + "'");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    const Saida s = Executa("stats '" + mrl + "' --json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const QJsonObject stats = QJsonDocument::fromJson(QByteArray::fromStdString(s.texto)).object();
    ASSERT_EQ(stats.value("channels").toArray().size(), 2);

    const int paginas = PaginasPdf(pdf);
    ASSERT_GE(paginas, 1);
    ASSERT_LE(paginas, 2);
    const QStringList folhas = FolhasPdf(pdf);
    ASSERT_EQ(folhas.size(), paginas);
    QString texto = folhas.join(QLatin1Char('\n'));
    texto.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));

    QFile arquivo(QString::fromStdString(mrl));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256).toHex());
    for (int n = 0; n < paginas; ++n) {
        EXPECT_TRUE(folhas[n].contains(Texto(T22::Pagina).arg(n + 1).arg(paginas))) << n;
        EXPECT_TRUE(folhas[n].contains(hash)) << n;
        EXPECT_TRUE(folhas[n].contains(QStringLiteral("A.mrl"))) << n;
    }
    for (const QString &trecho :
         {QString::fromUtf8("Câmara fria 3"), QStringLiteral("Marlo RHT"), QStringLiteral("60123"),
          QStringLiteral("Lote 42 conferido"), Texto(T22::Revisado), Texto(T22::Aprovado)})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Digite aqui")));

    // Every figure of the statistics, as the report rounds it.
    for (const QJsonValue v : stats.value("channels").toArray()) {
        const QJsonObject canal = v.toObject();
        const QString unidade = canal.value("unit").toString();
        SCOPED_TRACE(canal.value("name").toString().toStdString());
        auto contem = [&](const QString &t) { EXPECT_TRUE(texto.contains(t)) << t.toStdString(); };
        contem(Numero(canal.value("min").toDouble(), 1) + QLatin1Char(' ') + unidade);
        contem(Instante(canal.value("minAt").toString()));
        contem(Numero(canal.value("max").toDouble(), 1) + QLatin1Char(' ') + unidade);
        contem(Instante(canal.value("maxAt").toString()));
        contem(Numero(canal.value("mean").toDouble(), 2) + QLatin1Char(' ') + unidade);
        contem(Numero(canal.value("stdDev").toDouble(), 2) + QLatin1Char(' ') + unidade);
        const QJsonObject acima = canal.value("aboveHighAlarm").toObject();
        contem(Instante(acima.value("longestStartAt").toString()));
        if (canal.value("channel").toInt() == 1)
            contem(Numero(canal.value("meanKineticTemperature").toDouble(), 2) + QLatin1Char(' ') + unidade);
    }
    // The excursion list: start, end, duration and extreme of the first one.
    const ExcursaoAlarme primeira = ListaExcursoes(c).front();
    for (const QString &t : {TextoData(primeira.Inicio) + QLatin1Char(' ') + TextoHora(primeira.Inicio),
                             TextoData(primeira.Fim) + QLatin1Char(' ') + TextoHora(primeira.Fim),
                             QStringLiteral("0:03:00"), QString::fromUtf8("9,7 ºC")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
}

// `mirelo-cli report --database`: the signatures that archive holds for the file, read back from
// the PDF; once the file is saved over, the signature is there but not valid for it and the lines
// for ink are back; an archive out of reach is said and the report made all the same.
TEST_F(Relatorio, CliReportPrintsTheArchivedSignaturesOfTheFile)
{
    const LocalBrasileiro local; // the tool speaks Portuguese, as the texts compared
    const PastaTemporaria pasta;
    const std::string mrl = pasta / "coletas/A.mrl", pdf = pasta / "r.pdf";
    std::filesystem::create_directories(pasta / "coletas");
    COLETA c = ColetaPequena();
    const MarcasCanal m = MarcasPadrao();
    ASSERT_TRUE(GravaArquivoColeta(mrl, c, m, m));
    const QString endereco = QString::fromStdString("sqlite:" + (pasta / "archive.sqlite"));
    const std::string banco = " --database '" + endereco.toStdString() + "'";
    const Saida importa = Executa("archive import '" + (pasta / "coletas") + "'" + banco);
    ASSERT_EQ(importa.codigo, 0) << importa.texto;
    {
        BancoArquivo arquivo;
        ASSERT_TRUE(arquivo.Abre(endereco)) << arquivo.Erro().toStdString();
        AcaoAuditoria a = AcaoSobreArquivo(QString::fromLatin1(AcaoAssinatura), QString::fromStdString(mrl),
                                           c.NumeroSerie, QStringLiteral("approved"));
        a.Motivo = QStringLiteral("lote 42 liberado");
        TrilhaAuditoria trilha(arquivo);
        ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    }
    auto texto = [&](const std::string &opcoes, Saida *saida = nullptr) {
        const Saida r = Executa("report '" + mrl + "' --output '" + pdf + "'" + opcoes);
        EXPECT_EQ(r.codigo, 0) << r.texto;
        if (saida)
            *saida = r;
        QString t = FolhasPdf(pdf).join(QLatin1Char('\n'));
        return t.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    };
    const QString assinado = texto(banco);
    for (const QString &t : {Texto(T43::AssinaturasEletronicas), Texto(T41::Aprovacao), UsuarioAtual(),
                             QStringLiteral("lote 42 liberado")})
        EXPECT_TRUE(assinado.contains(t)) << t.toStdString() << "\n" << assinado.toStdString();
    EXPECT_FALSE(assinado.contains(Texto(T41::NaoValidaEsteArquivo)));
    EXPECT_FALSE(assinado.contains(Texto(T22::Revisado))) << "signed: no lines for ink";
    {
        // The report's own record is in the archive named, beside the signature it printed.
        BancoArquivo arquivo;
        ASSERT_TRUE(arquivo.Abre(endereco));
        FiltroAuditoria filtro;
        filtro.Arquivo = QString::fromStdString(mrl);
        const auto registros = TrilhaAuditoria(arquivo).Lista(filtro);
        ASSERT_TRUE(registros);
        QStringList acoes;
        for (const RegistroAuditoria &r : *registros)
            acoes << r.Dados.Acao;
        EXPECT_TRUE(acoes.contains(QStringLiteral("report"))) << acoes.join(' ').toStdString();
    }

    c.Comentario = "outro lote";
    ASSERT_TRUE(GravaArquivoColeta(mrl, c, m, m));
    const QString salvoDeNovo = texto(banco);
    EXPECT_TRUE(salvoDeNovo.contains(Texto(T41::Aprovacao)));
    EXPECT_TRUE(salvoDeNovo.contains(Texto(T41::NaoValidaEsteArquivo))) << salvoDeNovo.toStdString();
    EXPECT_TRUE(salvoDeNovo.contains(Texto(T22::Revisado)));

    PastaTemporaria::Grava(pasta / "arquivo", "x");
    Saida fora{};
    const QString semArquivo = texto(" --database 'sqlite:" + (pasta / "arquivo/a.sqlite") + "'", &fora);
    const QString aviso = Texto(T43::NaoFoiPossivelConsultar).section(QStringLiteral("%1"), 0, 0).trimmed();
    EXPECT_TRUE(semArquivo.contains(aviso)) << semArquivo.toStdString();
    EXPECT_NE(fora.texto.find(aviso.toStdString()), std::string::npos) << fora.texto;
}

// Bad input still makes a sound report: pages with their numbers, a chart, nothing blank.
TEST_F(Relatorio, EdgeCasesGiveSoundReports)
{
    auto umaLeitura = [] {
        COLETA c = ColetaPequena();
        Remove(c, 1, 30);
        return c;
    };
    auto semAlarmes = [] {
        COLETA c = ColetaPequena();
        c.AlarmeSuperior1 = c.AlarmeInferior1 = c.AlarmeSuperior2 = 0;
        return c;
    };
    auto umCanal = [] {
        COLETA c = ColetaPequena();
        c.NumeroCanais = 1, c.CanaisAtivos = 1;
        return c;
    };
    auto lacuna = [] {
        COLETA c = ColetaPequena();
        Remove(c, 10, 18);
        return c;
    };
    auto grande = [] {
        return ColetaAlarmes(
            65536, [](int k) { return 5.0 + 4.0 * std::sin(k / 300.0); },
            [](int k) { return 70.0 + 12.0 * std::sin(k / 170.0); });
    };
    auto vazia = [] {
        COLETA c = ColetaPequena();
        Remove(c, 0, 30);
        return c;
    };
    const struct {
        const char *nome;
        std::function<COLETA()> coleta;
        const char *espera; // a text the report must hold
    } casos[] = {
        {"one reading", umaLeitura, "5,0 ºC"}, {"no alarms", semAlarmes, "Nenhum alarme definido."},
        {"one channel", umCanal, "Temp [ºC]"}, {"a gap", lacuna, "Lacuna"},
        {"65,536 readings", grande, "65536"},  {"no readings", vazia, "Nenhuma leitura no período."}};
    const PastaTemporaria pasta;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string pdf = pasta / "r.pdf";
        const ResultadoRelatorio r = GeraRelatorio(caso.coleta(), QString::fromStdString(pdf));
        ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
        EXPECT_GE(r.Paginas, 1);
        EXPECT_LE(r.Paginas, 2);
        EXPECT_EQ(PaginasPdf(pdf), r.Paginas);
        const QStringList folhas = FolhasPdf(pdf);
        ASSERT_EQ(folhas.size(), r.Paginas);
        for (int n = 0; n < r.Paginas; ++n)
            EXPECT_TRUE(folhas[n].contains(Texto(T22::Pagina).arg(n + 1).arg(r.Paginas))) << n;
        EXPECT_TRUE(folhas.join(QString()).contains(QString::fromUtf8(caso.espera)));
        if (caso.coleta().CanaisAtivos == 1) {
            EXPECT_FALSE(folhas.join(QString()).contains(QStringLiteral("Umid")));
        }
    }
}

// The electronic signatures: each one listed with its meaning, signer and instant, one made on
// other bytes marked so; the lines for ink only while no signature holds for this file; none, or
// an archive that could not be read, said in words.
TEST_F(Relatorio, ElectronicSignaturesAreListedOrTheirAbsenceSaid)
{
    const AssinaturaMostrada aprovada{Texto(T41::Aprovacao),
                                      QString::fromUtf8("Maria Souza"),
                                      QStringLiteral("msouza"),
                                      QString::fromUtf8("02/01/2027 19:35:00 −03:00"),
                                      QStringLiteral("lote 42 liberado"),
                                      true};
    const AssinaturaMostrada antiga{Texto(T41::Revisao),
                                    QString::fromUtf8("João Lima"),
                                    QStringLiteral("jlima"),
                                    QString::fromUtf8("01/01/2027 08:10:00 −03:00"),
                                    {},
                                    false};
    const struct {
        const char *nome;
        std::optional<std::vector<AssinaturaMostrada>> assinaturas;
        QStringList contem, naoContem;
        bool tinta; // the lines to sign on
    } casos[] = {
        {"none", std::vector<AssinaturaMostrada>{}, {Texto(T43::EstaColetaNaoTem)}, {}, true},
        {"valid and not valid",
         std::vector<AssinaturaMostrada>{antiga, aprovada},
         {Texto(T41::Aprovacao), QStringLiteral("Maria Souza (msouza)"),
          QString::fromUtf8("02/01/2027 19:35:00 −03:00"), QStringLiteral("lote 42 liberado"),
          Texto(T41::Revisao), QString::fromUtf8("João Lima (jlima)"), Texto(T41::NaoValidaEsteArquivo)},
         {Texto(T43::EstaColetaNaoTem)},
         false},
        {"only one made on other bytes",
         std::vector<AssinaturaMostrada>{antiga},
         {QString::fromUtf8("João Lima (jlima)"), Texto(T41::NaoValidaEsteArquivo)},
         {},
         true},
        {"archive out of reach",
         std::nullopt,
         {Texto(T43::NaoFoiPossivelConsultar).arg(QStringLiteral("servidor fora do ar"))},
         {Texto(T43::EstaColetaNaoTem)},
         true},
    };
    const PastaTemporaria pasta;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        OpcoesRelatorio opcoes;
        opcoes.Assinaturas = caso.assinaturas;
        opcoes.ErroAssinaturas = QStringLiteral("servidor fora do ar");
        const std::string pdf = pasta / "r.pdf";
        ASSERT_TRUE(GeraRelatorio(ColetaPequena(), QString::fromStdString(pdf), opcoes).Ok);
        QString texto = FolhasPdf(pdf).join(QLatin1Char('\n'));
        texto.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        EXPECT_EQ(texto.contains(Texto(T43::AssinaturasEletronicas)),
                  caso.assinaturas && !caso.assinaturas->empty());
        for (const QString &t : caso.contem)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString &t : caso.naoContem)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        EXPECT_EQ(texto.contains(Texto(T22::Revisado)), caso.tinta);
        EXPECT_EQ(texto.contains(Texto(T22::Aprovado)), caso.tinta);
    }
}

// The chart is drawn as paths (lines, not a picture), and a long series is reduced per column.
TEST_F(Relatorio, ChartIsVectorPaths)
{
    const PastaTemporaria pasta;
    const std::string pdf = pasta / "r.pdf";
    ASSERT_TRUE(GeraRelatorio(ColetaPequena(), QString::fromStdString(pdf)).Ok);
    const std::string svg = pasta / "p.svg";
    Comando("pdftocairo -svg -f 1 -l 1 '" + pdf + "' '" + svg + "'");
    std::string conteudo = PastaTemporaria::Le(svg);
    conteudo.erase(std::remove(conteudo.begin(), conteudo.end(), ' '), conteudo.end());
    ASSERT_FALSE(conteudo.empty());
    EXPECT_EQ(conteudo.find("<image"), std::string::npos);
    size_t caminhos = 0;
    for (size_t at = conteudo.find("<path"); at != std::string::npos; at = conteudo.find("<path", at + 1))
        ++caminhos;
    EXPECT_GT(caminhos, 30u); // grid, ticks, frame, alarm lines and the two channels' lines
    // Both channel colours are stroked: red and blue.
    EXPECT_NE(conteudo.find("rgb(100%,0%,0%)"), std::string::npos);
    EXPECT_NE(conteudo.find("rgb(0%,0%,100%)"), std::string::npos);
}

// The table appendix: the readings of the range in panels, the column header on every page.
TEST_F(Relatorio, TableAppendixRepeatsItsHeader)
{
    const PastaTemporaria pasta;
    const std::string pdf = pasta / "r.pdf";
    OpcoesRelatorio opcoes;
    opcoes.Tabela = true;
    const COLETA c = ColetaAlarmes(
        600, [](int k) { return 5.0 + k % 7; }, [](int k) { return 60.0 + k % 5; });
    const ResultadoRelatorio r = GeraRelatorio(c, QString::fromStdString(pdf), opcoes);
    ASSERT_TRUE(r.Ok);
    const QStringList folhas = FolhasPdf(pdf);
    ASSERT_EQ(folhas.size(), r.Paginas);
    ASSERT_GT(r.Paginas, 3);
    int apendice = 0;
    for (const QString &folha : folhas)
        if (folha.contains(Texto(T8::TabelaAquisicoes)))
            ++apendice;
    EXPECT_GE(apendice, 2);
    const QString todo = folhas.join(QString());
    for (int k : {1, 300, 600})
        EXPECT_TRUE(todo.contains(QString::asprintf("%05d", k))) << k;
    // A range: its readings only.
    opcoes.Faixa = {(*c.Leituras)[100].DataHora, (*c.Leituras)[109].DataHora};
    ASSERT_TRUE(GeraRelatorio(c, QString::fromStdString(pdf), opcoes).Ok);
    const QString faixa = FolhasPdf(pdf).join(QString());
    EXPECT_TRUE(faixa.contains(QStringLiteral("00101")));
    EXPECT_TRUE(faixa.contains(QStringLiteral("00110")));
    EXPECT_FALSE(faixa.contains(QStringLiteral("00111")));
    EXPECT_TRUE(faixa.contains(QStringLiteral(": 10")));
}

// A target that cannot be written: the export's message, the old file as it was, no temporary.
TEST_F(Relatorio, UnwritableTargetsFailCleanly)
{
    const PastaTemporaria pasta;
    PastaTemporaria::Grava(pasta / "arquivo", "x");
    const ResultadoRelatorio semPasta =
        GeraRelatorio(ColetaPequena(), QString::fromStdString(pasta / "arquivo" + "/r.pdf"));
    EXPECT_FALSE(semPasta.Ok);
    EXPECT_TRUE(semPasta.Mensagem.startsWith(Texto(T14::ErroGravacaoArquivo)))
        << semPasta.Mensagem.toStdString();

    const std::string somenteLeitura = pasta / "velho.pdf";
    PastaTemporaria::Grava(somenteLeitura, "antigo");
    std::filesystem::permissions(somenteLeitura, std::filesystem::perms::owner_read);
    const ResultadoRelatorio protegido =
        GeraRelatorio(ColetaPequena(), QString::fromStdString(somenteLeitura));
    EXPECT_FALSE(protegido.Ok);
    EXPECT_TRUE(protegido.Mensagem.contains(Texto(T14::ErroArquivoSomenteLeitura)));
    EXPECT_EQ(PastaTemporaria::Le(somenteLeitura), "antigo");

    size_t arquivos = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(pasta.Caminho()))
        ++arquivos;
    EXPECT_EQ(arquivos, 2u); // no temporary left beside them
}

} // namespace
