// Pictures of a week of readings for a look under a real X server: the chart of a download
// over a week with a hole of ten hours, three files with long names (with underscores) joined,
// the chart printed to a PDF file (to be rendered with pdftoppm), and the window arrangement
// (new documents, cascade, side by side). In the settings file's language.
//   captura_tela --semana FOLDER

#include "tools/screenshot/CapturaDocumentos.h"

#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/junction/UJuncao.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UGrafico.h"
#include "tools/simulator/Simulador.h"
#include "tools/screenshot/Espera.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QThread>

#include <cstdio>

using namespace mirelo::sim;

namespace {

// `c` with its values moved by `delta` and its instants by `horas`.
COLETA Variante(const COLETA &c, double delta, double horas)
{
    // Copying the structure leaves the readings shared with `c`. The list is cloned next, so the
    // shifts below don't reach the source, which serves for several variants.
    COLETA r = c;
    auto lista = std::make_shared<ListaLeituras>(*c.Leituras);
    for (Nodo_leitura &l : *lista) {
        // Channel 2 moves twice as far as channel 1: a `delta` of 3 adds 3 to one and 6 to the
        // other.
        l.ValorCanal1 += delta, l.ValorCanal2 += 2 * delta;
        // Instants are counted in days, so 5 hours add 5 / 24, about 0.208.
        l.DataHora += horas / 24;
    }
    r.Leituras = lista;
    // A constant shift keeps the order of the values, so the extremes move with them and needn't
    // be searched again. They must use the same factors as the readings above.
    r.MinimoCanal1 += delta, r.MaximoCanal1 += delta;
    r.MinimoCanal2 += 2 * delta, r.MaximoCanal2 += 2 * delta;
    r.PrimeiraAquisicao += horas / 24, r.UltimaAquisicao += horas / 24;
    return r;
}

} // namespace

int CapturaSemana(const QString &pasta)
{
    QDir().mkpath(pasta);
    Configuracao c;
    c.publicar = false;
    c.modelo = 6;
    c.titulo = "Camara 3";
    c.cenario.intervalo = 300;
    c.cenario.canais = 2;
    c.cenario.onda[0] = Simulador::ondaPadrao(6, 1);
    c.cenario.onda[1] = Simulador::ondaPadrao(6, 2);
    const uint32_t agora =
        uint32_t(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).secsTo(QDateTime::currentDateTime()));
    // A week: three days, a hole of ten hours, the rest.
    const uint32_t primeira = agora - 7 * 86400 - 3 * 3600 - 17;
    // The first run has 864 readings, exactly three days at 300 s. The second starts ten hours
    // after that and has 1014 readings, 84.5 hours. Together they span 166.5 of the 171 hours
    // counted back, so the data ends about four and a half hours before now.
    c.cenario.corridas = {{primeira, 3 * 288}, {primeira + 3 * 86400 + 10 * 3600, 3 * 288 + 150}};
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        std::fprintf(stderr, "captura_tela: %s\n", erro.c_str());
        return 1;
    }
    // Needed before ColetarDados, whose final message would otherwise wait for a user.
    InterceptaMensagens::Liga();
    TFormPrinc principal;
    principal.resize(1366, 740);
    principal.show();
    principal.FormShow({QStringLiteral("Mirelo_II")}, QString::fromStdString(sim.caminhoDispositivo()));
    principal.Descargas().ColetarDados();
    sim.parar();
    TFormGrafico *descarga = principal.Documentos().Ativo();
    if (!descarga) {
        std::fprintf(stderr, "captura_tela: the download made no document\n");
        return 1;
    }
    bool ok = true;
    Espera();
    // Taken before the window is maximized, to show the size and place a new document gets by
    // itself.
    ok = Grava(principal, pasta + QStringLiteral("/1-janela-nova.png")) && ok;
    descarga->showMaximized();
    ok = Grava(principal, pasta + QStringLiteral("/2-semana-lacuna.png")) && ok;

    // The chart printed to a PDF file from the preview.
    const QString pdf = pasta + QStringLiteral("/3-grafico-impresso.pdf");
    // Runs in place of the user at the preview. Without a preview widget it returns early and
    // nothing is printed.
    Respostas().Visualizacao = [&](QPrintPreviewDialog &dialogo) {
        auto *previa = dialogo.findChild<QPrintPreviewWidget *>();
        if (!previa)
            return;
        previa->updatePreview();
        // Format and file name must be set before print(), which paints the pages on this same
        // printer.
        dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo.printer()->setOutputFileName(pdf);
        previa->print();
    };
    principal.Acao("ItemImprimir")->trigger();
    Respostas().Visualizacao = nullptr;
    std::printf("%s: written\n", qPrintable(pdf));

    // Three files with long names, opened and joined.
    const QStringList nomes = {QStringLiteral("60125_2026-12-26_1950_camara_fria_norte_lado_A.mrl"),
                               QStringLiteral("60126_2026-12-26_1952_camara_fria_sul.mrl"),
                               QStringLiteral("60127_2026-12-27_0815_antecamara_de_expedicao_doca_4.mrl")};
    // The passes shift the download by 0, 3 and 6 on channel 1, by 0, 6 and 12 on channel 2, and
    // by 0, 5 and 10 hours, so the three files differ in both values and time.
    for (int k = 0; k < nomes.size(); ++k) {
        TFormGrafico *g = principal.Arquivos().NovoGrafico(
            QStringLiteral("v"), Variante(descarga->Coleta(), 3.0 * k, 5.0 * k), false);
        // A chart that wasn't made or couldn't be written fails the run, but the remaining names
        // are still tried.
        if (!g || !g->GravaArquivo(pasta + QLatin1Char('/') + nomes[k]))
            ok = false;
        if (g) {
            // Also covers a failed write, after which close() could still ask about unsaved
            // changes.
            g->ArquivoSalvo(true);
            g->close();
        }
        Espera();
    }
    // Closed only after the loop, because each variant is computed from its readings. From here on
    // the open charts come from the files just written.
    descarga->ArquivoSalvo(true);
    descarga->close();
    Espera();
    for (const QString &nome : nomes)
        principal.Arquivos().AbrirGrafico(pasta + QLatin1Char('/') + nome);
    Espera();
    ok = Grava(principal, pasta + QStringLiteral("/4-tres-abertos.png")) && ok;
    // Both arrangements act on the same three open charts, so the side-by-side picture starts from
    // the cascade.
    principal.Acao("ItemCascata")->trigger();
    ok = Grava(principal, pasta + QStringLiteral("/5-cascata.png")) && ok;
    principal.Acao("ItemVerticalmente")->trigger();
    ok = Grava(principal, pasta + QStringLiteral("/6-lado-a-lado.png")) && ok;
    principal.Acao("ItemJuncao")->trigger();
    Espera();
    for (QMdiSubWindow *j : principal.AreaDocumentos()->subWindowList())
        if (auto *juncao = qobject_cast<TFormJuncao *>(j)) {
            // Activated without maximizing, so the junction is first grabbed at its normal size.
            // It must also be the active window for the print action below to print it.
            principal.AreaDocumentos()->setActiveSubWindow(juncao);
            ok = Grava(principal, pasta + QStringLiteral("/7-juncao-normal.png")) && ok;
            juncao->showMaximized();
            ok = Grava(principal, pasta + QStringLiteral("/8-juncao-maximizada.png")) && ok;
            const QString pdfJuncao = pasta + QStringLiteral("/9-juncao-impressa.pdf");
            // The handler refers to `pdfJuncao`, which lives for one pass of the loop, so it is
            // removed before the pass ends.
            Respostas().Visualizacao = [&](QPrintPreviewDialog &dialogo) {
                auto *previa = dialogo.findChild<QPrintPreviewWidget *>();
                if (!previa)
                    return;
                previa->updatePreview();
                dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialogo.printer()->setOutputFileName(pdfJuncao);
                previa->print();
            };
            principal.Acao("ItemImprimir")->trigger();
            Respostas().Visualizacao = nullptr;
            // The junction was never saved, so the answer to the question is set up before close()
            // can ask it.
            InterceptaMensagens::Responde(QMessageBox::No);
            juncao->close();
        }
    // Leaves no chart with unsaved changes when the main window is destroyed on return.
    for (TFormGrafico *g : principal.Documentos().Graficos())
        g->ArquivoSalvo(true);
    return ok ? 0 : 1;
}
