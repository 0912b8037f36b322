/*
 * Builds a submenu of five checkable actions and turns a click on one into a write to the settings
 * file. The choice is not cached: Escolhe reads the stored number again and compares the request
 * with that, because Qt has already moved the check mark when a click arrives.
 */
#include "app/main/ControladorIdioma.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/IdiomaSistema.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Language numbers 0-4, each named in itself so a user lost in a foreign interface finds it.
const char *const NomesIdiomas[] = {"&Português", "&English", "&Magyar", "&Français", "E&spañol"};

} // namespace

int ControladorIdioma::Escolhido()
{
    // A number outside 0-4 becomes 1, so a stored 7 checks "&English".
    const int idioma = IdiomaConfigurado(ArquivoIniPrograma(), 0);
    return idioma >= 0 && idioma <= 4 ? idioma : 1;
}

ControladorIdioma::ControladorIdioma(QMenu &menu, QWidget *janela)
    : QObject(janela), idiomas_(menu.addMenu(Texto(T17::Idioma))), janela_(janela)
{
    idiomas_->setObjectName(QStringLiteral("ItemIdioma"));
    // The group is exclusive by default: checking one action unchecks the previous one.
    auto *grupo = new QActionGroup(idiomas_);
    const int atual = Escolhido();
    for (int idioma = 0; idioma < 5; ++idioma) {
        QAction *acao = idiomas_->addAction(QString::fromUtf8(NomesIdiomas[idioma]));
        // Acao looks actions up by this name, so both patterns must stay equal.
        acao->setObjectName(QStringLiteral("ItemIdioma%1").arg(idioma));
        acao->setCheckable(true);
        acao->setChecked(idioma == atual);
        grupo->addAction(acao);
        // setChecked does not emit triggered, so Escolhe can move the mark without calling itself
        // again.
        connect(acao, &QAction::triggered, this, [this, idioma] { Escolhe(idioma); });
    }
}

QAction *ControladorIdioma::Acao(int idioma) const
{
    return idiomas_->findChild<QAction *>(QStringLiteral("ItemIdioma%1").arg(idioma));
}

void ControladorIdioma::Escolhe(int idioma)
{
    const int anterior = Escolhido();
    if (idioma == anterior || idioma < 0 || idioma > 4)
        return;
    ArquivoIni ini = ArquivoIniPrograma();
    if (!cfg::EscreveInteiro(ini, cfg::Idioma, idioma)) {
        // A read-only settings file keeps its language; so does the menu.
        if (QAction *marcada = Acao(anterior))
            marcada->setChecked(true);
        Mensagem(TipoMensagem::Erro, Texto(T14::ErroGravacaoArquivo), QMessageBox::Ok, janela_);
        return;
    }
    // Needed when Escolhe is called without a click.
    if (QAction *escolhida = Acao(idioma))
        escolhida->setChecked(true);
    Mensagem(TipoMensagem::Informacao, Texto(T17::NovoIdiomaSeraUsado), QMessageBox::Ok, janela_);
}
