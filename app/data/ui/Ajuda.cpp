/*
 * Ties help contexts to widgets and turns F1 into an opened page. A context is kept as a dynamic
 * property on the widget; the key filter on the application finds the widget concerned, climbs its
 * parents for a context and hands it to the same function that other callers use to open help. The
 * language shared by these functions stays 0, Portuguese, until it is set.
 */
#include "app/data/ui/Ajuda.h"

#include "app/data/ui/JanelaAjuda.h"
#include "app/data/MapaAjuda.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/base/PastaPrograma.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

const char kPropriedade[] = "contextoAjuda";
int idiomaAjuda = 0;

class TeclaAjuda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_F1
            || static_cast<QKeyEvent *>(evento)->modifiers() != Qt::NoModifier)
            return false;
        // The key reaches the window first, then the widget with the focus.
        QWidget *origem = qobject_cast<QWidget *>(objeto);
        // A native window is a QObject but no QWidget, so the cast gives null and the focus
        // decides.
        if (!origem)
            origem = QApplication::focusWidget();
        if (!origem)
            origem = QApplication::activeWindow();
        if (!origem)
            return false;
        AbreAjuda(ContextoAjuda(origem), origem->window());
        // Stopping the key here keeps the same press from reaching the focused widget and opening
        // the help twice.
        return true;
    }
};

QPointer<TeclaAjuda> tecla;

} // namespace

void DefineContextoAjuda(QWidget *widget, int contexto)
{
    if (widget)
        widget->setProperty(kPropriedade, contexto);
}

int ContextoAjuda(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        // A property never set reads as 0, so the climb goes on: a button without one, in a group
        // with 12, in a window with 3, gives 12.
        const int contexto = widget->property(kPropriedade).toInt();
        if (contexto > 0)
            return contexto;
    }
    return 0;
}

void DefineIdiomaAjuda(int idioma)
{
    idiomaAjuda = idioma;
}

bool AbreAjuda(int contexto, QWidget *pai)
{
    const QString pastaPrograma = QFile::decodeName(QByteArray::fromStdString(PastaPrograma()));
    const QUrl endereco = EnderecoAjuda(contexto, idiomaAjuda, pastaPrograma);
    const bool portugues = idiomaAjuda == 0;
    if (endereco.isEmpty()) {
        const QString pasta = pastaPrograma + QStringLiteral("/help");
        Mensagem(TipoMensagem::Aviso,
                 (portugues ? QStringLiteral("As páginas de ajuda não foram encontradas (%1).")
                            : QStringLiteral("The help pages were not found (%1)."))
                     .arg(pasta),
                 QMessageBox::Ok, pai);
        return false;
    }
    JanelaAjuda::Mostra(endereco, EnderecoAjuda(100, idiomaAjuda, pastaPrograma), pai);
    return true;
}

void InstalaTeclaAjuda()
{
    // The pointer clears itself when the application object deletes its child, so the filter can
    // be installed again on a new one.
    if (tecla || !qApp)
        return;
    tecla = new TeclaAjuda(qApp);
    qApp->installEventFilter(tecla);
}
