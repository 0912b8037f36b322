// Decoding and encoding of the configuration block, per model.
#include "app/logger/CodificacaoConfiguracao.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const uint8_t kModelos[] = {0, 1, 2, 3, 4, 5, 6, 7, 16};

// The model takes the top six bits and the version the low ten, so the version must stay below
// 1024. Model 16 with version 110 gives 16384 + 110 = 16494.
uint16_t Palavra1(uint8_t modelo, uint16_t versao)
{
    return uint16_t(modelo << 10 | versao);
}

// A zeroed block in which only the model word and the interval in word 6 are set. Tests then
// change the words they care about, and the rest decodes from zeros.
BlocoConfiguracao BlocoDoModelo(uint8_t modelo, uint16_t versao = 110)
{
    BlocoConfiguracao b{};
    b[1] = Palavra1(modelo, versao);
    b[6] = 60;
    return b;
}

// Decodes into a fresh record, so nothing from an earlier decoding can show up in the result.
CamposConfiguracao Decodifica(const BlocoConfiguracao &b)
{
    CamposConfiguracao c;
    DecodificaConfiguracao(b, c);
    return c;
}

// Decoded texts keep their full width and std::string equality counts NULs, so expected texts need
// the same padding: "T1" at width 8 is two letters and six NULs. A longer text is cut.
std::string Preenchido(std::string s, size_t n)
{
    s.resize(n, '\0');
    return s;
}

TEST(Reads, BlocksReadDependOnTheModel)
{
    // Packs each block into one number, start times 100 plus length: 3211 is 11 words from word
    // 32. This stays unambiguous while lengths are below 100.
    auto inicios = [](uint8_t modelo) {
        std::vector<int> r;
        for (auto t : TrechosLeitura(modelo))
            r.push_back(t.Inicio * 100 + t.Palavras);
        return r;
    };
    for (uint8_t m : {0, 1, 2, 7, 9, 17})
        EXPECT_EQ(inicios(m), (std::vector<int>{16, 1616})) << int(m);
    for (uint8_t m : {3, 4, 6, 16})
        EXPECT_EQ(inicios(m), (std::vector<int>{16, 1616, 3211, 4315})) << int(m);
    // Model 5 reads six more words from 58, which completes the 64 of the block: 16 + 16 + 11 + 15
    // + 6.
    EXPECT_EQ(inicios(5), (std::vector<int>{16, 1616, 3211, 4315, 5806}));
}

TEST(Decoding, DigitalInputStartModeRoundTrip)
{
    auto b = BlocoDoModelo(ModeloMarloRHT);
    b[10] = 0x0212;
    const auto c = Decodifica(b);
    // Start mode 18 does not fit in the low nibble: it is stored as 2 there with bit 9 set. The
    // next nibble, 1, is the end mode, and bit 8 is clear, so there is no daily repeat.
    EXPECT_EQ(c.ModoInicio, 18);
    EXPECT_EQ(c.ModoFim, 1);
    EXPECT_FALSE(c.RepeticaoDiaria);
    auto escrito = b;
    // Cleared first, so the value found afterwards can only come from the encoder and not from the
    // copied block.
    escrito[10] = 0;
    AplicaEscritas(CodificaConfiguracao(c), escrito);
    EXPECT_EQ(escrito[10], 0x0212);
}

// One row of the table: the word at index palavra is replaced by valor in an otherwise plain block
// of that model and version, and confere checks the fields that depend on it.
struct CasoCampo {
    const char *nome;
    uint8_t modelo;
    uint16_t versao;
    size_t palavra;
    uint16_t valor;
    std::function<void(const CamposConfiguracao &)> confere;
};

// GoogleTest finds this overload by argument type and prints the case name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const CasoCampo &c, std::ostream *os)
{
    *os << c.nome;
}

class FieldsOutOfRange : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(FieldsOutOfRange, Decodes)
{
    const auto &k = GetParam();
    auto b = BlocoDoModelo(k.modelo, k.versao);
    // Written after the defaults, so a case on word 6 replaces the interval of 60.
    b[k.palavra] = k.valor;
    k.confere(Decodifica(b));
}

// Each row feeds one raw word through the decoder. The three repeat rows share the value 0x0118,
// whose bit 8 asks for daily repetition: model 0 ignores it at version 102 and honours it at 103,
// while model 7 honours it even at version 100.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldsOutOfRange,
    ::testing::Values(
        CasoCampo{"Interval0", 0, 110, 6, 0, [](auto& c) { EXPECT_EQ(c.Intervalo, 60); }},
        CasoCampo{"Interval65000", 0, 110, 6, 65000, [](auto& c) { EXPECT_EQ(c.Intervalo, 64800); }},
        CasoCampo{"Interval64800", 0, 110, 6, 64800, [](auto& c) { EXPECT_EQ(c.Intervalo, 64800); }},
        CasoCampo{"ErasedMemory", 4, 110, 0, 0xFFFF,
                  [](auto& c) {
                    // Both six-bit sensor fields read 63, above the highest code 13, and fall back
                    // to 0. The low four bits have no such limit and stay 15.
                    EXPECT_EQ(c.SensorCanal1, 0);
                    EXPECT_EQ(c.SensorCanal2, 0);
                    EXPECT_EQ(c.ReservadoPalavra0, 15);
                  }},
        CasoCampo{"Sensors", 4, 110, 0, 13 << 10 | 13 << 4 | 5,
                  [](auto& c) {
                    // Word 0 holds channel 1's sensor from bit 10, channel 2's from bit 4 and four
                    // more bits below. Code 13 is the highest one accepted; 14 already becomes 0
                    // in the next rows.
                    EXPECT_EQ(c.SensorCanal1, 13);
                    EXPECT_EQ(c.SensorCanal2, 13);
                    EXPECT_EQ(c.ReservadoPalavra0, 5);
                  }},
        CasoCampo{"Sensor2Above13", 4, 110, 0, 3 << 10 | 14 << 4,
                  [](auto& c) {
                    EXPECT_EQ(c.SensorCanal1, 3);
                    EXPECT_EQ(c.SensorCanal2, 0);
                  }},
        CasoCampo{"Sensor1Byte56", 4, 110, 0, 56 << 8,
                  [](auto& c) { EXPECT_EQ(c.SensorCanal1, 0); }},
        CasoCampo{"AcquisitionModeAbove3", 4, 110, 9, 0x0403,
                  [](auto& c) {
                    // Channel 1's mode is in the low byte and channel 2's in the high byte, where
                    // 4 is out of range and becomes 0.
                    EXPECT_EQ(c.ModoAquisicaoCanal1, 3);
                    EXPECT_EQ(c.ModoAquisicaoCanal2, 0);
                  }},
        CasoCampo{"HighEndMode", 0, 110, 10, 0x00F1,
                  [](auto& c) {
                    // The end mode nibble is 15 and comes out as 8; the start mode nibble beside
                    // it is not affected.
                    EXPECT_EQ(c.ModoFim, 8);
                    EXPECT_EQ(c.ModoInicio, 1);
                  }},
        CasoCampo{"RepeatOldTesko", 0, 102, 10, 0x0118, [](auto& c) { EXPECT_FALSE(c.RepeticaoDiaria); }},
        CasoCampo{"RepeatNewTesko", 0, 103, 10, 0x0118, [](auto& c) { EXPECT_TRUE(c.RepeticaoDiaria); }},
        CasoCampo{"RepeatOtherModel", 7, 100, 10, 0x0118, [](auto& c) { EXPECT_TRUE(c.RepeticaoDiaria); }},
        CasoCampo{"Limits", 0, 110, 11, 0xC123,
                  [](auto& c) {
                    // The low 14 bits are the limit and the top two bits are its flags, so 0xC123
                    // gives 0x0123 with both flags set.
                    EXPECT_EQ(c.LimiteSuperior1, 0x0123);
                    EXPECT_TRUE(c.AlarmeSuperior1);
                    EXPECT_TRUE(c.LimiarSuperior1);
                  }},
        CasoCampo{"PulseFactorUndefined", 1, 110, 13, 0,
                  [](auto& c) {
                    // Models 1 and 2 store the factor plus one in bits 10 to 12 of word 13, which
                    // leaves 0 free to mean that no factor was set. A stored 3 is factor 2 and a
                    // stored 7 is factor 6.
                    EXPECT_EQ(c.FatorPulso, 0);
                    EXPECT_TRUE(c.FatorPulsoIndefinido);
                  }},
        CasoCampo{"PulseFactor3", 1, 110, 13, 3 << 10,
                  [](auto& c) {
                    EXPECT_EQ(c.FatorPulso, 2);
                    EXPECT_FALSE(c.FatorPulsoIndefinido);
                  }},
        CasoCampo{"PulseFactorZaror", 2, 110, 13, 7 << 10, [](auto& c) { EXPECT_EQ(c.FatorPulso, 6); }},
        CasoCampo{"FactorOtherModel", 4, 110, 13, 3 << 10 | 0x80FE,
                  [](auto& c) {
                    // Here the factor is stored as it is, so 3 stays 3. Bit 15 is the temperature
                    // unit, and the low byte is signed: 0xFE is -2.
                    EXPECT_EQ(c.FatorPulso, 3);
                    EXPECT_EQ(c.UnidadeTemperatura1, 1);
                    EXPECT_EQ(c.OffsetIndicacao1, -2);
                  }},
        CasoCampo{"Status", 0, 110, 14, 0x0307,
                  [](auto& c) {
                    // The low byte carries the three flags checked below and the high byte the
                    // external signal, 3; the whole word is kept too.
                    EXPECT_EQ(c.PalavraEstado, 0x0307);
                    EXPECT_EQ(c.SinalExterno, 3);
                    EXPECT_TRUE(c.MemoriaCheia);
                    EXPECT_TRUE(c.MemoriaCircularCompleta);
                    EXPECT_TRUE(c.ErroSensor);
                  }},
        CasoCampo{"NegativeScale", 4, 110, 15, 0xFFF6, [](auto& c) { EXPECT_EQ(c.EscalaInferior1, -10); }},
        CasoCampo{"FixedDecimalsTesko", 0, 110, 31, 0x0707,
                  [](auto& c) {
                    // The stored decimals are 7 in each byte and are ignored: model 0 has fixed
                    // decimals.
                    EXPECT_EQ(c.DecimaisCanal1, 1);
                    EXPECT_EQ(c.DecimaisOffset1, 1);
                    EXPECT_EQ(c.DecimaisCanal2, 0);
                  }},
        CasoCampo{"DecimalsMarloDA", 4, 110, 31, 0x2D5E,
                  [](auto& c) {
                    // Each byte holds the decimals in its low three bits and the formula above
                    // them. 0x5E is 11 << 3 | 6 for channel 1, and 0x2D is 5 << 3 | 5 for channel
                    // 2.
                    EXPECT_EQ(c.DecimaisCanal1, 6);
                    EXPECT_EQ(c.FormulaCanal1, 11);
                    EXPECT_EQ(c.DecimaisCanal2, 5);
                    EXPECT_EQ(c.FormulaCanal2, 5);
                    EXPECT_EQ(c.DecimaisOffset1, 0);
                  }},
        CasoCampo{"DecimalsHumidity", 3, 110, 31, 0x0707, [](auto& c) { EXPECT_EQ(c.DecimaisCanal2, 1); }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Decoding, MarloAAPt100HasOneDecimalAndATemperatureUnit)
{
    for (uint8_t unidade : {0, 1}) {
        auto b = BlocoDoModelo(ModeloMarloAA);
        b[0] = 9 << 10 | 12 << 4; // Pt100 on channel 1, a linear input on channel 2
        b[13] = uint16_t(unidade << 15);
        b[31] = 0x0305; // stored decimals 5 and 3
        // Text is packed two characters to a word, the first in the high byte. This stored label
        // must lose to the temperature unit on a Pt100 input.
        b[19] = 'k' << 8 | 'P';
        b[20] = 'a' << 8;
        const auto c = Decodifica(b);
        EXPECT_EQ(c.DecimaisCanal1, 1);
        EXPECT_EQ(c.DecimaisCanal2, 3);
        // The literal is split because F and C are hexadecimal digits: written together, they
        // would be taken as part of the \xBA escape.
        EXPECT_EQ(c.UnidadeCanal1, Preenchido(unidade ? "\xBA"
                                                        "F"
                                                      : "\xBA"
                                                        "C",
                                              8));
    }
    auto b = BlocoDoModelo(ModeloMarloAA);
    b[0] = 10 << 10 | 3 << 4; // linear input on channel 1, thermocouple on channel 2
    b[31] = 0x0305;
    b[19] = 'k' << 8 | 'P';
    b[20] = 'a' << 8;
    // Bit 15 of word 34 is channel 2's temperature unit, as bit 15 of word 13 is channel 1's.
    b[34] = 0x8000;
    const auto c = Decodifica(b);
    EXPECT_EQ(c.DecimaisCanal1, 5);
    // A thermocouple shows no decimals whatever is stored, here 3, whereas the linear input on
    // channel 1 keeps its stored 5.
    EXPECT_EQ(c.DecimaisCanal2, 0);
    EXPECT_EQ(c.UnidadeCanal1, Preenchido("kPa", 8));
    EXPECT_EQ(c.UnidadeCanal2, Preenchido("\xBA"
                                          "F",
                                          8));
}

TEST(Decoding, TextsKeepTheirNulsAndTeskoTHasNoLabel)
{
    auto b = BlocoDoModelo(ModeloTeskoT);
    b[23] = ' ' << 8 | 'C';
    b[24] = 'a' << 8 | 'm';
    b[25] = 'a' << 8 | 'r';
    b[26] = 'a' << 8;
    CamposConfiguracao c;
    // The stale tag shows that decoding into a used record clears a field this model does not
    // have.
    c.TagCanal1 = "antigo";
    DecodificaConfiguracao(b, c);
    // The leading space survives as well: decoding does not trim.
    EXPECT_EQ(c.Titulo, Preenchido(" Camara", 16));
    EXPECT_EQ(c.UnidadeCanal1, Preenchido("\xBA"
                                          "C",
                                          8));
    EXPECT_TRUE(c.TagCanal1.empty());
    EXPECT_EQ(c.NumeroCanais, 1);
}

TEST(Decoding, ChannelTwoAndCalibrations)
{
    auto b = BlocoDoModelo(ModeloMarloAA);
    b[0] = 10 << 10 | 11 << 4;
    for (size_t i : {37, 38})
        b[i] = uint16_t(i);
    // Each word holds its own index, so an expected value below names the word its field is read
    // from: 55 means word 55.
    for (size_t i = 51; i < 64; ++i)
        b[i] = uint16_t(i);
    b[39] = 'b' << 8 | 'a';
    b[40] = 'r' << 8;
    b[43] = 'T' << 8 | '1';
    b[47] = 'T' << 8 | '2';
    const auto c = Decodifica(b);
    EXPECT_EQ(c.NumeroCanais, 2);
    EXPECT_EQ(c.UnidadeCanal2, Preenchido("bar", 8));
    EXPECT_EQ(c.TagCanal1, Preenchido("T1", 8));
    EXPECT_EQ(c.TagCanal2, Preenchido("T2", 8));
    EXPECT_EQ(c.OffsetCalibracao2, 37);
    EXPECT_EQ(c.OffsetCalibracao0a50mV2, 37);
    // The 4-20 mA and 0-20 mA ranges share one word, as do the two channel 2 offsets checked
    // above.
    EXPECT_EQ(c.OffsetCalibracao4a20mA1, 52);
    EXPECT_EQ(c.OffsetCalibracao0a20mA1, 52);
    EXPECT_EQ(c.GanhoCalibracao0a10V1, 55);
    EXPECT_EQ(c.GanhoCalibracaoPt1001, 57);
    EXPECT_EQ(c.GanhoCalibracao4a20mA2, 59);
    EXPECT_EQ(c.GanhoCalibracao0a20mA2, 59);
    EXPECT_EQ(c.OffsetCalibracao0a10V2, 60);
    EXPECT_EQ(c.GanhoCalibracaoPt1002, 63);

    auto d = BlocoDoModelo(ModeloMarloDA);
    for (size_t i = 37; i < 64; ++i)
        d[i] = uint16_t(i);
    // Set after the loop, which had put 51 here. Only the low byte, 3, is the external signal.
    d[51] = 0x1203;
    const auto e = Decodifica(d);
    EXPECT_EQ(e.SinalExterno, 3);
    // In this model the channel 2 calibrations start at word 52, where the previous model keeps
    // one of channel 1.
    EXPECT_EQ(e.OffsetCalibracao0a20mA2, 52);
    EXPECT_EQ(e.OffsetCalibracao0a50mV2, 54);
    EXPECT_EQ(e.GanhoCalibracao0a10V2, 57);
    // This model has no such calibration, so the field stays 0 although the words around are
    // filled.
    EXPECT_EQ(e.OffsetCalibracaoPt1002, 0);

    auto u = BlocoDoModelo(ModeloMarloRHTLCD);
    u[0] = 1 << 4;
    u[34] = 0x0005;
    const auto f = Decodifica(u);
    EXPECT_EQ(f.UnidadeCanal2, Preenchido("%", 8));
    EXPECT_EQ(f.DecimaisOffset2, 1);
    EXPECT_EQ(f.OffsetIndicacao2, 5);
    EXPECT_EQ(f.NumeroCanais, 2);
}

TEST(Encoding, BlocksWrittenPerModel)
{
    // Same packing as for the reads: 1 is one word from word 0, 410 is words 4 to 13 and 1913 is
    // words 19 to 31.
    auto faixas = [](uint8_t modelo) {
        CamposConfiguracao c;
        c.Modelo = modelo;
        std::vector<int> r;
        for (const auto &e : CodificaConfiguracao(c))
            r.push_back(e.Inicio * 100 + int(e.Palavras.size()));
        return r;
    };
    for (uint8_t m : {0, 1, 2, 7})
        EXPECT_EQ(faixas(m), (std::vector<int>{1, 410, 1502, 1913})) << int(m);
    for (uint8_t m : {3, 6, 16})
        EXPECT_EQ(faixas(m), (std::vector<int>{1, 410, 1502, 1913, 3205, 3912})) << int(m);
    // Model 4 writes one word more in the last block, word 51, which holds its external signal.
    // Model 5 instead extends the second block to word 14.
    EXPECT_EQ(faixas(4), (std::vector<int>{1, 410, 1502, 1913, 3205, 3913}));
    EXPECT_EQ(faixas(5), (std::vector<int>{1, 411, 1502, 1913, 3205, 3912}));
}

TEST(Encoding, WordsOfTheFields)
{
    CamposConfiguracao c;
    c.Modelo = ModeloDorvane;
    c.FatorPulso = 2;
    c.DecimaisOffset1 = 1;
    // As a signed byte this is 0xFF; it must not spread into the decimals, factor and unit bits
    // above it in word 13.
    c.OffsetIndicacao1 = -1;
    c.UnidadeTemperatura1 = 1;
    c.ModoInicio = 8;
    c.ModoFim = 4;
    c.RepeticaoDiaria = true;
    c.LimiteInferior1 = 0x7FFF; // beyond 14 bits: must not reach the flag bits
    c.AlarmeInferior1 = true;
    c.InicioAquisicoes = 0x12345678;
    c.Titulo = "Um titulo bem mais longo";
    c.FormulaCanal1 = 9;
    c.DecimaisCanal1 = 2;
    c.SensorCanal1 = 3;
    c.SensorCanal2 = 2;
    c.ReservadoPalavra0 = 7;
    BlocoConfiguracao b{};
    AplicaEscritas(CodificaConfiguracao(c), b);
    EXPECT_EQ(b[0], 3 << 10 | 2 << 4 | 7);
    // The 32-bit time is stored with its high word first.
    EXPECT_EQ(b[4], 0x1234);
    EXPECT_EQ(b[5], 0x5678);
    // Daily repeat is bit 8, end mode 4 the upper nibble and start mode 8 the lower one.
    EXPECT_EQ(b[10], 0x0148);
    // The limit is cut to 0x3FFF and the alarm flag adds 0x4000; the top bit stays clear because
    // the other flag is not set.
    EXPECT_EQ(b[12], 0x7FFF);
    EXPECT_EQ(b[13], 0x8000 | 3 << 10 | 1 << 8 | 0xFF); // factor stored plus one
    EXPECT_EQ(b[23], 'U' << 8 | 'm');
    EXPECT_EQ(b[30], 'm' << 8 | 'a'); // 16 characters only
    EXPECT_EQ(b[31], 9 << 3 | 2);
    EXPECT_EQ(CodificaPalavraFormulas(c), 9 << 3 | 2);

    c.Modelo = ModeloMarloAA;
    c.SinalExterno = 2;
    c.PalavraEstado = 0x0513;
    BlocoConfiguracao d{};
    AplicaEscritas(CodificaConfiguracao(c), d);
    // Outside models 1 and 2 the factor is written without the added one.
    EXPECT_EQ(d[13] >> 10 & 7, 2);
    // The external signal 2 replaces the high byte of the status word, and the low byte 0x13 is
    // written back as it was.
    EXPECT_EQ(d[14], 0x0213);
}

// Decode, encode over the same block, decode again: every model keeps its fields, and
// the block written a second time is the block written the first time.
TEST(Encoding, RoundTripInEveryModel)
{
    // The fixed seed makes each run use the same blocks, so a reported model and round can be
    // reproduced.
    std::mt19937 gerador(1234);
    for (uint8_t modelo : kModelos) {
        for (int rodada = 0; rodada < 50; ++rodada) {
            BlocoConfiguracao original;
            for (auto &w : original)
                w = uint16_t(gerador());
            original[1] = Palavra1(modelo, uint16_t(gerador() % 1024));
            // From 1 to 64800: zero and anything above the maximum would decode to a different
            // number.
            original[6] = uint16_t(1 + gerador() % 64800);
            // Setting the lowest factor bit keeps the stored factor from being zero, which models
            // 1 and 2 decode as undefined.
            original[13] |= 1 << 10; // a pulse factor that was set
            const auto campos = Decodifica(original);

            auto escrito = original;
            // Encoding covers only part of the 64 words, so it is applied over a copy of the
            // original, as on a real logger.
            AplicaEscritas(CodificaConfiguracao(campos), escrito);
            EXPECT_EQ(Decodifica(escrito), campos) << "modelo " << int(modelo) << " rodada " << rodada;

            auto reescrito = escrito;
            // The first write may normalise random out-of-range bits, so escrito can differ from
            // the original; from then on writing must change nothing.
            AplicaEscritas(CodificaConfiguracao(Decodifica(escrito)), reescrito);
            EXPECT_EQ(reescrito, escrito) << "modelo " << int(modelo) << " rodada " << rodada;
        }
    }
}

TEST(Encoding, UnwritableWordsStayAsTheyWere)
{
    for (uint8_t modelo : kModelos) {
        BlocoConfiguracao original;
        // A pattern other than zero, so that a word overwritten with zeros would be noticed.
        original.fill(0xA5A5);
        original[1] = Palavra1(modelo, 100);
        auto escrito = original;
        AplicaEscritas(CodificaConfiguracao(Decodifica(original)), escrito);
        // These are the gaps between the written ranges. Words 14 and 51 join them except for the
        // one model that writes each.
        std::vector<size_t> intocadas = {1, 2, 3, 17, 18, 37, 38};
        for (size_t i = 52; i < 64; ++i)
            intocadas.push_back(i);
        if (modelo != ModeloMarloDA)
            intocadas.push_back(51);
        if (modelo != ModeloMarloAA)
            intocadas.push_back(14);
        for (size_t i : intocadas)
            EXPECT_EQ(escrito[i], original[i]) << "modelo " << int(modelo) << " palavra " << i;
    }
}

TEST(Channels, PresentAndCountPerModel)
{
    struct Caso {
        // presentes is a bit mask, 1 for channel 1 and 2 for channel 2; numero is the expected
        // count.
        uint8_t modelo, s1, s2, presentes, numero;
    };
    // Model 3 has both channels even with sensor 1 at 0, whereas model 4 with sensor 1 at 0 has
    // only channel 2: mask 2, count 1.
    const Caso casos[] = {
        {0, 3, 3, 1, 1}, {1, 0, 0, 1, 1},  {7, 1, 1, 1, 1},  {3, 0, 1, 3, 2},
        {6, 0, 0, 1, 1}, {16, 1, 2, 3, 2}, {4, 0, 2, 2, 1},  {4, 2, 2, 3, 2},
        {5, 2, 0, 1, 1}, {12, 1, 1, 1, 9}, {17, 1, 1, 1, 9},
    };
    for (const auto &k : casos) {
        CamposConfiguracao c;
        c.Modelo = k.modelo;
        c.SensorCanal1 = k.s1;
        c.SensorCanal2 = k.s2;
        EXPECT_EQ(CanaisPresentes(c), k.presentes) << int(k.modelo);
        // The 9 is the count handed in, returned unchanged for the unknown codes 12 and 17.
        EXPECT_EQ(CalculaNumeroCanais(c, 9), k.numero) << int(k.modelo);
    }
}

} // namespace
