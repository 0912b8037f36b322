// The calibration dialog offscreen against the simulated logger: read, changed, written and
// restored, with the factory file kept once per serial number.
#include "tests/support/BancadaSimulador.h"
#include "app/data/ui/Mensagem.h"
#include "app/service/UCalibracao.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// Drives the calibration dialog against a simulated logger and checks the logger's words, the
// messages shown and the factory file on disk. The tests that need the dialog to act open
// TfrmCalibracao on the bench's b.dl, edit its widgets, queue an answer with
// InterceptaMensagens::Responde and call the button handler directly. The answer has to be queued
// first because the question is asked inside the handler. The fixture points XDG_DATA_HOME at a
// fresh folder per test and clears the captured messages, so neither files nor texts leak between
// tests.
void GaranteAplicacao()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so all three
    // must outlast this call; hence static.
    static int argc = 1;
    static char nome[] = "teste_calibracao";
    static char *argv[] = {nome, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// Indexed by logger model: SetUp fills slots 0 and 5, and the tests that open the dialog
// successfully use those two models.
QStringList ListaEntradasTeste[17];

class CalibrationWindow : public testing::Test {
protected:
    QTemporaryDir dados;
    // Read while the fixture is being constructed, before SetUp overwrites the variable, so
    // TearDown can put the earlier value back.
    QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");

    void SetUp() override
    {
        GaranteAplicacao();
        ASSERT_TRUE(dados.isValid());
        qputenv("XDG_DATA_HOME", dados.path().toLocal8Bit());
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        ListaEntradasTeste[0] = {"Desabilitada", "NTC 10k"};
        // The combo indexes used in the Marlo AA test are one lower than the positions here,
        // because "Desabilitada" takes position 0: "Pt 100" is at 9 and chosen as 8, "4-20mA" is
        // at 11 and chosen as 10.
        ListaEntradasTeste[5] = {"Desabilitada", "Termopar J", "Termopar K", "Termopar T", "Termopar E",
                                 "Termopar N",   "Termopar R", "Termopar S", "Termopar B", "Pt 100",
                                 "0-20mA",       "4-20mA",     "0-50mV",     "0-10V"};
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", dadosAntes);
        InterceptaMensagens::Limpa();
    }

    static QStringList Textos()
    {
        QStringList r;
        for (const auto &m : InterceptaMensagens::Mostradas())
            r << m.texto;
        return r;
    }
};

// Builds a model 0 logger with a chosen serial number and channel 1 offset. The default words are
// assigned first since that replaces the whole block; the offset and the cleared bit are then set
// on top. An offset of -15 is stored as the unsigned word 65521.
sim::Configuracao TeskoT(uint32_t serie, int16_t offset)
{
    auto c = ConfiguracaoModelo(0);
    c.numeroSerie = serie;
    c.palavras = sim::Simulador::palavrasPadrao(0, 112, serie);
    c.palavras[17] = uint16_t(offset);
    // A clear 0x10 bit in the status word marks a logger not yet recalibrated, which makes the
    // dialog save the factory file when it opens.
    c.palavras[14] &= uint16_t(~0x10);
    return c;
}

} // namespace

TEST_F(CalibrationWindow, TeskoOffsetIsChangedThenRestoredFromTheFactoryFile)
{
    Bancada b(TeskoT(5151, -15));
    ASSERT_TRUE(b.aberta);
    const QString arquivo = dados.filePath("mirelo-ii/Calibração/5151.txt");
    {
        TfrmCalibracao d(b.dl, ListaEntradasTeste);
        ASSERT_TRUE(d.Abre()) << Textos().join('\n').toStdString();
        // First opening with the bit clear: the factory file is saved and the user told where.
        ASSERT_TRUE(QFile::exists(arquivo));
        ASSERT_EQ(Textos().size(), 1);
        EXPECT_TRUE(Textos()[0].contains("'5151.txt'")) << Textos()[0].toStdString();
        EXPECT_TRUE(Textos()[0].contains(dados.filePath("mirelo-ii/Calibração")));
        // The word holds tenths, so -15 appears as -1.5, and the 2.4 typed below must reach the
        // logger as 24.
        EXPECT_EQ(d.edtOffset1->text(), "-1.5");
        EXPECT_FALSE(d.sedGanho1->isEnabled());
        d.edtOffset1->setText("2.4");
        InterceptaMensagens::Responde(QMessageBox::Yes);
        d.btnOkClick();
    }
    EXPECT_EQ(b.sim.palavrasConfiguracao()[17], 24);
    EXPECT_TRUE(b.sim.palavrasConfiguracao()[14] & 0x10);
    // An unreadable file gives an empty array, which then fails the contains check. The bytes are
    // kept to compare with the file after the restore.
    const QByteArray fabrica = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The file stores the raw word in tenths, not the text shown in the box.
    EXPECT_TRUE(fabrica.contains("Offset=-15"));

    InterceptaMensagens::Limpa();
    TfrmCalibracao d(b.dl, ListaEntradasTeste);
    ASSERT_TRUE(d.Abre());
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join('\n').toStdString(); // the bit is set: no file written
    EXPECT_TRUE(d.btnCalibracaoFabrica->isEnabled());
    EXPECT_EQ(d.edtOffset1->text(), "2.4");
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d.btnCalibracaoFabricaClick();
    // The word comes back unsigned, so the cast is needed for -15 to compare equal.
    EXPECT_EQ(int16_t(b.sim.palavrasConfiguracao()[17]), -15);
    EXPECT_FALSE(b.sim.palavrasConfiguracao()[14] & 0x10);
    EXPECT_EQ(d.edtOffset1->text(), "-1.5");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fabrica); // never rewritten
}

TEST_F(CalibrationWindow, FailedWriteRestoresTheFields)
{
    Bancada b(TeskoT(5152, 7));
    ASSERT_TRUE(b.aberta);
    b.dl.LimiteTransacaoMs = 5000;
    TfrmCalibracao d(b.dl, ListaEntradasTeste);
    ASSERT_TRUE(d.Abre());
    // Opening with the bit clear shows the factory file message; it is dropped here so that the
    // texts checked below start with the button's own.
    InterceptaMensagens::Limpa();
    sim::Falhas f;
    // Set only after Abre, which needs the logger to answer.
    f.silenciarApos = 0;
    b.sim.definirFalhas(f);
    d.edtOffset1->setText("3.0");
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d.btnOkClick();
    // Index 1 is the error, after the confirmation. value() returns an empty string when the entry
    // is missing, so a lost message fails the comparison instead of reading out of range.
    EXPECT_EQ(Textos().value(1), "Erro na escrita dos parâmetros de configuração.");
    // These are the fields held in memory on the PC side, which must go back to what they were
    // before the dialog's change.
    EXPECT_EQ(b.dl.OffsetCalibracao1, 7);
    EXPECT_FALSE(b.dl.BitCalibracao);
    // The logger itself may hold the new word: it took the write and never answered.
}

TEST_F(CalibrationWindow, AnsweringNoWritesNothing)
{
    Bancada b(TeskoT(5153, 7));
    ASSERT_TRUE(b.aberta);
    TfrmCalibracao d(b.dl, ListaEntradasTeste);
    ASSERT_TRUE(d.Abre());
    // Taken after Abre, so only writes caused by the button can change the count.
    const auto escritas = b.sim.contadores().escritas;
    d.edtOffset1->setText("3.0");
    InterceptaMensagens::Responde(QMessageBox::No);
    d.btnOkClick();
    EXPECT_EQ(b.sim.contadores().escritas, escritas);
}

TEST_F(CalibrationWindow, ModelWithoutCalibrationIsRefused)
{
    Bancada b(ConfiguracaoModelo(1));
    ASSERT_TRUE(b.aberta);
    TfrmCalibracao d(b.dl, ListaEntradasTeste);
    EXPECT_FALSE(d.Abre());
    EXPECT_EQ(Textos(), QStringList{"Este modelo de registrador não possui calibração de fábrica."});
}

TEST_F(CalibrationWindow, MarloAAWritesTheChosenInputsPairs)
{
    auto c = ConfiguracaoModelo(5);
    c.numeroSerie = 5154;
    Bancada b(c);
    ASSERT_TRUE(b.aberta);
    TfrmCalibracao d(b.dl, ListaEntradasTeste);
    ASSERT_TRUE(d.Abre());
    d.cbbSensor1->setCurrentIndex(10); // 4-20 mA
    d.cbbSensor2->setCurrentIndex(8);  // Pt100
    // Neither chosen input is a thermocouple, so the cold junction does not apply.
    EXPECT_FALSE(d.sedJuntaFria->isEnabled());
    d.sedOffset1->setValue(-120);
    d.sedGanho1->setValue(9876);
    d.sedOffset2->setValue(33);
    d.sedGanho2->setValue(10001);
    // Discards the frames exchanged while opening, so the 'Q' messages counted below come from the
    // button alone.
    b.sim.limparQuadros();
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d.btnOkClick();
    const auto w = b.sim.palavrasConfiguracao();
    // Channel 1 on 4-20 mA uses words 52 and 53; channel 2 on Pt100 uses 62 and 63.
    EXPECT_EQ(int16_t(w[52]), -120);
    EXPECT_EQ(w[53], 9876);
    EXPECT_EQ(w[62], 33);
    EXPECT_EQ(w[63], 10001);
    EXPECT_TRUE(w[14] & 0x10);
    const auto q = b.Mensagens('Q');
    ASSERT_EQ(q.size(), 3u);
    // Byte 6 of each write message is the first word written. The status word 14 goes last, after
    // both pairs.
    EXPECT_EQ(q[0][6], 52);
    EXPECT_EQ(q[1][6], 62);
    EXPECT_EQ(q[2][6], 14);
}
