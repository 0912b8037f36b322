<<<<<<< HEAD
#include "ArquivoIni.h"
#include "UProtot.h"
=======
#include "Inicializacao.h"
#include "JanelaBasica.h"
>>>>>>> main

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
<<<<<<< HEAD
    app.setApplicationName(QStringLiteral("Mirelo II"));

    // Options of our own: "--ini FILE" (settings file) and "--porta DEVICE" (port to open at
    // start in place of the stored one). Anything else is the document to open.
    QStringList argumentos{app.arguments().value(0)};
    QString porta;
    const QStringList todos = app.arguments();
    for (int i = 1; i < todos.size(); ++i) {
        if (todos.at(i) == QLatin1String("--ini") && i + 1 < todos.size())
            DefineCaminhoIniLinhaComando(todos.at(++i).toStdString());
        else if (todos.at(i) == QLatin1String("--porta") && i + 1 < todos.size())
            porta = todos.at(++i);
        else
            argumentos << todos.at(i);
    }

    TFormPrinc principal;
    principal.show();
    principal.FormShow(argumentos, porta);
=======
    IniciaPrograma(QApplication::arguments());
    JanelaBasica janela;
    janela.show();
>>>>>>> main
    return app.exec();
}
