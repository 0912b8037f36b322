// Picture of the main window with a downloaded document, for the README: a temperature-and-
// humidity logger with a week of readings (as the demo's) is downloaded through the main
// window and the window is grabbed. Run under a real X server (xvfb-run) or offscreen:
//   captura_tela docs/screenshot.png
// The window speaks the settings file's language ($MIRELO_II_INI, [GERAL] IDIOMA).
//   captura_tela --aparencia FOLDER
// grabs instead the main window with its tool bar, the about box and every page of the
// configuration dialogs of five logger families, each against a simulated logger.
//   captura_tela --leitura FOLDER
// grabs the screen (a real X server's, through xvfb-run) with a download's chart, table,
// statistics and cursor read-out on a reading and on the last one, then the same after
// saving, closing and reopening the file: the figures must be the same.
//   captura_tela --documentos FOLDER
// grabs the document windows (CapturaDocumentos.cpp).
//   captura_tela --desfazer FOLDER
// grabs a text mark added, undone and redone from the Edit menu (CapturaDesfazer.cpp).
//   captura_tela --portas FILE
// grabs the screen with the port menu open on a simulated logger started after the program.
//   captura_tela --menus FOLDER
// grabs the screen (xvfb-run) with each menu of the main window open, one picture per menu.
//   captura_tela --semana FOLDER
// a week with a hole, a junction of long-named files, a chart printed to PDF (CapturaSemana.cpp).
//   captura_tela --assinaturas FOLDER
// the signature dialog, the report's signatures, the information page and the archive window
// with their signatures (CapturaAssinaturas.cpp).

#include "app/data/Auxiliares.h"
#include "tools/screenshot/CapturaDocumentos.h"
#include "app/logger/Datalogger.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/data/ui/Icones.h"
#include "app/main/Inicializacao.h"
#include "app/data/ui/Mensagem.h"
#include "app/main/UAbout.h"
#include "app/config/dialogos/UConfiguracaoBase.h"
#include "app/views/RegistroGraficos.h"
#include "tools/simulator/Simulador.h"
#include "app/views/CruzCursor.h"
#include "app/views/UDados.h"
#include "app/views/base/LeituraCursor.h"
#include "app/views/UEstatistica.h"
#include "app/views/UGrafico.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include "qcustomplot.h"
#include "tools/screenshot/Espera.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QTabWidget>
#include <QThread>

#include <cstdio>

using namespace mirelo::sim;

namespace {

int CapturaAparencia(const QString &pasta)
{
    QDir().mkpath(pasta);
    bool ok = true;
    InterceptaMensagens::Liga();
    TFormPrinc principal;
    principal.resize(1366, 740);
    principal.show();
    ok = Grava(principal, pasta + QStringLiteral("/principal.png")) && ok;
    {
        TFormAbout sobre(VersaoPrograma(), &principal);
        sobre.show();
        ok = Grava(sobre, pasta + QStringLiteral("/sobre.png")) && ok;
    }
    const std::pair<int, Familia> modelos[] = {{5, Familia::MarloAA},
                                               {6, Familia::MarloRHT},
                                               {0, Familia::Tesko},
                                               {1, Familia::Pulso},
                                               {4, Familia::Pulso2Canais}};
    for (const auto &[modelo, familia] : modelos) {
        Configuracao c;
        c.publicar = false;
        c.modelo = uint8_t(modelo);
        c.versaoFirmware = modelo == 1 ? 102 : modelo == 0 ? 103 : 112;
        Simulador sim(c);
        TDatalogger dl;
        if (!sim.iniciar() || !dl.AbreComunicacao(QString::fromStdString(sim.caminhoDispositivo()))
            || !LeConfiguracaoRegistrador(dl)) {
            std::fprintf(stderr, "captura_tela: model %d did not answer\n", modelo);
            ok = false;
            continue;
        }
        auto d = CriaDialogoConfiguracao(familia, dl, &principal);
        if (d->RecebeConfiguracoes()) {
            d->tDataHorarioTimer();
            d->show();
            for (int pagina = 0; pagina < d->pgcConfiguracao->count(); ++pagina) {
                d->pgcConfiguracao->setCurrentIndex(pagina);
                ok = Grava(*d, QStringLiteral("%1/%2-%3.png").arg(pasta, d->objectName()).arg(pagina + 1))
                     && ok;
            }
            d->close();
        }
        dl.FechaComunicacao(true);
        sim.parar();
    }
    return ok ? 0 : 1;
}

// The chart, its table and its statistics side by side, the read-out on reading `indice`
// (the last one: the chart's right edge), the table on the same row; the screen grabbed.
bool CapturaDocumento(TFormPrinc &principal, const QString &caminho, size_t indice)
{
    TFormGrafico *grafico = principal.Documentos().Ativo();
    if (!grafico)
        return false;
    auto subjanela = [](QWidget *w) {
        QWidget *p = w->parentWidget();
        return qobject_cast<QMdiSubWindow *>(p) ? p : w;
    };
    TFormDados *dados = nullptr;
    TFormEstatistica *estatistica = nullptr;
    for (TFormDados *d : principal.findChildren<TFormDados *>())
        if (d->GraficoDono() == grafico)
            dados = d;
    for (TFormEstatistica *e : principal.findChildren<TFormEstatistica *>())
        if (e->GraficoDono() == grafico)
            estatistica = e;
    if (!dados || !estatistica)
        return false;
    subjanela(grafico)->showNormal();
    subjanela(grafico)->setGeometry(0, 0, 780, 330);
    for (auto [janela, area] :
         {std::pair<QWidget *, QRect>{dados, {780, 0, 560, 640}}, {estatistica, {0, 330, 780, 310}}}) {
        subjanela(janela)->show();
        janela->show();
        subjanela(janela)->setGeometry(area);
    }
    Espera();
    const ListaLeituras &leituras = grafico->Documento()->Leituras();
    indice = std::min(indice, leituras.size() - 1);
    const bool ultima = indice + 1 == leituras.size();
    QCustomPlot *plot = grafico->Chart();
    const QRect retangulo = plot->axisRect()->rect();
    int x = retangulo.right();
    if (!ultima) {
        // Zoomed to the first hour, so that a pixel is less than a reading, then the first
        // pixel whose read-out is that reading.
        const auto pixel = [&](size_t k) { return int(plot->xAxis->coordToPixel(leituras[k].DataHora)); };
        grafico->ZoomArrasto(
            QPoint(pixel(0), retangulo.top() + 1),
            QPoint(pixel(std::min<size_t>(60, leituras.size() - 1)), retangulo.bottom() - 1));
        Espera();
        for (x = retangulo.left(); x < retangulo.right(); ++x)
            if (LeituraSobCursor(leituras, grafico->Coleta().Intervalo, TempoDoPixel(*plot->xAxis, x), false)
                    .Indice
                == indice)
                break;
    } else {
        grafico->UndoZoom();
        Espera();
    }
    grafico->MoveCursor(QPoint(x, retangulo.center().y()));
    const QModelIndex linha = dados->stgDados->model()->index(int(indice), 0);
    dados->stgDados->scrollTo(linha, QAbstractItemView::PositionAtCenter);
    dados->stgDados->selectRow(int(indice));
    Espera();
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    const bool ok = tela.save(caminho);
    std::printf("%s: %s\n", qPrintable(caminho), ok ? "ok" : "falhou");
    return ok;
}

int CapturaLeitura(const QString &pasta)
{
    QDir().mkpath(pasta);
    Configuracao c;
    c.publicar = false;
    c.modelo = 6;
    c.titulo = "Camara 3";
    c.cenario.intervalo = 60;
    c.cenario.canais = 2;
    c.cenario.onda[0] = Simulador::ondaPadrao(6, 1);
    c.cenario.onda[1] = Simulador::ondaPadrao(6, 2);
    c.cenario.onda[0].forma = Forma::Seno, c.cenario.onda[0].media = 6000, c.cenario.onda[0].amplitude = 1500;
    c.cenario.onda[0].periodo = 97;
    c.cenario.onda[1].forma = Forma::Rampa, c.cenario.onda[1].media = 2500, c.cenario.onda[1].amplitude = 700;
    c.cenario.onda[1].periodo = 61;
    constexpr uint32_t inicio = 851853600; // 29/12/2026 10:00:00
    c.cenario.corridas = {{inicio, 1970}};
    c.relogio = inicio + 1970 * 60 + 600;
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        std::fprintf(stderr, "captura_tela: %s\n", erro.c_str());
        return 1;
    }
    InterceptaMensagens::Liga();
    TFormPrinc principal;
    principal.setGeometry(0, 0, 1366, 740);
    principal.show();
    principal.FormShow({QStringLiteral("Mirelo_II")}, QString::fromStdString(sim.caminhoDispositivo()));
    principal.Descargas().ColetarDados();
    for (int i = 0; i < 4; ++i) // the splash window goes after three seconds
        Espera();
    bool ok = principal.Documentos().Ativo() != nullptr;
    // Reading 12 is one whose value lies on a rounding tie.
    ok = ok && CapturaDocumento(principal, pasta + QStringLiteral("/1-descarga-leitura12.png"), 11);
    ok = ok && CapturaDocumento(principal, pasta + QStringLiteral("/2-descarga-ultima.png"), SIZE_MAX);
    const QString arquivo = pasta + QStringLiteral("/camara3.mrl");
    ok = ok && principal.Documentos().Ativo()->GravaArquivo(arquivo);
    if (ok) {
        principal.Documentos().Ativo()->close();
        Espera();
        principal.Arquivos().AbreArquivosSoltos({arquivo});
        Espera();
    }
    ok = ok && CapturaDocumento(principal, pasta + QStringLiteral("/3-reaberto-leitura12.png"), 11);
    ok = ok && CapturaDocumento(principal, pasta + QStringLiteral("/4-reaberto-ultima.png"), SIZE_MAX);
    sim.parar();
    return ok ? 0 : 1;
}

// The port menu of the running program open on a simulated logger started after the program:
// the whole screen is grabbed (a real X server shows the open menu).
int CapturaPortas(const QString &destino)
{
    const QString pastaPortas = QDir::temp().absoluteFilePath(
        QStringLiteral("mirelo-captura-portas-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(pastaPortas);
    qputenv("MIRELO_PORTS_DIR", QFile::encodeName(pastaPortas));
    InterceptaMensagens::Liga();
    TFormPrinc principal;
    // The whole screen, also without a window manager to maximise it.
    principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    principal.show();
    principal.FormShow({QStringLiteral("Mirelo_II")});
    // The splash window comes and goes in the first four seconds.
    for (int i = 0; i < 90; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }

    Configuracao c;
    c.nome = "camara-fria";
    c.pastaPortas = pastaPortas.toStdString();
    Simulador sim(c);
    if (!sim.iniciar()) {
        std::fprintf(stderr, "captura_tela: the simulator did not start\n");
        return 1;
    }
    auto *menu = principal.menuBar()->findChild<QMenu *>(QStringLiteral("ItemPorta"));
    const QString link = QString::fromStdString(sim.caminhoLink());
    auto listado = [&] {
        for (QAction *a : menu->actions())
            if (a->data().toString() == link)
                return true;
        return false;
    };
    for (int i = 0; i < 200 && !listado(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    std::printf("%s %s\n", qPrintable(link), listado() ? "listed" : "not listed");
    QMenuBar *barra = principal.menuBar();
    menu->popup(barra->mapToGlobal(barra->actionGeometry(menu->menuAction()).bottomLeft()));
    Espera();
    const bool gravou = QGuiApplication::primaryScreen()->grabWindow(0).save(destino);
    menu->close();
    sim.parar();
    QDir(pastaPortas).removeRecursively();
    std::printf("%s: %s\n", qPrintable(destino), gravou ? "ok" : "falhou");
    return gravou && listado() ? 0 : 1;
}

int CapturaMenus(const QString &pasta)
{
    QDir().mkpath(pasta);
    bool ok = true;
    TFormPrinc principal;
    principal.resize(1366, 740);
    principal.move(0, 0);
    principal.show();
    Espera();
    for (QAction *acao : principal.menuBar()->actions()) {
        QMenu *menu = acao->menu();
        if (!menu)
            continue;
        menu->popup(principal.menuBar()->mapToGlobal(principal.menuBar()->actionGeometry(acao).bottomLeft()));
        Espera();
        const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString caminho = QStringLiteral("%1/menu-%2.png").arg(pasta, menu->objectName());
        const bool gravou = tela.copy(0, 0, 700, 500).save(caminho);
        std::printf("%s: %s\n", qPrintable(caminho), gravou ? "ok" : "falhou");
        ok = gravou && ok;
        menu->hide();
        Espera();
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The language, dates and numbers of the settings file and the locale, as the program starts.
    IniciaPrograma({QApplication::arguments().value(0)});
    QApplication::setWindowIcon(IconePrograma());
    AjustaEstiloDialogos();
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--aparencia"))
        return CapturaAparencia(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--leitura"))
        return CapturaLeitura(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--menus"))
        return CapturaMenus(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--documentos"))
        return CapturaDocumentos(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--portas"))
        return CapturaPortas(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--desfazer"))
        return CapturaDesfazer(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--trilha"))
        return CapturaTrilha(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--semana"))
        return CapturaSemana(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--assinaturas"))
        return CapturaAssinaturas(QString::fromLocal8Bit(argv[2]));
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
    principal.Descargas().ColetarDados();
    if (principal.Documentos().Ativo())
        principal.Documentos().Ativo()->showMaximized();
    for (int i = 0; i < 40; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(25);
    }
    const bool gravou = principal.grab().save(destino);
    if (principal.Documentos().Ativo())
        principal.Documentos().Ativo()->ArquivoSalvo(true);
    sim.parar();
    std::printf("%s: %s\n", qPrintable(destino), gravou ? "ok" : "falhou");
    return gravou ? 0 : 1;
}
