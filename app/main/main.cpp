#include "app/auditoria/FilaAuditoria.h"
#include "app/data/ui/Ajuda.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/data/ui/Icones.h"
#include "app/main/Inicializacao.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"
#include "app/main/UProtot.h"

#include <QApplication>
#include <QIcon>

#include <utility>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The installed desktop entry and icon (packaging/): the desktop ties the windows to them.
    // Every window carries the icon, from the theme or the program's own copy.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirelo.MireloII"));
    QApplication::setWindowIcon(IconePrograma());
    AjustaEstiloDialogos();
    const ResultadoInicio inicio = IniciaPrograma(QApplication::arguments());
    DefineIdiomaAjuda(inicio.idioma);
    // Every download filed by automatic storage and every save goes into the archive too; an
    // archive out of reach is told once per run, and the file waits there to be indexed later.
    InstalaPosGravacao([](const QString &erro) {
        Mensagem(TipoMensagem::Aviso, erro + QStringLiteral("\n\n") + Texto(T21::ArquivoFoiGravadoPrograma));
    });
    // The program's trail records are written on a thread of their own (a server out of reach
    // never holds up the window), the journal's waiting ones first.
    IniciaAuditoriaEmFundo();

    // "--porta DEVICE" opens that port at start in place of the stored one; the first other
    // argument is a document to open.
    QStringList argumentos{QApplication::arguments().value(0)};
    QString porta;
    const QStringList &resto = inicio.opcoes.argumentos;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        if (resto.at(i) == QLatin1String("--porta") && i + 1 < resto.size())
            porta = resto.at(++i);
        else
            argumentos << resto.at(i);
    }

    int codigo = 0;
    {
        TFormPrinc principal;
        principal.show();
        principal.FormShow(argumentos, porta);
        codigo = app.exec();
    }
    // After the windows, whose going may still record (a comment typed just before closing).
    EncerraAuditoriaEmFundo();
    return codigo;
}
