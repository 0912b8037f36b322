// The temperature channel's rules: the limit ranges of each member and unit, a limit whose count
// would wrap, thresholds for a setpoint start, the LCD member's signed values, the thermistor's modes.
#include "tests/config/RegrasConfiguracao.h"
#include "app/config/ConversoesContagem.h"

namespace {

// --- Temperature limits ------------------------------------------------------------------

struct CasoLimite {
    // With unidade, this picks the range that applies: the same text can pass for one model or
    // unit and fail for another.
    uint8_t modelo;
    int unidade;
    QString inferior, superior; // empty = box unchecked
    // Zero means the limits are accepted; any other value is the number handed to Msg for the
    // expected text.
    int mensagem;
};

TEST_F(ConfigurationRules, TemperatureLimitRanges)
{
    // Equal limits count as crossed, so 20 and 20 give 46 just as 1 and 0.5 do. Model 6's upper
    // edge lies between 120.4 and 120.5, so a plain comparison with 120 would fail this table. In
    // unit 1 the texts are ºF: -42 ºF is about -41.1 ºC and is refused.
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
        // An unchecked side keeps its empty text, which must not raise the error that "abc" gives.
        e.canal[0].inferior = !c.inferior.isEmpty();
        e.canal[0].valorInferior = c.inferior;
        e.canal[0].superior = !c.superior.isEmpty();
        e.canal[0].valorSuperior = c.superior;
        const auto r = ValidaTudo(e, cfg, Agora);
        SCOPED_TRACE(testing::Message()
                     << int(c.modelo) << " " << c.inferior.toStdString() << " " << c.superior.toStdString());
        // The text after << is built when the expectation fails, and r may be ok at that point, so
        // falha is read only on the other branch.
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
    // The count is 100 × -40 + 3966 = -34; masked to 14 bits that is 16350, and (16350 - 3966) /
    // 100 = 123.84 ºC. The offset of -1.0 ºC in the range test makes the same limit 66.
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
    // No limit is checked yet, so a setpoint start has no threshold to wait for and must be
    // refused.
    auto r = ValidaTudo(e, cfg, Agora);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falha->mensagem, Msg(49));
    EXPECT_EQ(r.falha->campo, "ckbLimiarInferior1");
    e.canal[0].superior = true;
    e.canal[0].valorSuperior = "30.0";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    // Under a setpoint start the checked box is saved as LimiarSuperior1 and the alarm flags stay
    // off, while the value still goes to LimiteSuperior1.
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
    // With one decimal -5.0 becomes -50, and its 14-bit two's complement is 16384 - 50 = 16334.
    // The line below proves that the sign survives the way back.
    EXPECT_EQ(w.LimiteInferior1, 16334);
    EXPECT_EQ(Edicao(16, w).canal[0].valorInferior, "-5.0");
}

TEST_F(ConfigurationRules, ThermistorKeepsAModeItsListLacks)
{
    CamposConfiguracao cfg = Padrao(0);
    cfg.ModoAquisicaoCanal1 = 1; // "Médio" is not in the list
    EdicaoConfiguracao e = Edicao(0, cfg);
    // -1 marks a stored code that has no list entry. Saving must then leave the code as it was, or
    // opening and saving would change the mode unasked.
    EXPECT_EQ(e.canal[0].modo, -1);
    EXPECT_EQ(IntervaloMinimo(e), 10);
    e.intervalo = "00:00:10";
    ASSERT_TRUE(ValidaTudo(e, cfg, Agora).ok());
    EXPECT_EQ(AplicaEdicao(e, cfg, Agora).ModoAquisicaoCanal1, 1);
    e.canal[0].modo = 2; // "Máximo"
    // The list position is not the stored code: the list skips code 1, so position 2 is saved as
    // 3.
    EXPECT_EQ(AplicaEdicao(e, cfg, Agora).ModoAquisicaoCanal1, 3);
}

} // namespace
