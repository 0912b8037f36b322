// The language menu through its controller alone: the choice written to the settings file and
// said to apply at the next start; a settings file that cannot be written keeps the language,
// and so does the menu.
#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Mensagem.h"
#include "app/main/ControladorIdioma.h"
#include "app/textos/Textos.h"
#include "tests/support/BancadaControlador.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <memory>

namespace {

class LanguageController : public BancadaControlador {
protected:
    std::unique_ptr<ControladorIdioma> Cria(QMenu &menu)
    {
        auto idioma = std::make_unique<ControladorIdioma>(menu, janela.get());
        idioma->setParent(nullptr); // the test owns it
        return idioma;
    }
    QString Ini() const { return pasta.filePath("MIRELO_II.INI"); }
};

TEST_F(LanguageController, TheChoiceIsWrittenAndSaidToApplyAtTheNextStart)
{
    ArquivoIni(Ini().toStdString()).EscreveTexto("GERAL", "IDIOMA", "0");
    QMenu ajuda;
    auto idioma = Cria(ajuda);
    ASSERT_EQ(ajuda.actions().size(), 1);
    EXPECT_EQ(ajuda.actions().front()->menu(), idioma->Menu());
    EXPECT_EQ(idioma->Menu()->title(), Texto(T17::Idioma));
    ASSERT_TRUE(idioma->Acao(0) && idioma->Acao(3));
    EXPECT_TRUE(idioma->Acao(0)->isChecked());
    EXPECT_EQ(idioma->Acao(3)->text(), QString::fromUtf8("&Français"));

    idioma->Acao(0)->trigger(); // the language in use: nothing to say
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    idioma->Acao(3)->trigger();
    EXPECT_EQ(ArquivoIni(Ini().toStdString()).LeTexto("GERAL", "IDIOMA", ""), "3");
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().texto, Texto(T17::NovoIdiomaSeraUsado));
    EXPECT_TRUE(idioma->Acao(3)->isChecked());
    EXPECT_FALSE(idioma->Acao(0)->isChecked());
    EXPECT_EQ(ControladorIdioma::Escolhido(), 3);
}

TEST_F(LanguageController, ASettingsFileThatCannotBeWrittenKeepsTheLanguageInTheMenuToo)
{
    // Under a plain file: no folder can be made there, no temporary written, even as root.
    QFile arquivo(pasta.filePath("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    qputenv("MIRELO_II_INI", pasta.filePath("arquivo/MIRELO_II.INI").toLocal8Bit());
    QMenu ajuda;
    auto idioma = Cria(ajuda);
    const int antes = ControladorIdioma::Escolhido();
    const int outro = antes == 2 ? 4 : 2;
    ASSERT_TRUE(idioma->Acao(antes)->isChecked());
    idioma->Acao(outro)->trigger();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().tipo, TipoMensagem::Erro);
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().texto, Texto(T14::ErroGravacaoArquivo));
    EXPECT_TRUE(idioma->Acao(antes)->isChecked());
    EXPECT_FALSE(idioma->Acao(outro)->isChecked());
    EXPECT_EQ(ControladorIdioma::Escolhido(), antes);
}

} // namespace
