/*
 * Exercises the interface helpers against a real QApplication: message boxes, interval validation,
 * the numeric key filter and Qt's translated texts. Each test starts with the message recorder
 * emptied and switched on and with a decimal comma in force, which is why expected numbers read
 * "12,34". Boxes are answered and logged by the recorder, and keys are sent straight to a
 * QLineEdit, so nothing waits for a user.
 */
#include "app/data/ui/FiltroTeclaNumerica.h"
#include "tests/support/ImpressaoQt.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/Regional.h"
#include "app/data/ui/Sinais.h"
#include "app/data/ui/TraducoesQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class UiBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv, so they must outlive this function;
        // hence the statics.
        static int argc = 1;
        static char nome[] = "teste_ui_base";
        static char *argv[] = {nome, nullptr};
        // Qt allows one application object per process, so an existing one is reused.
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        InterceptaMensagens::Limpa();
        InterceptaMensagens::Liga();
        ConfiguracaoRegional r;
        r.separadorDecimal = QLatin1Char(',');
        DefineRegional(r);
    }
    void TearDown() override { InterceptaMensagens::Desliga(); }

    static void Digita(QLineEdit &campo, const QString &teclas)
    {
        for (const QChar c : teclas) {
            // Qt's key codes for letters are the upper-case code points ('a' gives 0x41, Key_A),
            // while backspace has a code of its own outside that scheme.
            const int codigo = c == QLatin1Char('\b') ? Qt::Key_Backspace : c.toUpper().unicode();
            QKeyEvent evento(QEvent::KeyPress, codigo, Qt::NoModifier, QString(c));
            // Delivery is synchronous: the event can live on the stack, and the field is up to
            // date before the next key.
            QApplication::sendEvent(&campo, &evento);
        }
    }
};

TEST_F(UiBase, MessageBoxesAreRecordedAndAnsweredFromTheQueue)
{
    // One answer is queued, so the first box uses it up and the second falls back to the default.
    InterceptaMensagens::Responde(QMessageBox::No);
    EXPECT_EQ(Mensagem(TipoMensagem::Confirmacao, QStringLiteral("Sobrescrever?"),
                       QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // Queue empty: the safe choice.
    EXPECT_EQ(Mensagem(TipoMensagem::Confirmacao, QStringLiteral("x"), QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // With no buttons given, the result is Ok.
    EXPECT_EQ(Mensagem(TipoMensagem::Erro, QStringLiteral("y")), QMessageBox::Ok);
    EXPECT_EQ(Mensagem(TipoMensagem::Informacao, QStringLiteral("z"), QMessageBox::Yes | QMessageBox::Cancel),
              QMessageBox::Cancel);
    Mensagem(TipoMensagem::Aviso, QStringLiteral("w"));

    const auto &caixas = InterceptaMensagens::Mostradas();
    // Must stop here on a mismatch, since the indexes below rely on five entries, kept in call
    // order.
    ASSERT_EQ(caixas.size(), 5);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Sobrescrever?"));
    EXPECT_EQ(caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(caixas[2].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(caixas[3].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(caixas[4].titulo, QStringLiteral("Aviso"));
}

TEST_F(UiBase, ValidaIntervaloWarnsThroughTheMessageBox)
{
    struct {
        const char *texto;
        bool valido;
        // Null when no box is expected.
        const char *aviso;
    } casos[] = {
        {"00:00:00", false, "Intervalo de tempo inválido."},
        {"25:00:00", false, "Horário Inválido."},
        {"00:10:00", true, nullptr},
    };
    for (const auto &c : casos) {
        // Emptied on each round so that the count of 1 below covers this case alone.
        InterceptaMensagens::Limpa();
        EXPECT_EQ(ValidaIntervalo(QString::fromLatin1(c.texto)), c.valido) << c.texto;
        if (!c.aviso) {
            EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
            continue;
        }
        ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
        EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Aviso);
        EXPECT_EQ(InterceptaMensagens::Mostradas()[0].titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, QString::fromUtf8(c.aviso));
    }
}

TEST_F(UiBase, KeyFilterSwallowsRefusedKeys)
{
    QLineEdit campo;
    new FiltroTeclaNumerica(&campo, 2, true);
    // The 'a' is dropped, ".," leaves a single comma, and the 5 would be a third decimal.
    Digita(campo, QStringLiteral("-1a2.,345"));
    EXPECT_EQ(campo.text(), QStringLiteral("-12,34"));
    // The backspaces remove 4 and 3, leaving "-12," for the 9 to follow.
    Digita(campo, QStringLiteral("\b\b9"));
    EXPECT_EQ(campo.text(), QStringLiteral("-12,9"));

    QLineEdit inteiro;
    new FiltroTeclaNumerica(&inteiro, 0, false);
    // With no decimals and no minus, both signs are dropped and the digits close up.
    Digita(inteiro, QStringLiteral("-12,5"));
    EXPECT_EQ(inteiro.text(), QStringLiteral("125"));
}

TEST_F(UiBase, PasteGoesThroughTheSameRule)
{
    QLineEdit campo;
    auto *filtro = new FiltroTeclaNumerica(&campo, 2, false);
    EXPECT_TRUE(filtro->Cola(QStringLiteral("12,5")));
    EXPECT_FALSE(filtro->Cola(QStringLiteral("78"))); // would make 12,578
    EXPECT_EQ(campo.text(), QStringLiteral("12,5"));
    // Emptied so that the next pastes are judged on their own, not joined to "12,5".
    campo.clear();
    EXPECT_FALSE(filtro->Cola(QStringLiteral("1,234"))); // three decimals
    EXPECT_FALSE(filtro->Cola(QStringLiteral("abc")));
    EXPECT_FALSE(filtro->Cola(QStringLiteral("-1"))); // no minus here
    EXPECT_EQ(campo.text(), QString());

    QApplication::clipboard()->setText(QStringLiteral("3,5"));
    // Ctrl+V takes the clipboard route, unlike the direct calls to Cola above.
    QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&campo, &colar);
    EXPECT_EQ(campo.text(), QStringLiteral("3,5"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    QApplication::sendEvent(&campo, &colar);
    EXPECT_EQ(campo.text(), QStringLiteral("3,5"));
}

TEST_F(UiBase, QtTranslationsFollowTheLanguage)
{
    ASSERT_TRUE(CarregaTraducoesQt(3));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    // Loading a second language must replace the first, not merely add to it.
    ASSERT_TRUE(CarregaTraducoesQt(0));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
}

} // namespace
