#include "Inicializacao.h"
#include "JanelaBasica.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    IniciaPrograma(QApplication::arguments());
    JanelaBasica janela;
    janela.show();
    return app.exec();
}
