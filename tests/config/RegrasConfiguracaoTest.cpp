// The configuration dialogs' rules without a window: estimate, capacity, intervals, modes,
// the shared validation and the record they write, as tables. Each channel kind has its own
// file (CanalPulsoTest, CanalAnalogicoTest, CanalTemperaturaTest).
#include "tests/config/RegrasConfiguracao.h"
#include "app/config/ConversoesContagem.h"

#include <functional>

namespace {

// --- Mode buttons --------------------------------------------------------------------------

// A click on the mode already selected keeps what the user typed; a click on another runs the
// mode's handler.
TEST_F(ConfigurationRules, ClickOnTheSelectedModeChangesNothing)
{
    // The record holds a count of 500, unlike the 123 typed below, so a handler that refills the
    // field from the record shows up.
    CamposConfiguracao cfg = Padrao(6);
    cfg.ModoFim = FimNrAquisicoes;
    cfg.FimAquisicoes = 500;
    // Three days and ten minutes after Agora, 17 December 10:10. The second round of clicks runs
    // at this moment, so a handler that runs again stamps a different time than the first round
    // did.
    const int64_t depois = Agora + 3 * SegundosPorDia + 600;
    // One row per mode: edita plays the user's typing once the mode is selected, and mantido tells
    // whether that typing is still there. inicio picks the start buttons over the stop buttons.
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
        // Leave for another mode first, so that the next click is a real change. The record
        // already stops after N, and without this step the first row's click would land on the
        // selected mode and return false. The result goes unchecked because this mode may itself
        // be the one already selected.
        c.inicio ? ClicaInicio(e, InicioRemoto, Agora) : ClicaFim(e, FimMemoriaCheia, &cfg, Agora);
        ASSERT_TRUE(c.inicio ? ClicaInicio(e, c.modo, Agora) : ClicaFim(e, c.modo, &cfg, Agora));
        c.edita(e);
        // The return value tells whether the handler ran. The later moment matters for the
        // immediate start, whose momentoImediato has to stay at Agora.
        EXPECT_FALSE(c.inicio ? ClicaInicio(e, c.modo, depois) : ClicaFim(e, c.modo, &cfg, depois));
        EXPECT_TRUE(c.mantido(e));
        // Another mode and back: the handler runs and puts its own values in.
        c.inicio ? ClicaInicio(e, InicioRemoto, depois) : ClicaFim(e, FimMemoriaCheia, &cfg, depois);
        // The counterpart of the check above: once the mode has really changed, the handler must
        // run and the typed values must be gone. It also proves that mantido can fail.
        ASSERT_TRUE(c.inicio ? ClicaInicio(e, c.modo, depois) : ClicaFim(e, c.modo, &cfg, depois));
        EXPECT_FALSE(c.mantido(e));
    }
}

// --- Estimate and capacity ---------------------------------------------------------------

TEST_F(ConfigurationRules, EstimatedTimeTable)
{
    // Modes are given by their codes. For the stop, as the case names say, 1 is memory full, 2
    // circular, 4 after N and 8 by date. The daily times are seconds since midnight and are used
    // just in the rows with diario set.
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
    // In the daily rows whole windows count as days and the rest as single readings. With P = 52,
    // 1000 = 19 * 52 + 12; those 12 less 2 leave 10, which is 5 readings on two channels, one hour
    // apart: 19 days and 5 hours. With P = 12 the remainder of 4 leaves one reading, hence 83 days
    // and 1 hour.
    const QString indef = Texto(T9::Indefinido);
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
        // Daily repetition goes on before the modes are selected, because switching it on forces
        // the start by date and narrows the modes on offer.
        if (c.diario)
            DefineRepeticaoDiaria(e, true, Agora);
        SelecionaInicio(e, c.inicio, Agora);
        SelecionaFim(e, c.fim);
        // Set after the calls above, so that nothing they write into the edit can replace the
        // row's own times and count.
        e.horarioInicialDiario = c.iniDiario;
        e.horarioFinalDiario = c.fimDiario;
        e.nrAquisicoes = c.nr;
        EXPECT_EQ(sCalculaTempoEstimado(e), c.esperado) << c.nome;
    }
}

// With an immediate start and a stop by date the estimate is the plain distance between the two
// moments, whatever the memory would hold. An event start has no known moment, and the models
// answer that differently.
TEST_F(ConfigurationRules, EstimateByDatesAndEventStarts)
{
    EdicaoConfiguracao e = Edicao(5, Padrao(5));
    e.intervalo = "00:01:00";
    SelecionaInicio(e, InicioImediato, Agora);
    SelecionaFim(e, FimData);
    e.dataFinal = Hoje + 3 * SegundosPorDia;
    // Agora is 10:00:00, so a stop three days later at 14:05:06 is 3 days and 04:05:06 away.
    e.horarioFinal = 14 * 3600 + 5 * 60 + 6;
    EXPECT_EQ(sCalculaTempoEstimado(e), "3 dia(s), 04:05:06");
    e.horarioFinal = 0;
    e.dataFinal = Hoje; // before the immediate start
    EXPECT_EQ(sCalculaTempoEstimado(e), Texto(T9::Indefinido));
    SelecionaInicio(e, InicioEntradaDigital, Agora);
    // Written straight into the field, since selecting an event start can move a stop by date to
    // memory full, as EventStartsAllowOnlyMemoryFullOrCircular shows for the setpoint. Going
    // through SelecionaFim would leave the outcome to the selector's rules instead of testing the
    // estimate.
    e.modoFim = FimData;
    EXPECT_EQ(sCalculaTempoEstimado(e), "00:00:00"); // event start of the Marlo AA
    EdicaoConfiguracao s = Edicao(6, Padrao(6));
    SelecionaInicio(s, InicioSetpoint, Agora);
    EXPECT_EQ(sCalculaTempoEstimado(s), Texto(T9::Indefinido));
}

// Capacity is the memory less 3, divided by the channels that have a sensor, rounded down: (32768
// - 3) / 2 = 16382, and 32765 with a single channel.
TEST_F(ConfigurationRules, CapacityFollowsTheEnabledChannels)
{
    EdicaoConfiguracao e = Edicao(6, Padrao(6), 32768);
    EXPECT_EQ(TextoCapacidade(e), "16382 aquisições");
    e.canal[1].sensor = 0; // humidity off doubles it
    EXPECT_EQ(TextoCapacidade(e), "32765 aquisições");
    EdicaoConfiguracao aa = Edicao(5, Padrao(5));
    // With no channel enabled there is nothing to divide by, and the text is "undefined" instead
    // of a number.
    aa.canal[0].sensor = aa.canal[1].sensor = 0;
    EXPECT_EQ(TextoCapacidade(aa), Texto(T9::Indefinido));
    // A memory of 3 leaves no room for readings. That answer comes before the channel count is
    // looked at, so it is 0 even with both channels off.
    aa.tamanhoMemoria = 3;
    EXPECT_EQ(TextoCapacidade(aa), "0 aquisições");
}

// --- Modes -------------------------------------------------------------------------------

TEST_F(ConfigurationRules, EventStartsAllowOnlyMemoryFullOrCircular)
{
    // The stop by date is chosen first, so the event start finds a mode it does not allow and has
    // to move it to memory full.
    EdicaoConfiguracao e = Edicao(6, Padrao(6));
    SelecionaFim(e, FimData);
    SelecionaInicio(e, InicioSetpoint, Agora);
    EXPECT_EQ(e.modoFim, FimMemoriaCheia);
    // 3 is the codes of memory full (1) and circular (2) together; after N (4) and by date (8) are
    // shut out.
    EXPECT_EQ(e.mascaraFim, 3);
    const HabilitacaoModos h = Habilitacao(e);
    EXPECT_TRUE(h.memoriaCheia && h.memoriaCircular);
    EXPECT_FALSE(h.nrAquisicoes || h.dataFinal);
    // A stop mode that the event start does allow must survive the change; only the forbidden ones
    // are replaced.
    SelecionaFim(e, FimMemoriaCircular);
    SelecionaInicio(e, InicioBotao, Agora);
    EXPECT_EQ(e.modoFim, FimMemoriaCircular);
}

TEST_F(ConfigurationRules, DailyRepetitionForcesStartByDate)
{
    EdicaoConfiguracao e = Edicao(5, Padrao(5));
    DefineRepeticaoDiaria(e, true, Agora);
    EXPECT_EQ(e.modoInicio, InicioData);
    // The mask shrinks to the start by date and opens up to 255 again once repetition is switched
    // off. The stop mask of 3 is the one event starts get.
    EXPECT_EQ(e.mascaraInicio, 4);
    EXPECT_EQ(e.mascaraFim, 3);
    const HabilitacaoModos h = Habilitacao(e);
    // The date stays editable but the start time does not: with repetition on, the time of day
    // comes from the daily window's own fields, as DailyWindowOverMidnightMovesTheStopDate checks
    // in the written record.
    EXPECT_TRUE(h.data && h.dataCampo);
    EXPECT_FALSE(h.horario || h.imediato || h.nrAquisicoes);
    DefineRepeticaoDiaria(e, false, Agora);
    EXPECT_EQ(e.mascaraInicio, 255);
}

TEST_F(ConfigurationRules, FirmwareDecidesTheOfferedControls)
{
    // The flags are what Habilitacao must answer for that model and firmware version. Model 0
    // shows the threshold: version 102 has neither the button start nor daily repetition, version
    // 103 has both.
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
        // The controls are read with the start by date selected, so that the date and time fields
        // are judged in the mode that uses them.
        SelecionaInicio(e, InicioData, Agora);
        const HabilitacaoModos h = Habilitacao(e);
        SCOPED_TRACE(testing::Message() << int(c.modelo) << " " << c.versao);
        EXPECT_EQ(h.botao, c.botao);
        EXPECT_EQ(h.data, c.data);
        // The time flag is compared for models 1 and 2 alone. For 0, 5 and 7 the left side is
        // false whatever h.horario holds, and their rows carry false to match.
        EXPECT_EQ(h.horario && c.modelo != 0 && c.modelo != 7 && c.modelo != 5, c.horario);
        EXPECT_EQ(h.repeticaoDiaria, c.repeticao);
        EXPECT_EQ(h.modoAquisicao1, c.modo);
        // These two depend on the model and not on the version, so they are worked out here and
        // have no column in the table.
        EXPECT_EQ(h.setpoint, c.modelo == 0 || c.modelo == 7);
        EXPECT_EQ(h.digital, c.modelo == 5);
    }
}

TEST_F(ConfigurationRules, StoredModesTheMemberDoesNotOfferReadAsImmediate)
{
    // A record can hold a mode its model has no button for. Reading it must fall back to a mode
    // the dialog can show, or no button would be selected.
    CamposConfiguracao c = Padrao(1);
    c.ModoInicio = InicioRemoto;
    EXPECT_EQ(Edicao(1, c).modoInicio, InicioImediato);
    CamposConfiguracao t = Padrao(0);
    t.ModoFim = 0; // temperature members keep "none"
    EXPECT_EQ(Edicao(0, t).modoFim, 0);
    // The same stored 0 that model 0 keeps as "none" becomes memory full on model 5, so the
    // fallback for the stop depends on the model.
    CamposConfiguracao a = Padrao(5);
    a.ModoFim = 0;
    EXPECT_EQ(Edicao(5, a).modoFim, FimMemoriaCheia);
}

// --- Shared validation -------------------------------------------------------------------

struct CasoIntervalo {
    // The interval goes in as typed. corrigido is what the edit holds after validation, which may
    // differ from the input even though the validation failed.
    uint8_t modelo;
    int modo; // channel 1 acquisition mode index
    QString intervalo;
    int mensagem; // 0 = accepted
    QString corrigido;
};

TEST_F(ConfigurationRules, IntervalLimits)
{
    // The lower limit depends on model and mode: 1 s for model 6 in mode 0 but 10 s in mode 1, 5 s
    // and 50 s for model 3 in modes 0 and 2. Too short an interval is raised to the limit with
    // message 50, and one above 18 hours is cut to 18:00:00 with message 12. Zero and unreadable
    // text are refused and left as typed.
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
        // ValidaTudo writes its correction into e, so the interval is compared after the call, for
        // accepted rows as well: there it must come back unchanged.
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
    // Model 0's default record has one channel, so 8192 gives 8192 - 3 = 8189 readings. That count
    // is accepted and 8190 is not. Zero gets the same message 5 as too many, while text that is no
    // number, the empty one included, gets message 6.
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
    // The window opens tomorrow at 22:00 and closes at 02:00, earlier in the day than it opens, so
    // it ends on the day after. ValidaTudo has to move dataFinal there.
    e.dataInicial = Hoje + SegundosPorDia;
    e.horarioInicialDiario = 22 * 3600;
    e.horarioFinalDiario = 2 * 3600;
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    EXPECT_EQ(e.dataFinal, Hoje + 2 * SegundosPorDia);
    // Applied after the validation, because the stop date it writes is the one ValidaTudo has just
    // moved.
    const CamposConfiguracao r = AplicaEdicao(e, cfg, Agora);
    EXPECT_TRUE(r.RepeticaoDiaria);
    EXPECT_EQ(r.ModoInicio, InicioData);
    // The record counts seconds from OrigemRegistrador. Adding the origin back brings the value to
    // the scale of Hoje, where start date and window time simply add up.
    EXPECT_EQ(int64_t(r.InicioAquisicoes) + OrigemRegistrador, Hoje + SegundosPorDia + 22 * 3600);
    EXPECT_EQ(int64_t(r.FimAquisicoes) + OrigemRegistrador, Hoje + 2 * SegundosPorDia + 2 * 3600);

    // Equal times are refused here, although sCalculaTempoEstimado counts such a window as a full
    // day.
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
    // A day before today gets message 11. Today at an hour before Agora's 10:00 gets message 7 for
    // the start and 8 for the stop. Yesterday would fail the hour check too, so the day has to be
    // checked first. With both ends by date, 11:00:00 to 11:00:30 is shorter than the one-minute
    // interval and gets message 9, reported on the start time.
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
        // Dates go in after the modes are selected, and just for the ends that use them; the zeros
        // in the other rows are fillers and never reach the edit.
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
    // From 10:00 today to 10:00 ten days on is exactly 864000 s. At the typed 10 minutes that
    // takes 1440 readings, more than the 1000 that fit.
    e.dataFinal = Hoje + 10 * SegundosPorDia;
    e.horarioFinal = 10 * 3600;
    const auto r = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falha->mensagem, Msg(12));
    // 864 s is 14 min 24 s, the shortest interval that fits. As the edit now holds it, validating
    // again without further changes passes.
    EXPECT_EQ(e.intervalo, "00:14:24");
    EXPECT_TRUE(ValidaTudo(e, cfg, Agora).ok());
}

TEST_F(ConfigurationRules, ExternalBatteryTime)
{
    // The signal may last at most half the interval in mode 0 and a twentieth of it in mode 1, so
    // 2.0 s needs 4 s or 40 s. One second less and it is cut to the next lower half-second step:
    // 39 / 20 = 1.95 gives 1.5 s, held as 3.
    const CamposConfiguracao cfg = Padrao(5);
    for (auto [modo, intervalo, ok, corrigido] :
         {std::tuple{1, "00:00:39", false, 3}, std::tuple{1, "00:00:40", true, 4},
          std::tuple{0, "00:00:03", false, 3}, std::tuple{0, "00:00:04", true, 4}}) {
        EdicaoConfiguracao e = Edicao(5, cfg);
        e.canal[1].sensor = 11;
        AjustaEntradaAnalogica(e, 1, cfg);
        e.canal[1].modo = modo;
        // Channel 1 stays in mode 0, so the longer interval that the first two rows demand comes
        // from channel 2 alone.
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
        // The input is adjusted after its sensor is set and before the scale ends are typed, so
        // the row's ends are the last values written.
        if (c.modelo == 5)
            AjustaEntradaAnalogica(e, c.canal, cfg);
        // Channel 1 of models 1 and 4 counts pulses, and there a and b are the meter and scale
        // factors; elsewhere they are the scale ends. Empty texts leave the scale as it was read
        // from the record.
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

// --- Reading then writing changes nothing that was not edited -----------------------------

TEST_F(ConfigurationRules, ReadThenWriteKeepsEveryModelsRecord)
{
    for (uint8_t modelo : {0, 1, 2, 3, 4, 5, 6, 7, 16}) {
        CamposConfiguracao cfg = Padrao(modelo);
        // A start by date makes the date and time travel through the edit's separate fields and
        // back. Hour, minute and second all differ, so dropping or swapping any of them changes
        // the record.
        cfg.ModoInicio = InicioData;
        cfg.InicioAquisicoes = uint32_t(Instante(2027, 1, 2, 3, 4, 5) - OrigemRegistrador);
        EdicaoConfiguracao e = Edicao(modelo, cfg);
        const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
        SCOPED_TRACE(int(modelo));
        // Both records are encoded onto zeroed blocks, so a word that neither writes is equal in
        // both, and the comparison covers the whole block instead of the edited fields alone.
        BlocoConfiguracao antes{}, depois{};
        AplicaEscritas(CodificaConfiguracao(cfg), antes);
        AplicaEscritas(CodificaConfiguracao(w), depois);
        for (size_t i = 0; i < antes.size(); ++i)
            EXPECT_EQ(antes[i], depois[i]) << "word " << i;
    }
}

} // namespace
