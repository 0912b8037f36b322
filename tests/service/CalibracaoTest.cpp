// Calibration rules as tables: the words each choice writes, the offset box, the factory file.
#include "app/service/Calibracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/data/Regional.h"

#include <gtest/gtest.h>

#include <tuple>

#include <ostream>

namespace {

// Checks the calibration rules with no dialog or logger involved: which words each input choice
// writes, how offsets turn into text and back, how a configuration block is decoded, and how the
// factory file is saved and read. MarloAA() supplies the set of fields that most tests start from,
// and Resumo() reduces the planned writes to plain pairs of first word and contents, so whole
// sequences can be compared in order. The file tests work in a temporary folder that lasts for one
// test.
std::vector<std::pair<int, std::vector<uint16_t>>> Resumo(const std::vector<TrechoEscrita> &e)
{
    std::vector<std::pair<int, std::vector<uint16_t>>> r;
    for (const auto &t : e)
        r.emplace_back(t.Inicio, t.Palavras);
    return r;
}

// Nearly every pair has its own numbers, so a write taken from the wrong input or channel shows up
// in the comparison. The negative cold junction and the negative last gain exercise the conversion
// between signed fields and unsigned words.
CamposConfiguracao MarloAA()
{
    CamposConfiguracao c;
    c.Modelo = ModeloMarloAA;
    c.NumeroSerie = 4242;
    // Bit 0x10 is clear here, so setting the calibration bit must turn 0x0102 into 0x0112 and
    // leave the other bits alone.
    c.PalavraEstado = 0x0102;
    c.JuntaFria = -3;
    c.OffsetCalibracao1 = 11, c.GanhoCalibracao1 = 12;
    c.OffsetCalibracao4a20mA1 = 21, c.GanhoCalibracao4a20mA1 = 22;
    c.OffsetCalibracao0a20mA1 = 23, c.GanhoCalibracao0a20mA1 = 24;
    c.OffsetCalibracao0a10V1 = 25, c.GanhoCalibracao0a10V1 = 26;
    c.OffsetCalibracaoPt1001 = 27, c.GanhoCalibracaoPt1001 = 28;
    c.OffsetCalibracao2 = 31, c.GanhoCalibracao2 = 32;
    c.OffsetCalibracao0a20mA2 = 33, c.GanhoCalibracao0a20mA2 = 34;
    c.OffsetCalibracao0a10V2 = 35, c.GanhoCalibracao0a10V2 = 36;
    c.OffsetCalibracaoPt1002 = 37, c.GanhoCalibracaoPt1002 = -38;
    return c;
}

} // namespace

TEST(Calibracao, MarloAAWritesTheChosenPairsThenTheStatusWord)
{
    CamposConfiguracao c = MarloAA();
    c.BitCalibracao = true;
    // Channel 1 on 4-20 mA (index 10), channel 2 on Pt100 (index 8).
    using R = std::vector<std::pair<int, std::vector<uint16_t>>>;
    EXPECT_EQ(Resumo(EscritasCalibracao(c, 10, 8)),
              (R{{52, {21, 22}}, {62, {37, uint16_t(-38)}}, {14, {0x0112}}}));
    // Both on thermocouples: the cold junction goes with each channel.
    EXPECT_EQ(
        Resumo(EscritasCalibracao(c, 0, 7)),
        (R{{51, {uint16_t(-3)}}, {17, {11, 12}}, {51, {uint16_t(-3)}}, {37, {31, 32}}, {14, {0x0112}}}));
    // Restoring the factory calibration clears the bit.
    c.BitCalibracao = false;
    // Starts with the bit set, so the 0x0102 expected at the end shows that it was cleared from
    // the word.
    c.PalavraEstado = 0x0112;
    const auto toda = Resumo(EscritasTodaCalibracao(c));
    ASSERT_EQ(toda.size(), 6u);
    // One write of seven words covers 51 to 57: the cold junction, then offset and gain for 0-20
    // mA at 52, 0-10 V at 54 and Pt100 at 56. Word 52 is also where the 4-20 mA pair goes when
    // that input is chosen; here the 0-20 mA pair, 23 and 24, fills it.
    EXPECT_EQ(toda[1], (std::pair<int, std::vector<uint16_t>>{51, {uint16_t(-3), 23, 24, 25, 26, 27, 28}}));
    EXPECT_EQ(toda.back(), (std::pair<int, std::vector<uint16_t>>{14, {0x0102}}));
}

struct CasoEntrada {
    uint8_t modelo;
    int entrada1, entrada2;
    std::vector<int> palavras; // first word of each write, in order
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing row; without
// it the parameter would be printed as raw bytes.
void PrintTo(const CasoEntrada &c, std::ostream *os)
{
    *os << "model " << int(c.modelo) << ", inputs " << c.entrada1 << "/" << c.entrada2;
}

class CalibrationWritesPerModel : public testing::TestWithParam<CasoEntrada> {};

TEST_P(CalibrationWritesPerModel, WordsFollowTheInputs)
{
    // Only the model changes; the test compares which words are written, not their values.
    CamposConfiguracao c = MarloAA();
    c.Modelo = GetParam().modelo;
    std::vector<int> palavras;
    for (const auto &e : EscritasCalibracao(c, GetParam().entrada1, GetParam().entrada2))
        palavras.push_back(e.Inicio);
    EXPECT_EQ(palavras, GetParam().palavras);
}

// Models 0 and 7 write channel 1 only, while 6 and 16 write both channels. On model 4 the second
// input picks the pair: 0 gives 37, 1 gives 52, 2 gives 54, 3 gives 56. On model 5, input 11
// reuses the thermocouple pairs at 17 and 37 but without the cold junction at 51. An input with no
// pair, such as 4 on model 4 or 13 on model 5, still writes the status word.
INSTANTIATE_TEST_SUITE_P(Table, CalibrationWritesPerModel,
                         testing::Values(CasoEntrada{0, 0, 0, {17, 14}}, CasoEntrada{7, 0, 0, {17, 14}},
                                         CasoEntrada{6, 0, 0, {17, 37, 14}},
                                         CasoEntrada{16, 0, 0, {17, 37, 14}}, CasoEntrada{4, 0, 0, {37, 14}},
                                         CasoEntrada{4, 0, 1, {52, 14}}, CasoEntrada{4, 0, 2, {54, 14}},
                                         CasoEntrada{4, 0, 3, {56, 14}}, CasoEntrada{4, 0, 4, {14}},
                                         CasoEntrada{5, 9, 12, {52, 60, 14}},
                                         CasoEntrada{5, 11, 11, {17, 37, 14}}, CasoEntrada{5, 13, 13, {14}}));

TEST(Calibracao, OffsetBoxShowsAndStoresTenths)
{
    // Shown with the user's decimal separator; read back with either.
    for (const auto &[separador, negativo, zero] :
         {std::tuple{QLatin1Char('.'), "-1.5", "0.0"}, std::tuple{QLatin1Char(','), "-1,5", "0,0"}}) {
        ConfiguracaoRegional regional;
        regional.separadorDecimal = separador;
        // The setting is global and outlives the loop, so the checks after it run with the comma
        // in force, and "2.4" is still accepted.
        DefineRegional(regional);
        EXPECT_EQ(TextoOffset(-15, 1), negativo);
        EXPECT_EQ(TextoOffset(0, 1), zero);
        EXPECT_EQ(OffsetDoTexto(TextoOffset(-15, 1), 1), std::optional<int16_t>(-15));
    }
    EXPECT_EQ(OffsetDoTexto("2.4", 1), std::optional<int16_t>(24));
    EXPECT_EQ(OffsetDoTexto("2,4", 1), std::optional<int16_t>(24));
    // -0.05 is -0.5 in tenths, which rounds to -1.
    EXPECT_EQ(OffsetDoTexto("-0.05", 1), std::optional<int16_t>(-1)); // half away from zero
    EXPECT_EQ(OffsetDoTexto("abc", 1), std::nullopt);
    EXPECT_EQ(OffsetDoTexto("4000", 1), std::nullopt); // 40000 does not fit the word
}

TEST(Calibracao, DecodesTheWordsOfEachModel)
{
    BlocoConfiguracao b{};
    // The model sits above the low ten bits of word 1, so it has to be shifted back down by ten
    // when decoded.
    b[1] = uint16_t(ModeloMarloAA << 10 | 112);
    // The serial number spans two words with the low half in word 3.
    b[2] = 0, b[3] = 4242;
    b[14] = 0x0010;
    b[17] = uint16_t(-7), b[18] = 9000;
    b[37] = 5, b[38] = 8000;
    // Tags are packed two characters to a word, the first in the high byte.
    b[43] = 'T' << 8 | 'P';
    b[51] = 3;
    b[52] = 40, b[53] = 41, b[58] = 50, b[59] = 51, b[62] = 60, b[63] = 61;
    CamposConfiguracao c;
    DecodificaCalibracao(b, c);
    EXPECT_EQ(c.Modelo, ModeloMarloAA);
    EXPECT_EQ(c.NumeroSerie, 4242u);
    EXPECT_TRUE(c.BitCalibracao);
    EXPECT_EQ(c.OffsetCalibracao1, -7);
    // The 0-50 mV input shares the thermocouple pair at word 17, so both fields receive -7.
    EXPECT_EQ(c.OffsetCalibracao0a50mV1, -7);
    EXPECT_EQ(c.GanhoCalibracao2, 8000);
    EXPECT_EQ(c.JuntaFria, 3);
    // Words 52 and 53 feed both current ranges: the 4-20 mA offset and the 0-20 mA gain are read
    // from the same pair.
    EXPECT_EQ(c.OffsetCalibracao4a20mA1, 40);
    EXPECT_EQ(c.GanhoCalibracao0a20mA1, 41);
    EXPECT_EQ(c.OffsetCalibracao0a20mA2, 50);
    EXPECT_EQ(c.GanhoCalibracaoPt1002, 61);
    EXPECT_EQ(c.TagCanal1.substr(0, 2), "TP");
}

class FactoryCalibrationFile : public testing::Test {
protected:
    QTemporaryDir pasta;
    // The subfolder does not exist in the fresh temporary folder, so a successful save also shows
    // that it gets created.
    QString Caminho() const { return pasta.filePath("Calibração/4242.txt"); }
};

TEST_F(FactoryCalibrationFile, WrittenOnceAndReadBack)
{
    const CamposConfiguracao original = MarloAA();
    ASSERT_EQ(GravaArquivoCalibracao(Caminho(), original), ResultadoArquivoCalibracao::Ok);
    QFile f(Caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    f.close();
    // The file is in Latin-1, where E7 and F5 are single bytes. The literal is split because the e
    // after \xF5 is a hexadecimal digit and would be taken into the escape.
    EXPECT_TRUE(texto.startsWith("[Informa\xE7\xF5"
                                 "es Gerais]\r\nModelo=Marlo AA\r\n"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("[Canal 2]\r\nGanho Termopar=32\r\nOffset Termopar=31\r\n"));

    // Never replaced, even with other values.
    CamposConfiguracao outro = original;
    outro.OffsetCalibracao1 = 999;
    EXPECT_EQ(GravaArquivoCalibracao(Caminho(), outro), ResultadoArquivoCalibracao::JaExiste);

    // Keeps the matching serial number, without which the file would be refused, and zeroes three
    // fields so their values can only come from the file. Reading 11 also shows that the 999 was
    // not saved.
    CamposConfiguracao lida = MarloAA();
    lida.OffsetCalibracao1 = 0, lida.GanhoCalibracaoPt1002 = 0, lida.JuntaFria = 0;
    ASSERT_EQ(LeArquivoCalibracao(Caminho(), lida), ResultadoArquivoCalibracao::Ok);
    EXPECT_EQ(lida.OffsetCalibracao1, 11);
    EXPECT_EQ(lida.GanhoCalibracaoPt1002, -38);
    EXPECT_EQ(lida.JuntaFria, -3);
}

TEST_F(FactoryCalibrationFile, DamagedOrForeignFilesChangeNothing)
{
    ASSERT_EQ(GravaArquivoCalibracao(Caminho(), MarloAA()), ResultadoArquivoCalibracao::Ok);
    CamposConfiguracao outro = MarloAA();
    // The file belongs to 4242, so reading it for logger 1 must be refused with the fields left as
    // they were.
    outro.NumeroSerie = 1;
    outro.OffsetCalibracao1 = 77;
    EXPECT_EQ(LeArquivoCalibracao(Caminho(), outro), ResultadoArquivoCalibracao::OutroNumeroSerie);
    EXPECT_EQ(outro.OffsetCalibracao1, 77);

    // A value that is not a number, and a key cut off.
    QFile f(Caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray texto = f.readAll();
    f.close();
    // Three kinds of damage: text that is not a number, a file cut in half, and 70000, which does
    // not fit in 16 bits.
    for (const QByteArray &estragado :
         {QByteArray(texto).replace("Offset Pt100=27", "Offset Pt100=x7"), texto.left(texto.size() / 2),
          QByteArray(texto).replace("Offset Pt100=27", "Offset Pt100=70000")}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(estragado);
        f.close();
        CamposConfiguracao c = MarloAA();
        c.OffsetCalibracao1 = 77;
        EXPECT_EQ(LeArquivoCalibracao(Caminho(), c), ResultadoArquivoCalibracao::Danificado);
        // The 77 must survive although the file holds 11 for this field: a damaged file is
        // rejected as a whole, with no partly applied values.
        EXPECT_EQ(c.OffsetCalibracao1, 77);
    }
    CamposConfiguracao c = MarloAA();
    EXPECT_EQ(LeArquivoCalibracao(pasta.filePath("nada.txt"), c), ResultadoArquivoCalibracao::Ausente);
}

TEST_F(FactoryCalibrationFile, UnwritableFolderIsReported)
{
    // Folders cannot be created under /proc, even by root, so the failure does not depend on the
    // user running the test.
    EXPECT_EQ(GravaArquivoCalibracao("/proc/mirelo/Calibração/1.txt", MarloAA()),
              ResultadoArquivoCalibracao::ErroEscrita);
}

TEST(Calibracao, CopyRestoresEveryField)
{
    CamposConfiguracao c = MarloAA();
    CopiaCalibracao copia;
    copia.Guarda(c);
    c.OffsetCalibracaoPt1002 = 1, c.JuntaFria = 2, c.BitCalibracao = true, c.GanhoCalibracao0a50mV2 = 3;
    // The title is not part of the calibration, so it must keep its new value through the restore.
    c.Titulo = "mantido";
    copia.Restaura(c);
    // Comparing the complete structure catches a calibration field missed by the copy as well as a
    // field restored by mistake.
    CamposConfiguracao esperado = MarloAA();
    esperado.Titulo = "mantido";
    EXPECT_EQ(c, esperado);
}
