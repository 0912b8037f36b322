// The pulse channel's rules: the scale factor calculator, the meter and scale factors as the
// record holds them, alarms in whole pulses, and the factor edits that rescale the alarms.
#include "tests/config/RegrasConfiguracao.h"
#include "app/config/ConversoesContagem.h"

namespace {

// --- Pulse channels ----------------------------------------------------------------------

TEST_F(ConfigurationRules, ScaleFactorCalculator)
{
    // One litre per minute over a five-minute interval gives 1 / 5 = 0.2, which the record holds
    // as 2 with one decimal. The question about the factor is due until the calculation is done,
    // and again once the unit no longer matches it.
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
    // Warnings are counted apart from the outcome: 70000.5 warns about its lost decimal and is
    // then refused.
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
        // Validation rewrites the texts it corrects, so each row starts from a fresh edit.
        EdicaoConfiguracao e = Edicao(1, cfg);
        e.canal[0].fatorMedidor = c.texto;
        // With the alarms off, only the factor can decide the result.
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
        // Four decimals make this 40000, which as a signed 16-bit word reads -25536.
        e.canal[0].fatorMedidor = "4.0000";
        e.canal[0].fatorEscala = "0.5";
        // Alarms are rescaled from this previous text, so it matches the current factor and the 20
        // below stays 20.
        e.fatorEscalaAnterior = "0.5";
        e.canal[0].inferior = false;
        e.canal[0].superior = true;
        // A pulse is worth 4.0 x 0.5 = 2, hence a limit of 10.
        e.canal[0].valorSuperior = "20"; // 10 pulses of 2
        ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
        const CamposConfiguracao w = AplicaEdicao(e, cfg, Agora);
        // The cast compares the word's bits, whatever sign the field gives them.
        EXPECT_EQ(uint16_t(w.EscalaInferior1), 40000);
        EXPECT_EQ(w.FatorPulso, 4);
        EXPECT_EQ(w.LimiteSuperior1, 10);
        EXPECT_DOUBLE_EQ(FatorMedidorRegistro(w), 4.0);
        const EdicaoConfiguracao lida = Edicao(modelo, w);
        EXPECT_EQ(lida.canal[0].fatorMedidor, "4.0000");
        // The alarm shows the decimals of the more detailed factor, here the meter factor's four.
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
        // An assertion, because the lines below either dereference falha or apply an edit that
        // must have been accepted.
        ASSERT_EQ(r.ok(), c.mensagem == 0);
        if (c.mensagem) {
            EXPECT_EQ(r.falha->mensagem, Msg(c.mensagem));
            continue;
        }
        // Validation has already put the corrected text in the edit, so what the user sees and the
        // limit written next agree.
        EXPECT_EQ(e.canal[0].valorInferior, c.corrigido);
        EXPECT_EQ(AplicaEdicao(e, cfg, Agora).LimiteInferior1, c.limite);
    }
}

TEST_F(ConfigurationRules, UncheckedPulseAlarmWithoutAValueKeepsTheStoredLimit)
{
    CamposConfiguracao cfg = Padrao(2);
    // A value of its own shows that the limit came from the stored record and not from a default
    // or a zero.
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
    // The alarm stands for 6 pulses throughout, so its text is 6 times the factor: 2.4 at 0.4, 3.0
    // at 0.5, 4.8 at 0.8. In "two changes in a row" the second step must start from 0.4, not 0.2,
    // or 2.4 would become 9.6.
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
        // The expected texts hold only from this start, 6 pulses x 0.2 = 1.2, so the row stops if
        // the record reads otherwise.
        ASSERT_EQ(e.canal[0].fatorEscala, "0.2");
        ASSERT_EQ(e.canal[0].valorInferior, "1.2");
        // The edits run in order on the same object, since each relies on the previous text the
        // one before it left.
        for (const QString &t : c.teclas)
            AlteraFatorEscala(e, t);
        EXPECT_EQ(e.canal[0].fatorEscala, c.fator);
        EXPECT_EQ(e.canal[0].valorInferior, c.alarme);
        // A cleared factor leaves nothing to write, so that row checks only the texts.
        if (c.fator.isEmpty())
            continue;
        ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
        EXPECT_EQ(AplicaEdicao(e, cfg, Agora).LimiteInferior1, c.pulsos);
    }
}

TEST_F(ConfigurationRules, ReducedScaleFactorKeepsTheAlarmPulses)
{
    // The alarm is typed for a factor of 3276.75, as 2 x 3276.75 = 6553.50. When validation cuts
    // the factor to 3276.7 it must rescale the alarm too, to 2 x 3276.7 = 6553.4. Left alone,
    // 6553.50 would be slightly more than 2 pulses and bring a second warning.
    CamposConfiguracao cfg = Padrao(4);
    EdicaoConfiguracao e = Edicao(4, cfg);
    e.canal[0].fatorMedidor = "1";
    // The factor is edited before the alarm is typed, so this edit does not rescale the 6553.50
    // below.
    AlteraFatorEscala(e, "3276.75"); // 327675 does not fit: validation keeps 3276.7
    e.canal[0].inferior = true;
    e.canal[0].valorInferior = "6553.50"; // 2 pulses
    const auto r = ValidaTudo(e, cfg, Agora);
    // The message is built only when the assertion fails, which is when falha holds a failure.
    ASSERT_TRUE(r.ok()) << r.falha->mensagem.toStdString();
    EXPECT_EQ(e.canal[0].fatorEscala, "3276.7");
    EXPECT_EQ(e.canal[0].valorInferior, "6553.4");
    EXPECT_EQ(AplicaEdicao(e, cfg, Agora).LimiteInferior1, 2);
    EXPECT_TRUE(r.avisos.size() == 1) << r.avisos.join('|').toStdString(); // no truncation message
}

} // namespace
