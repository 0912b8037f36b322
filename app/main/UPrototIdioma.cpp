// The language menu: each language by its own name; the choice goes to [GERAL] IDIOMA and
// takes effect at the next start (every window reads its texts when it is created).
#include "app/main/UProtot.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/base/IdiomaSistema.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Language numbers 0-4, each named in itself so a user lost in a foreign interface finds it.
const char *const NomesIdiomas[] = {"&Português", "&English", "&Magyar", "&Français", "E&spañol"};

// The language the settings file chooses, as the language library answers it (any number
// it does not know is English).
int IdiomaEscolhido()
{
    const int idioma = IdiomaConfigurado(ArquivoIniPrograma(), 0);
    return idioma >= 0 && idioma <= 4 ? idioma : 1;
}

} // namespace

void TFormPrinc::CriaMenuIdioma(QMenu *menu)
{
    QMenu *idiomas = menu->addMenu(Texto(T17::Idioma));
    idiomas->setObjectName(QStringLiteral("ItemIdioma"));
    auto *grupo = new QActionGroup(idiomas);
    const int atual = IdiomaEscolhido();
    for (int idioma = 0; idioma < 5; ++idioma) {
        QAction *acao = idiomas->addAction(QString::fromUtf8(NomesIdiomas[idioma]));
        acao->setObjectName(QStringLiteral("ItemIdioma%1").arg(idioma));
        acao->setCheckable(true);
        acao->setChecked(idioma == atual);
        grupo->addAction(acao);
        connect(acao, &QAction::triggered, this, [this, idioma, idiomas] {
            const int anterior = IdiomaEscolhido();
            if (idioma == anterior)
                return;
            ArquivoIni ini = ArquivoIniPrograma();
            if (!cfg::EscreveInteiro(ini, cfg::Idioma, idioma)) {
                // A read-only settings file keeps its language; so does the menu.
                if (QAction *marcada =
                        idiomas->findChild<QAction *>(QStringLiteral("ItemIdioma%1").arg(anterior)))
                    marcada->setChecked(true);
                Mensagem(TipoMensagem::Erro, Texto(T14::ErroGravacaoArquivo), QMessageBox::Ok, this);
                return;
            }
            Mensagem(TipoMensagem::Informacao, Texto(T17::NovoIdiomaSeraUsado), QMessageBox::Ok, this);
        });
    }
    acoes_.insert(idiomas->objectName(), idiomas->menuAction());
}
