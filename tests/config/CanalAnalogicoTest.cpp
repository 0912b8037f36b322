// The analog channels' rules: input ranges, an inverted scale, the offset in Fahrenheit, the
// fields' ranges, one channel on at least, and the scale edits that reformat the alarms.
#include "tests/config/RegrasConfiguracao.h"
#include "app/config/ConversoesContagem.h"

namespace {

// --- Marlo AA channels -------------------------------------------------------------------

TEST_F(ConfigurationRules, MarloAAInputRanges)
{
    const CamposConfiguracao cfg = Padrao(5);
    struct Caso {
        int sensor, unidade;
        QString lo, hi;
    };
    // The second row is the first one in Fahrenheit: -90 x 1.8 + 32 = -130 and 1370 x 1.8 + 32 =
    // 2498. The third also fixes the number of decimals, since the texts are compared and "-200"
    // would not match "-200.0".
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

// On a scale of 100 down to 0 the count rises while the shown value falls, so "below 20" in the
// dialog is "above a count" in the record: the lower alarm is written to the upper slot and comes
// back as the lower one when the record is read.
TEST_F(ConfigurationRules, MarloAAInvertedScaleSwapsTheAlarmSlots)
{
    CamposConfiguracao cfg = Padrao(5);
    EdicaoConfiguracao e = Edicao(5, cfg);
    EdicaoCanal &k = e.canal[0];
    k.sensor = 11; // 4-20mA
    k.escalaInferior = "100";
    k.escalaSuperior = "0";
    k.offset = "0";
    // Only one alarm is on: with both on, the two flags would look the same swapped or not.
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

// 1.5 degrees Fahrenheit of offset is 1.5 / 1.8 = 0.83 Celsius, kept as 8 with one decimal. Read
// back, 0.8 x 1.8 = 1.44 shows as "1.4", so the text does not return exactly as typed.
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
        // Chooses the field that receives the value and is also the field the failure must name.
        const char *campo;
        QString valor;
        QString mensagem;
    };
    // An empty message means the value is accepted. With one decimal, 12.8 becomes 128, one past a
    // signed byte, and 3276.8 becomes 32768, one past a signed 16-bit word. An alarm of 101 lies
    // outside the 0 to 100 scale; 90 is count 0.9 x 18000 = 16200, within the 16383 that 14 bits
    // hold.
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
        // These values pass on their own, as the row with 90 shows, so a failure comes from the
        // one field changed below.
        k.sensor = 13;
        k.escalaInferior = "0";
        k.escalaSuperior = "100";
        k.offset = "0";
        // As a QString the comparisons below go by text; two char pointers would be compared by
        // address.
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
            // Stops here when nothing failed, because falha is dereferenced next.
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
        // Sensor 0 turns a channel off. With both off the failure is still reported on the first
        // channel's field.
        e.canal[0].sensor = e.canal[1].sensor = 0;
        const auto r = ValidaTudo(e, cfg, Agora);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.falha->mensagem, Msg(51));
        EXPECT_EQ(r.falha->campo, "cbbSensor1");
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
    // The channel shows as many decimals as its more detailed scale end: "0.000" beside "100.0"
    // gives three, so 12.5 becomes 12.500, while "0" beside "100" gives none and 12.4 becomes 12.
    // In the last two rows the scale text is not a number yet, or not at all, and the alarm stays
    // as typed.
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
        // The one decimal here is what the "fewer decimals" row takes away.
        k.escalaSuperior = "100.0";
        k.inferior = true;
        k.valorInferior = c.alarmeAntes;
        AlteraEscala(e, 0, c.inferior, c.escala);
        EXPECT_EQ(c.inferior ? k.escalaInferior : k.escalaSuperior, c.escalaDepois);
        EXPECT_EQ(k.valorInferior, c.alarmeDepois);
    }
}

} // namespace
