// Picture of the main window with a downloaded document, for the README: a temperature-and-
// humidity logger with a week of readings (as the demo's) is downloaded through the main
// window and the window is grabbed. Run under a real X server (xvfb-run) or offscreen:
//   captura_tela docs/screenshot.png

#include "Mensagem.h"
#include "RegistroGraficos.h"
#include "Simulador.h"
#include "UGrafico.h"
#include "UProtot.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QThread>

#include <cstdio>

using namespace mirelo::sim;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot.png");

    Configuracao c;
    c.publicar = false;
    c.modelo = 6;
    c.titulo = "Camara 3";
    c.cenario.intervalo = 300;
    c.cenario.canais = 2;
    c.cenario.onda[0] = Simulador::ondaPadrao(6, 1);
    c.cenario.onda[1] = Simulador::ondaPadrao(6, 2);
    const QDateTime agora = QDateTime::currentDateTime();
    const uint32_t segundos = uint32_t(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).secsTo(agora));
    c.cenario.corridas = {{segundos - 7 * 86400, 7 * 288}};
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        std::fprintf(stderr, "captura_tela: %s\n", erro.c_str());
        return 1;
    }

    InterceptaMensagens::Liga(); // the end-of-download message is answered here
    TFormPrinc principal;
    principal.resize(1100, 640);
    principal.show();
    principal.FormShow({QStringLiteral("Mirelo_II")}, QString::fromStdString(sim.caminhoDispositivo()));
    principal.ItemColetarDadosClick();
    if (GraficoAtivo)
        GraficoAtivo->showMaximized();
    for (int i = 0; i < 40; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(25);
    }
    const bool gravou = principal.grab().save(destino);
    if (GraficoAtivo)
        GraficoAtivo->ArquivoSalvo(true);
    sim.parar();
    std::printf("%s: %s\n", qPrintable(destino), gravou ? "ok" : "falhou");
    return gravou ? 0 : 1;
}
