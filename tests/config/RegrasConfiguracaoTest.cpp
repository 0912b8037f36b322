// The configuration dialogs' rules without a window: estimate, capacity, intervals, modes,
// validation and the record they write, as tables.
#include "app/config/CanaisConfiguracao.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/config/ConversoesContagem.h"
#include "app/config/EdicaoConfiguracao.h"
#include "app/data/Regional.h"
#include "tools/simulator/Simulador.h"
#include "app/textos/Textos.h"

#include <QDate>

#include <functional>

#include <gtest/gtest.h>

namespace {

int64_t Instante(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return QDate(1899, 12, 30).daysTo(QDate(ano, mes, dia)) * SegundosPorDia + h * 3600 + m * 60 + s;
}

const int64_t Agora = Instante(2026, 12, 14, 10, 0, 0);
const int64_t Hoje = Instante(2026, 12, 14);

CamposConfiguracao Padrao(uint8_t modelo, uint16_t versao = 112)
{
    const auto p = mirelo::sim::Simulador::palavrasPadrao(modelo, versao, 1001);
    BlocoConfiguracao b{};
    std::copy(p.begin(), p.end(), b.begin());
    CamposConfiguracao c;
    DecodificaConfiguracao(b, c);
    return c;
}

Familia FamiliaDe(uint8_t modelo)
{
    return *FamiliaDoModelo(modelo);
}

EdicaoConfiguracao Edicao(uint8_t modelo, const CamposConfiguracao &c, uint32_t memoria = 65536)
{
    return LeEdicao(FamiliaDe(modelo), c, memoria, 1, Agora);
}

class ConfigurationRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfiguracaoRegional r;
        r.separadorDecimal = QLatin1Char('.');
        DefineRegional(r);
        Textos::RestauraPortugues();
    }
};

QString Msg(int numero)
{
    return Texto(14, numero);
}

// --- Mode buttons --------------------------------------------------------------------------

// A click on the mode already selected keeps what the user typed; a click on another runs the
// mode's handler.
TEST_F(ConfigurationRules, ClickOnTheSelectedModeChangesNothing)
{
    CamposConfiguracao cfg = Padrao(6);
    cfg.ModoFim = FimNrAquisicoes;
    cfg.FimAquisicoes = 500;
    const int64_t depois = Agora + 3 * SegundosPorDia + 600;
    struct Caso {
        const char *nome;
        bool inicio;
        int modo;
        std::function<void(EdicaoConfiguracao &)> edita; // the user's typing
        std::function<bool(const EdicaoConfiguracao &)> mantido;
    };
    const Caso casos[] = {
        {"stop after N keeps the typed count", false, FimNrAquisicoes,
         [](EdicaoConfiguracao &e) { e.nrAquisicoes = "123"; },
         [](const EdicaoConfiguracao &e) { return e.nrAquisicoes == "123"; }},
        {"stop by date keeps the typed date and time", false, FimData,
         [](EdicaoConfiguracao &e) {
             e.dataFinal = Hoje + 5 * SegundosPorDia;
             e.horarioFinal = 15 * 3600;
         },
         [](const EdicaoConfiguracao &e) {
             return e.dataFinal == Hoje + 5 * SegundosPorDia && e.horarioFinal == 15 * 3600;
         }},
        {"start by date keeps the typed date and time", true, InicioData,
         [](EdicaoConfiguracao &e) {
             e.dataInicial = Hoje + 2 * SegundosPorDia;
             e.horarioInicial = 8 * 3600;
         },
         [](const EdicaoConfiguracao &e) {
             return e.dataInicial == Hoje + 2 * SegundosPorDia && e.horarioInicial == 8 * 3600;
         }},
        {"immediate start keeps its moment", true, InicioImediato, [](EdicaoConfiguracao &) {},
         [](const EdicaoConfiguracao &e) { return e.momentoImediato == Agora; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EdicaoConfiguracao e = Edicao(6, cfg);
        c.inicio ? ClicaInicio(e, InicioRemoto, Agora) : ClicaFim(e, FimMemoriaCheia, &cfg, Agora);
        ASSERT_TRUE(c.inicio ? ClicaInicio(e, c.modo, Agora) : ClicaFim(e, c.modo, &cfg, Agora));
        c.edita(e);
        EXPECT_FALSE(c.inicio ? ClicaInicio(e, c.modo, depois) : ClicaFim(e, c.modo, &cfg, depois));
        EXPECT_TRUE(c.mantido(e));
        // Another mode and back: the handler runs and puts its own values in.
        c.inicio ? ClicaInicio(e, InicioRemoto, depois) : ClicaFim(e, FimMemoriaCheia, &cfg, depois);
        ASSERT_TRUE(c.inicio ? ClicaInicio(e, c.modo, depois) : ClicaFim(e, c.modo, &cfg, depois));
        EXPECT_FALSE(c.mantido(e));
    }
}

// --- Estimate and capacity ---------------------------------------------------------------

TEST_F(ConfigurationRules, EstimatedTimeTable)
{
    struct Caso {
        const char *nome;
        uint32_t memoria;
        QString intervalo;
        int inicio, fim;
        bool diario;
        int iniDiario, fimDiario;
        QString nr;
        QString esperado;
    };
    const QString indef = Texto(9, 12);
    const Caso casos[] = {
        {"memory of 3 is empty", 3, "00:01:00", 1, 1, false, 0, 0, "0", "00:00:00"},
        // (65536 - 3) div 2 channels = 32766 readings of 60 s.
        {"memory full", 65536, "00:01:00", 1, 1, false, 0, 0, "0", "22 dia(s), 18:06:00"},
        {"circular", 65536, "00:01:00", 1, 2, false, 0, 0, "0", indef},
        {"after N", 65536, "00:00:10", 1, 4, false, 0, 0, "100", "00:16:40"},
        {"after a bad N", 65536, "00:00:10", 1, 4, false, 0, 0, "x", indef},
        {"remote then date", 65536, "00:01:00", 0, 8, false, 0, 0, "0", indef},
        {"bad interval", 65536, "0a:00:00", 1, 1, false, 0, 0, "0", indef},
        // Daily 08:00 to 08:00 counts a full day per window: P = (86400/3600 + 1) * 2 + 2 = 52.
        {"daily full day", 1001, "01:00:00", 8, 1, true, 8 * 3600, 8 * 3600, "0", "19 dia(s), 05:00:00"},
        // 22:00 to 02:00 passes midnight: 4 h window, P = (4 + 1) * 2 + 2 = 12; 1000 = 83 * 12 + 4.
        {"daily over midnight", 1001, "01:00:00", 8, 1, true, 22 * 3600, 2 * 3600, "0",
         "83 dia(s), 01:00:00"},
    };
    for (const Caso &c : casos) {
        EdicaoConfiguracao e = Edicao(6, Padrao(6), c.memoria);
        e.intervalo = c.intervalo;
        if (c.diario)
            DefineRepeticaoDiaria(e, true, Agora);
        SelecionaInicio(e, c.inicio, Agora);
        SelecionaFim(e, c.fim);
        e.horarioInicialDiario = c.iniDiario;
        e.horarioFinalDiario = c.fimDiario;
        e.nrAquisicoes = c.nr;
        EXPECT_EQ(sCalculaTempoEstimado(e), c.esperado) << c.nome;
    }
}

TEST_F(ConfigurationRules, EstimateByDatesAndEventStarts)
{
    EdicaoConfiguracao e = Edicao(5, Padrao(5));
    e.intervalo = "00:01:00";
    SelecionaInicio(e, InicioImediato, Agora);
    SelecionaFim(e, FimData);
    e.dataFinal = Hoje + 3 * SegundosPorDia;
    e.horarioFinal = 14 * 3600 + 5 * 60 + 6;
    EXPECT_EQ(sCalculaTempoEstimado(e), "3 dia(s), 04:05:06");
    e.horarioFinal = 0;
    e.dataFinal = Hoje; // before the immediate start
    EXPECT_EQ(sCalculaTempoEstimado(e), Texto(9, 12));
    SelecionaInicio(e, InicioEntradaDigital, Agora);
    e.modoFim = FimData;
    EXPECT_EQ(sCalculaTempoEstimado(e), "00:00:00"); // event start of the Marlo AA
    EdicaoConfiguracao s = Edicao(6, Padrao(6));
    SelecionaInicio(s, InicioSetpoint, Agora);
    EXPECT_EQ(sCalculaTempoEstimado(s), Texto(9, 12));
}

TEST_F(ConfigurationRules, CapacityFollowsTheEnabledChannels)
{
    EdicaoConfiguracao e = Edicao(6, Padrao(6), 32768);
    EXPECT_EQ(TextoCapacidade(e), "16382 aquisições");
    e.canal[1].sensor = 0; // humidity off doubles it
    EXPECT_EQ(TextoCapacidade(e), "32765 aquisições");
    EdicaoConfiguracao aa = Edicao(5, Padrao(5));
    aa.canal[0].sensor = aa.canal[1].sensor = 0;
    EXPECT_EQ(TextoCapacidade(aa), Texto(9, 12));
    aa.tamanhoMemoria = 3;
    EXPECT_EQ(TextoCapacidade(aa), "0 aquisições");
}

// --- Modes -------------------------------------------------------------------------------

TEST_F(ConfigurationRules, EventStartsAllowOnlyMemoryFullOrCircular)
{
    EdicaoConfiguracao e = Edicao(6, Padrao(6));
    SelecionaFim(e, FimData);
    SelecionaInicio(e, InicioSetpoint, Agora);
    EXPECT_EQ(e.modoFim, FimMemoriaCheia);
    EXPECT_EQ(e.mascaraFim, 3);
    const HabilitacaoModos h = Habilitacao(e);
    EXPECT_TRUE(h.memoriaCheia && h.memoriaCircular);
    EXPECT_FALSE(h.nrAquisicoes || h.dataFinal);
    SelecionaFim(e, FimMemoriaCircular);
    SelecionaInicio(e, InicioBotao, Agora);
    EXPECT_EQ(e.modoFim, FimMemoriaCircular);
}

TEST_F(ConfigurationRules, DailyRepetitionForcesStartByDate)
{
    EdicaoConfiguracao e = Edicao(5, Padrao(5));
    DefineRepeticaoDiaria(e, true, Agora);
    EXPECT_EQ(e.modoInicio, InicioData);
    EXPECT_EQ(e.mascaraInicio, 4);
    EXPECT_EQ(e.mascaraFim, 3);
    const HabilitacaoModos h = Habilitacao(e);
    EXPECT_TRUE(h.data && h.dataCampo);
    EXPECT_FALSE(h.horario || h.imediato || h.nrAquisicoes);
    DefineRepeticaoDiaria(e, false, Agora);
    EXPECT_EQ(e.mascaraInicio, 255);
}

TEST_F(ConfigurationRules, FirmwareDecidesTheOfferedControls)
{
    struct Caso {
        uint8_t modelo;
        uint16_t versao;
        bool botao, data, horario, repeticao, modo;
    };
    const Caso casos[] = {
        {0, 102, false, true, false, false, true},  {0, 103, true, true, false, true, true},
        {7, 101, false, true, false, false, false}, {1, 101, false, false, false, false, true},
        {2, 102, false, true, true, false, true},   {5, 100, true, true, false, true, true},
    };
    for (const Caso &c : casos) {
        CamposConfiguracao cfg = Padrao(c.modelo, c.versao);
        EdicaoConfiguracao e = Edicao(c.modelo, cfg);
        SelecionaInicio(e, InicioData, Agora);
        const HabilitacaoModos h = Habilitacao(e);
        SCOPED_TRACE(testing::Message() << int(c.modelo) << " " << c.versao);
        EXPECT_EQ(h.botao, c.botao);
        EXPECT_EQ(h.data, c.data);
        EXPECT_EQ(h.horario && c.modelo != 0 && c.modelo != 7 && c.modelo != 5, c.horario);
        EXPECT_EQ(h.repeticaoDiaria, c.repeticao);
        EXPECT_EQ(h.modoAquisicao1, c.modo);
        EXPECT_EQ(h.setpoint, c.modelo == 0 || c.modelo == 7);
        EXPECT_EQ(h.digital, c.modelo == 5);
    }
}

TEST_F(ConfigurationRules, StoredModesTheMemberDoesNotOfferReadAsImmediate)
{
    CamposConfiguracao c = Padrao(1);
    c.ModoInicio = InicioRemoto;
    EXPECT_EQ(Edicao(1, c).modoInicio, InicioImediato);
    CamposConfiguracao t = Padrao(0);
    t.ModoFim = 0; // temperature members keep "none"
    EXPECT_EQ(Edicao(0, t).modoFim, 0);
    CamposConfiguracao a = Padrao(5);
    a.ModoFim = 0;
    EXPECT_EQ(Edicao(5, a).modoFim, FimMemoriaCheia);
}

// --- Shared validation -------------------------------------------------------------------

struct CasoIntervalo {
    uint8_t modelo;
    int modo; // channel 1 acquisition mode index
    QString intervalo;
    int mensagem; // 0 = accepted
    QString corrigido;
};

TEST_F(ConfigurationRules, IntervalLimits)
{
    const CasoIntervalo casos[] = {
        {6, 0, "00:00:00", 12, "00:00:00"}, {6, 0, "18:00:01", 12, "18:00:00"},
        {6, 0, "18:00:00", 0, "18:00:00"},  {6, 1, "00:00:09", 50, "00:00:10"},
        {6, 1, "00:00:10", 0, "00:00:10"},  {6, 0, "00:00:01", 0, "00:00:01"},
        {3, 2, "00:00:49", 50, "00:00:50"}, {3, 0, "00:00:04", 50, "00:00:05"},
        {0, 1, "00:00:09", 50, "00:00:10"}, {1, 0, "00:00:01", 0, "00:00:01"},
        {6, 0, "1a:00:00", 13, "1a:00:00"},
    };
    for (const CasoIntervalo &c : casos) {
        const CamposConfiguracao cfg = Padrao(c.modelo);
        EdicaoConfiguracao e = Edicao(c.modelo, cfg);
        e.canal[0].modo = c.modo;
        e.intervalo = c.intervalo;
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(c.intervalo.toStdString() + " model " + std::to_string(c.modelo));
        if (c.mensagem == 0) {
            EXPECT_TRUE(r.ok()) << r.falha->mensagem.toStdString();
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.falha->mensagem, Msg(c.mensagem));
            EXPECT_EQ(r.falha->campo, "medIntervalo");
        }
        EXPECT_EQ(e.intervalo, c.corrigido);
    }
}

TEST_F(ConfigurationRules, NumberOfReadingsWithinCapacity)
{
    const CamposConfiguracao cfg = Padrao(0);
    for (auto [texto, mensagem] : {std::pair{"8189", 0}, std::pair{"8190", 5}, std::pair{"0", 5},
                                   std::pair{"12a", 6}, std::pair{"", 6}}) {
        EdicaoConfiguracao e = Edicao(0, cfg, 8192);
        SelecionaFim(e, FimNrAquisicoes);
        e.nrAquisicoes = texto;
        const auto r = ValidaTudo(e, cfg, Agora);
        EXPECT_EQ(r.ok(), mensagem == 0) << texto;
        if (mensagem) {
            EXPECT_EQ(r.falha->mensagem, Msg(mensagem));
            EXPECT_EQ(r.falha->campo, "medNrAquisicoes");
        }
    }
}

TEST_F(ConfigurationRules, DailyWindowOverMidnightMovesTheStopDate)
{
    const CamposConfiguracao cfg = Padrao(6);
    EdicaoConfiguracao e = Edicao(6, cfg);
    DefineRepeticaoDiaria(e, true, Agora);
    e.dataInicial = Hoje + SegundosPorDia;
    e.horarioInicialDiario = 22 * 3600;
    e.horarioFinalDiario = 2 * 3600;
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    EXPECT_EQ(e.dataFinal, Hoje + 2 * SegundosPorDia);
    const CamposConfiguracao r = AplicaEdicao(e, cfg, Agora);
    EXPECT_TRUE(r.RepeticaoDiaria);
    EXPECT_EQ(r.ModoInicio, InicioData);
    EXPECT_EQ(int64_t(r.InicioAquisicoes) + OrigemRegistrador, Hoje + SegundosPorDia + 22 * 3600);
    EXPECT_EQ(int64_t(r.FimAquisicoes) + OrigemRegistrador, Hoje + 2 * SegundosPorDia + 2 * 3600);

    e.horarioInicialDiario = e.horarioFinalDiario = 8 * 3600;
    auto v = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(v.ok());
    EXPECT_EQ(v.falha->mensagem, Msg(48));
    EXPECT_EQ(v.falha->campo, "dtpHorarioInicialDiario");

    e.horarioFinalDiario = 9 * 3600;
    e.dataInicial = Hoje; // 08:00 today is already past
    v = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(v.ok());
    EXPECT_EQ(v.falha->mensagem, Msg(7));
}

TEST_F(ConfigurationRules, StartAndStopDates)
{
    const CamposConfiguracao cfg = Padrao(5);
    struct Caso {
        int inicio, fim;
        int64_t dataIni;
        int horaIni;
        int64_t dataFim;
        int horaFim;
        int mensagem;
        const char *campo;
    };
    const Caso casos[] = {
        {8, 1, Hoje - SegundosPorDia, 12 * 3600, 0, 0, 11, "dtpDataInicial"},
        {8, 1, Hoje, 9 * 3600, 0, 0, 7, "dtpDataInicial"},
        {8, 1, Hoje, 11 * 3600, 0, 0, 0, ""},
        {1, 8, 0, 0, Hoje - SegundosPorDia, 0, 11, "dtpDataFinal"},
        {1, 8, 0, 0, Hoje, 9 * 3600, 8, "dtpDataFinal"},
        {8, 8, Hoje, 11 * 3600, Hoje, 11 * 3600 + 30, 9, "dtpHorarioInicial"},
        {8, 8, Hoje, 11 * 3600, Hoje, 12 * 3600, 0, ""},
    };
    for (const Caso &c : casos) {
        EdicaoConfiguracao e = Edicao(5, cfg);
        e.intervalo = "00:01:00";
        SelecionaInicio(e, c.inicio, Agora);
        SelecionaFim(e, c.fim);
        if (c.inicio == InicioData) {
            e.dataInicial = c.dataIni;
            e.horarioInicial = c.horaIni;
        }
        if (c.fim == FimData) {
            e.dataFinal = c.dataFim;
            e.horarioFinal = c.horaFim;
        }
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(testing::Message() << c.inicio << "/" << c.fim << " " << c.campo);
        EXPECT_EQ(r.ok(), c.mensagem == 0);
        if (c.mensagem) {
            EXPECT_EQ(r.falha->mensagem, Msg(c.mensagem));
            EXPECT_EQ(r.falha->campo, c.campo);
        }
    }
}

TEST_F(ConfigurationRules, ImmediateStartToADateMustFitTheMemory)
{
    // 10 days with 1000 readings per channel need at least 864 s.
    CamposConfiguracao cfg = Padrao(0);
    EdicaoConfiguracao e = Edicao(0, cfg, 1003);
    e.intervalo = "00:10:00";
    SelecionaInicio(e, InicioImediato, Agora);
    SelecionaFim(e, FimData);
    e.dataFinal = Hoje + 10 * SegundosPorDia;
    e.horarioFinal = 10 * 3600;
    const auto r = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falha->mensagem, Msg(12));
    EXPECT_EQ(e.intervalo, "00:14:24");
    EXPECT_TRUE(ValidaTudo(e, cfg, Agora).ok());
}

TEST_F(ConfigurationRules, ExternalBatteryTime)
{
    const CamposConfiguracao cfg = Padrao(5);
    for (auto [modo, intervalo, ok, corrigido] :
         {std::tuple{1, "00:00:39", false, 3}, std::tuple{1, "00:00:40", true, 4},
          std::tuple{0, "00:00:03", false, 3}, std::tuple{0, "00:00:04", true, 4}}) {
        EdicaoConfiguracao e = Edicao(5, cfg);
        e.canal[1].sensor = 11;
        AjustaEntradaAnalogica(e, 1, cfg);
        e.canal[1].modo = modo;
        e.canal[0].modo = 0;
        e.sinalExterno = 4; // 2.0 s
        e.intervalo = intervalo;
        const auto r = ValidaTudo(e, cfg, Agora);
        EXPECT_EQ(r.ok(), ok) << intervalo << (r.ok() ? "" : r.falha->mensagem.toStdString());
        EXPECT_EQ(e.sinalExterno, corrigido) << intervalo;
        if (!ok)
            EXPECT_EQ(r.falha->campo, "cbbSinalExterno");
    }
}

// --- Temperature limits ------------------------------------------------------------------

struct CasoLimite {
    uint8_t modelo;
    int unidade;
    QString inferior, superior; // empty = box unchecked
    int mensagem;
};

TEST_F(ConfigurationRules, TemperatureLimitRanges)
{
    const CasoLimite casos[] = {
        {6, 0, "-41", "", 17},    {6, 1, "-42", "", 17},  {6, 0, "-40", "", 0},   {6, 0, "", "120.4", 0},
        {6, 0, "", "120.5", 17},  {6, 0, "20", "20", 46}, {3, 0, "-40", "30", 0}, {16, 0, "-40", "120", 0},
        {16, 0, "-40.5", "", 17}, {0, 0, "", "117", 17},  {0, 0, "", "116", 0},   {0, 0, "-50.4", "", 0},
        {7, 0, "-50.6", "", 17},  {7, 1, "", "240", 0},   {6, 0, "abc", "", 16},  {6, 0, "1", "0.5", 46},
    };
    for (const CasoLimite &c : casos) {
        CamposConfiguracao cfg = Padrao(c.modelo);
        // A calibration offset of -1.0 ºC keeps -40 ºC inside the positive count range.
        cfg.OffsetCalibracao1 = -10;
        EdicaoConfiguracao e = Edicao(c.modelo, cfg);
        e.canal[0].unidade = c.unidade;
        e.canal[0].inferior = !c.inferior.isEmpty();
        e.canal[0].valorInferior = c.inferior;
        e.canal[0].superior = !c.superior.isEmpty();
        e.canal[0].valorSuperior = c.superior;
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(testing::Message()
                     << int(c.modelo) << " " << c.inferior.toStdString() << " " << c.superior.toStdString());
        EXPECT_EQ(r.ok(), c.mensagem == 0) << (r.ok() ? "" : r.falha->mensagem.toStdString());
        if (c.mensagem && !r.ok()) {
            EXPECT_EQ(r.falha->mensagem, Msg(c.mensagem));
            EXPECT_EQ(r.falha->pagina, Pagina::Canais);
        }
    }
}

TEST_F(ConfigurationRules, ALimitWhoseCountWouldWrapIsRefused)
{
    // Without a calibration offset -40 ºC is count -34: stored in 14 bits it would read back
    // as about 124 ºC.
    CamposConfiguracao cfg = Padrao(6);
    cfg.OffsetCalibracao1 = 0;
    EdicaoConfiguracao e = Edicao(6, cfg);
    e.canal[0].inferior = true;
    e.canal[0].valorInferior = "-40";
    const auto r = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falha->mensagem, Msg(17));
    EXPECT_EQ(r.falha->campo, "medLimiarInferior1");
}

TEST_F(ConfigurationRules, SetpointStartWritesThresholdsAndNeedsOne)
{
    CamposConfiguracao cfg = Padrao(6);
    cfg.AlarmeInferior1 = cfg.AlarmeSuperior1 = false;
    EdicaoConfiguracao e = Edicao(6, cfg);
    SelecionaInicio(e, InicioSetpoint, Agora);
    auto r = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falha->mensagem, Msg(49));
    EXPECT_EQ(r.falha->campo, "ckbLimiarInferior1");
    e.canal[0].superior = true;
    e.canal[0].valorSuperior = "30.0";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
    EXPECT_TRUE(w.LimiarSuperior1);
    EXPECT_FALSE(w.AlarmeSuperior1 || w.AlarmeInferior1 || w.LimiarInferior1);
    EXPECT_EQ(w.LimiteSuperior1, ConversaoTemperaturaUmidade::wConverteGrausParaContagens(w, 1, 0, 30.0L));
    e.canal[0].inferior = true;
    e.canal[0].valorInferior = "30.0";
    r = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falha->mensagem, Msg(47)); // the setpoint wording
}

TEST_F(ConfigurationRules, LcdLimitsAreSignedEngineeringValues)
{
    CamposConfiguracao cfg = Padrao(16);
    EdicaoConfiguracao e = Edicao(16, cfg);
    e.canal[0].inferior = true;
    e.canal[0].valorInferior = "-5.0";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
    EXPECT_EQ(w.LimiteInferior1, 16334);
    EXPECT_EQ(Edicao(16, w).canal[0].valorInferior, "-5.0");
}

TEST_F(ConfigurationRules, ThermistorKeepsAModeItsListLacks)
{
    CamposConfiguracao cfg = Padrao(0);
    cfg.ModoAquisicaoCanal1 = 1; // "Médio" is not in the list
    EdicaoConfiguracao e = Edicao(0, cfg);
    EXPECT_EQ(e.canal[0].modo, -1);
    EXPECT_EQ(IntervaloMinimo(e), 10);
    e.intervalo = "00:00:10";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    EXPECT_EQ(AplicaEdicao(e, cfg, Agora).ModoAquisicaoCanal1, 1);
    e.canal[0].modo = 2; // "Máximo"
    EXPECT_EQ(AplicaEdicao(e, cfg, Agora).ModoAquisicaoCanal1, 3);
}

// --- Marlo AA channels -------------------------------------------------------------------

TEST_F(ConfigurationRules, MarloAAInputRanges)
{
    const CamposConfiguracao cfg = Padrao(5);
    struct Caso {
        int sensor, unidade;
        QString lo, hi;
    };
    for (const Caso &c :
         {Caso{2, 0, "-90", "1370"}, Caso{2, 1, "-130", "2498"}, Caso{9, 0, "-200.0", "650.0"}}) {
        EdicaoConfiguracao e = Edicao(5, cfg);
        e.canal[0].sensor = c.sensor;
        e.canal[0].unidade = c.unidade;
        AjustaEntradaAnalogica(e, 0, cfg);
        EXPECT_EQ(e.canal[0].escalaInferior, c.lo);
        EXPECT_EQ(e.canal[0].escalaSuperior, c.hi);
    }
}

TEST_F(ConfigurationRules, MarloAAInvertedScaleSwapsTheAlarmSlots)
{
    CamposConfiguracao cfg = Padrao(5);
    EdicaoConfiguracao e = Edicao(5, cfg);
    EdicaoCanal &k = e.canal[0];
    k.sensor = 11; // 4-20mA
    k.escalaInferior = "100";
    k.escalaSuperior = "0";
    k.offset = "0";
    k.inferior = true;
    k.valorInferior = "20";
    k.superior = false;
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
    EXPECT_TRUE(w.AlarmeSuperior1);
    EXPECT_FALSE(w.AlarmeInferior1);
    const EdicaoConfiguracao lida = Edicao(5, w);
    EXPECT_TRUE(lida.canal[0].inferior);
    EXPECT_FALSE(lida.canal[0].superior);
    EXPECT_EQ(lida.canal[0].valorInferior, "20");
}

TEST_F(ConfigurationRules, MarloAAOffsetInFahrenheitIsKeptInCelsius)
{
    CamposConfiguracao cfg = Padrao(5);
    EdicaoConfiguracao e = Edicao(5, cfg);
    e.canal[0].sensor = 1;
    e.canal[0].unidade = 1;
    AjustaEntradaAnalogica(e, 0, cfg);
    e.canal[0].offset = "1.5";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
    EXPECT_EQ(w.OffsetIndicacao1, 8);
    EXPECT_EQ(w.DecimaisOffset1, 1);
    EXPECT_EQ(Edicao(5, w).canal[0].offset, "1.4");
}

TEST_F(ConfigurationRules, MarloAAFieldRanges)
{
    const CamposConfiguracao cfg = Padrao(5);
    struct Caso {
        const char *campo;
        QString valor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"medOffsetInd1", "12.8", "Para 1 casas decimais a faixa de valores válidos vai de -12.8 a 12.7."},
        {"medOffsetInd1", "0.0001", Msg(17)},
        {"medOffsetInd1", "x", Msg(16)},
        {"medEscalaInferior1", "3276.8",
         "Para 1 casas decimais a faixa de valores válidos vai de -3276.8 a 3276.7."},
        {"medAlarmeSuperior1", "101", Msg(17)},
        // 10 V is count 18000: beyond the 14 bits of a limit.
        {"medAlarmeSuperior1", "100", Msg(17)},
        {"medAlarmeSuperior1", "90", ""},
    };
    for (const Caso &c : casos) {
        EdicaoConfiguracao e = Edicao(5, cfg);
        EdicaoCanal &k = e.canal[0];
        k.sensor = 13;
        k.escalaInferior = "0";
        k.escalaSuperior = "100";
        k.offset = "0";
        const QString campo = c.campo;
        if (campo == "medOffsetInd1")
            k.offset = c.valor;
        else if (campo == "medEscalaInferior1")
            k.escalaInferior = c.valor;
        else {
            k.superior = true;
            k.valorSuperior = c.valor;
        }
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(c.valor.toStdString());
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(r.ok());
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.falha->mensagem, c.mensagem);
            EXPECT_EQ(r.falha->campo, campo);
        }
    }
}

TEST_F(ConfigurationRules, TwoChannelMembersNeedOneChannel)
{
    for (uint8_t modelo : {uint8_t(4), uint8_t(5)}) {
        const CamposConfiguracao cfg = Padrao(modelo);
        EdicaoConfiguracao e = Edicao(modelo, cfg);
        e.canal[0].sensor = e.canal[1].sensor = 0;
        const auto r = ValidaTudo(e, cfg, Agora);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.falha->mensagem, Msg(51));
        EXPECT_EQ(r.falha->campo, "cbbSensor1");
    }
}

// --- Pulse channels ----------------------------------------------------------------------

TEST_F(ConfigurationRules, ScaleFactorCalculator)
{
    const CamposConfiguracao cfg = Padrao(1);
    EdicaoConfiguracao e = Edicao(1, cfg);
    e.unidadePulso = 3; // l/min
    e.canal[0].unidadeTexto = "l/min";
    e.intervalo = "00:05:00";
    EXPECT_TRUE(PerguntaFatorEscala(e));
    ASSERT_TRUE(CalculaFatorEscala(e));
    EXPECT_EQ(e.canal[0].fatorEscala, "0.2");
    EXPECT_FALSE(PerguntaFatorEscala(e));
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
    EXPECT_EQ(w.EscalaSuperior1, 2);
    EXPECT_EQ(w.DecimaisCanal1, 1);
    e.unidadePulso = 5; // unit changed after the calculation
    EXPECT_TRUE(PerguntaFatorEscala(e));
}

struct CasoFator {
    QString texto;
    int avisos;
    int mensagem; // 0 = accepted
    QString corrigido;
};

TEST_F(ConfigurationRules, MeterFactorTable)
{
    // Up to 65535 as an integer with its decimals: the word is read unsigned.
    const CasoFator casos[] = {
        {"0.0000001", 1, 17, ""},
        {"70000", 0, 17, ""},
        {"7000.5", 1, 0, "7000"},
        {"40000", 0, 0, "40000"},
        {"70000.5", 1, 17, ""},
        {"2.5", 0, 0, "2.5"},
        {"x", 0, 16, ""},
        {"0", 0, 17, ""},
        {"3276.75", 1, 0, "3276.7"},
        {"65535", 0, 0, "65535"},
        {"65536", 0, 17, ""},
        {"6553.55", 1, 0, "6553.5"},
        {"4.0000", 0, 0, "4.0000"},
        {"0.065535", 0, 0, "0.065535"},
        {"65535.5", 1, 0, "65535"},
    };
    const CamposConfiguracao cfg = Padrao(1);
    for (const CasoFator &c : casos) {
        EdicaoConfiguracao e = Edicao(1, cfg);
        e.canal[0].fatorMedidor = c.texto;
        e.canal[0].inferior = e.canal[0].superior = false;
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(r.avisos.size(), c.avisos);
        EXPECT_EQ(r.ok(), c.mensagem == 0);
        if (c.mensagem) {
            EXPECT_EQ(r.falha->mensagem, Msg(c.mensagem));
            EXPECT_EQ(r.falha->campo, "cbbFatorMedidor");
        } else {
            EXPECT_EQ(e.canal[0].fatorMedidor, c.corrigido);
        }
    }
}

// A meter factor above 32767 as an integer is written as the word's bits and read back as
// the same text and the same alarm values.
TEST_F(ConfigurationRules, MeterFactorAboveTheSignedRangeRoundTrips)
{
    for (uint8_t modelo : {uint8_t(1), uint8_t(4)}) {
        SCOPED_TRACE(int(modelo));
        const CamposConfiguracao cfg = Padrao(modelo);
        EdicaoConfiguracao e = Edicao(modelo, cfg);
        e.canal[0].sensor = 1;
        e.canal[0].fatorMedidor = "4.0000";
        e.canal[0].fatorEscala = "0.5";
        e.fatorEscalaAnterior = "0.5";
        e.canal[0].inferior = false;
        e.canal[0].superior = true;
        e.canal[0].valorSuperior = "20"; // 10 pulses of 2
        ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
        const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
        EXPECT_EQ(uint16_t(w.EscalaInferior1), 40000);
        EXPECT_EQ(w.FatorPulso, 4);
        EXPECT_EQ(w.LimiteSuperior1, 10);
        EXPECT_DOUBLE_EQ(FatorMedidorRegistro(w), 4.0);
        const EdicaoConfiguracao lida = Edicao(modelo, w);
        EXPECT_EQ(lida.canal[0].fatorMedidor, "4.0000");
        EXPECT_EQ(lida.canal[0].valorSuperior, "20.0000");
    }
}

struct CasoAlarme {
    QString alarme;
    int avisos;
    int mensagem;
    QString corrigido;
    uint16_t limite;
};

TEST_F(ConfigurationRules, PulseAlarmsAreWholePulses)
{
    const CasoAlarme casos[] = {
        {"1.35", 1, 0, "1.4", 7}, // rounded up: shown as the value that will be kept
        {"1.25", 1, 0, "1.2", 6}, {"1.2", 0, 0, "1.2", 6}, {"3276.8", 0, 17, "", 0},
        {"-0.2", 0, 17, "", 0},   {"", 0, 16, "", 0},
    };
    const CamposConfiguracao cfg = Padrao(1);
    for (const CasoAlarme &c : casos) {
        EdicaoConfiguracao e = Edicao(1, cfg);
        e.canal[0].fatorMedidor = "1";
        e.canal[0].fatorEscala = "0.2";
        e.canal[0].inferior = true;
        e.canal[0].valorInferior = c.alarme;
        e.canal[0].superior = false;
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(c.alarme.toStdString());
        EXPECT_EQ(r.avisos.size(), c.avisos);
        ASSERT_EQ(r.ok(), c.mensagem == 0);
        if (c.mensagem) {
            EXPECT_EQ(r.falha->mensagem, Msg(c.mensagem));
            continue;
        }
        EXPECT_EQ(e.canal[0].valorInferior, c.corrigido);
        EXPECT_EQ(AplicaEdicao(e, cfg, Agora).LimiteInferior1, c.limite);
    }
}

TEST_F(ConfigurationRules, UncheckedPulseAlarmWithoutAValueKeepsTheStoredLimit)
{
    CamposConfiguracao cfg = Padrao(2);
    cfg.LimiteSuperior1 = 123;
    EdicaoConfiguracao e = Edicao(2, cfg);
    e.canal[0].superior = false;
    e.canal[0].valorSuperior = "";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
    EXPECT_EQ(w.LimiteSuperior1, 123);
    EXPECT_FALSE(w.AlarmeSuperior1);
}

// The previous scale-factor text moves only when a change rescaled the alarms: texts typed on
// the way ("0", "0.", "", "-") leave it, so the alarms keep their pulse counts.
TEST_F(ConfigurationRules, ScaleFactorEditsRescaleTheAlarmsFromThePreviousText)
{
    struct Caso {
        const char *nome;
        QStringList teclas; // the field's text after each key
        QString fator, alarme;
        uint16_t pulsos; // the limit written
    };
    const Caso casos[] = {
        {"0.2 to 0.4 through 0.", {"0.", "0.4"}, "0.4", "2.4", 6},
        {"cleared then typed", {"", "0", "0.", "0.5"}, "0.5", "3.0", 6},
        {"a minus sign on the way", {"-", "0.4"}, "0.4", "2.4", 6},
        {"two changes in a row", {"0.4", "0.8"}, "0.8", "4.8", 6},
        {"back to the same text", {"0.", "0.2"}, "0.2", "1.2", 6},
        {"a text that is no number", {"abc"}, "", "1.2", 6},
    };
    CamposConfiguracao cfg = Padrao(4);
    cfg.EscalaInferior1 = 1; // M = 1
    cfg.FatorPulso = 0;
    cfg.EscalaSuperior1 = 2; // S = 0.2
    cfg.DecimaisCanal1 = 1;
    cfg.AlarmeInferior1 = true;
    cfg.LimiteInferior1 = 6; // 1.2
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EdicaoConfiguracao e = Edicao(4, cfg);
        ASSERT_EQ(e.canal[0].fatorEscala, "0.2");
        ASSERT_EQ(e.canal[0].valorInferior, "1.2");
        for (const QString &t : c.teclas)
            AlteraFatorEscala(e, t);
        EXPECT_EQ(e.canal[0].fatorEscala, c.fator);
        EXPECT_EQ(e.canal[0].valorInferior, c.alarme);
        if (c.fator.isEmpty())
            continue;
        ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
        EXPECT_EQ(AplicaEdicao(e, cfg, Agora).LimiteInferior1, c.pulsos);
    }
}

TEST_F(ConfigurationRules, ReducedScaleFactorKeepsTheAlarmPulses)
{
    CamposConfiguracao cfg = Padrao(4);
    EdicaoConfiguracao e = Edicao(4, cfg);
    e.canal[0].fatorMedidor = "1";
    AlteraFatorEscala(e, "3276.75"); // 327675 does not fit: validation keeps 3276.7
    e.canal[0].inferior = true;
    e.canal[0].valorInferior = "6553.50"; // 2 pulses
    const auto r = ValidaTudo(e, cfg, Agora);
    ASSERT_TRUE(r.ok()) << r.falha->mensagem.toStdString();
    EXPECT_EQ(e.canal[0].fatorEscala, "3276.7");
    EXPECT_EQ(e.canal[0].valorInferior, "6553.4");
    EXPECT_EQ(AplicaEdicao(e, cfg, Agora).LimiteInferior1, 2);
    EXPECT_TRUE(r.avisos.size() == 1) << r.avisos.join('|').toStdString(); // no truncation message
}

// Decimals the alarm fields' key filter lets in: the channel's, or max(ds, dm) on pulses.
TEST_F(ConfigurationRules, AlarmFieldDecimalsFollowTheChannel)
{
    struct Caso {
        const char *nome;
        uint8_t modelo;
        int canal, sensor;
        QString a, b; // scale ends, or meter and scale factors
        int casas;
    };
    const Caso casos[] = {
        {"Marlo AA linear, decimals of the longer scale end", 5, 0, 11, "0.00", "100.0", 2},
        {"Marlo AA thermocouple", 5, 1, 2, "", "", 0},
        {"Marlo AA Pt 100", 5, 0, 9, "", "", 1},
        {"pulses, scale factor decides", 1, 0, 0, "1", "0.25", 2},
        {"pulses, meter factor decides", 4, 0, 1, "0.001", "0.2", 3},
        {"Marlo DA channel 2", 4, 1, 1, "0", "10.5", 1},
        {"temperature limits", 6, 0, 1, "", "", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const CamposConfiguracao cfg = Padrao(c.modelo);
        EdicaoConfiguracao e = Edicao(c.modelo, cfg);
        EdicaoCanal &k = e.canal[c.canal];
        k.sensor = c.sensor;
        if (c.modelo == 5)
            AjustaEntradaAnalogica(e, c.canal, cfg);
        const bool pulso = (c.modelo == 1 || c.modelo == 4) && c.canal == 0;
        if (pulso) {
            k.fatorMedidor = c.a;
            k.fatorEscala = c.b;
        } else if (!c.a.isEmpty()) {
            k.escalaInferior = c.a;
            k.escalaSuperior = c.b;
        }
        EXPECT_EQ(CasasAlarme(e, c.canal), c.casas);
    }
}

// Editing a scale end rewrites the alarm texts with the channel's decimals and clears one that
// no longer converts; a scale text that is no number is cleared, one on its way is kept.
TEST_F(ConfigurationRules, ScaleEndEditsReformatTheAlarms)
{
    struct Caso {
        const char *nome;
        bool inferior;
        QString escala;
        QString alarmeAntes;
        QString escalaDepois, alarmeDepois;
    };
    const Caso casos[] = {
        {"more decimals", true, "0.000", "12.5", "0.000", "12.500"},
        {"fewer decimals", false, "100", "12.4", "100", "12"},
        {"an alarm that is no number", true, "0.0", "1.2.3", "0.0", ""},
        {"a minus sign on the way", true, "-", "12.5", "-", "12.5"},
        {"a scale that is no number", false, "1e3", "12.5", "", "12.5"},
    };
    const CamposConfiguracao cfg = Padrao(5);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EdicaoConfiguracao e = Edicao(5, cfg);
        EdicaoCanal &k = e.canal[0];
        k.sensor = 11;
        k.escalaInferior = "0";
        k.escalaSuperior = "100.0";
        k.inferior = true;
        k.valorInferior = c.alarmeAntes;
        AlteraEscala(e, 0, c.inferior, c.escala);
        EXPECT_EQ(c.inferior ? k.escalaInferior : k.escalaSuperior, c.escalaDepois);
        EXPECT_EQ(k.valorInferior, c.alarmeDepois);
    }
}

// --- Reading then writing changes nothing that was not edited -----------------------------

TEST_F(ConfigurationRules, ReadThenWriteKeepsEveryModelsRecord)
{
    for (uint8_t modelo : {0, 1, 2, 3, 4, 5, 6, 7, 16}) {
        CamposConfiguracao cfg = Padrao(modelo);
        cfg.ModoInicio = InicioData;
        cfg.InicioAquisicoes = uint32_t(Instante(2027, 1, 2, 3, 4, 5) - OrigemRegistrador);
        EdicaoConfiguracao e = Edicao(modelo, cfg);
        const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
        SCOPED_TRACE(int(modelo));
        BlocoConfiguracao antes{}, depois{};
        AplicaEscritas(CodificaConfiguracao(cfg), antes);
        AplicaEscritas(CodificaConfiguracao(w), depois);
        for (size_t i = 0; i < antes.size(); ++i)
            EXPECT_EQ(antes[i], depois[i]) << "word " << i;
    }
}

} // namespace
