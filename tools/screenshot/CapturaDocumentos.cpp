// Pictures of the document windows for a look at them under a real X server: a downloaded
// acquisition whose two runs are four hours apart, a three-reading document, a flat one-
// reading document, the zoom range dialog, the report's preview, a formula chart and the
// junction across the hole. In the settings file's language ($MIRELO_II_INI, [GERAL] IDIOMA).
//   captura_tela --documentos FOLDER

#include "tools/screenshot/CapturaDocumentos.h"

#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/formula/ui/UFormula.h"
#include "app/junction/UJuncao.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UConfigZoom.h"
#include "app/views/UGrafico.h"
#include "tools/simulator/Simulador.h"
#include "tools/screenshot/Espera.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QThread>

#include <cstdio>

using namespace mirelo::sim;

namespace {

// The first `n` readings of `c`, with the extremes they have.
COLETA Primeiras(const COLETA &c, size_t n, bool plana)
{
    // The copy still shares its list of readings with `c`, so a new list is built before anything
    // is changed; writing through `r.Leituras` here would alter the source document.
    COLETA r = c;
    // `n` must lie between 1 and the number of readings in `c`: the copy doesn't clamp it, and
    // front() and back() below need at least one element.
    auto lista = std::make_shared<ListaLeituras>(c.Leituras->begin(), c.Leituras->begin() + long(n));
    if (plana)
        for (Nodo_leitura &l : *lista)
            l.ValorCanal1 = lista->front().ValorCanal1, l.ValorCanal2 = lista->front().ValorCanal2;
    r.Leituras = lista;
    r.NumeroLeituras = int32_t(n);
    // Counts values, not instants: 3 readings of 2 channels give 6.
    r.TotalAquisicoes = int32_t(n) * r.NumeroCanais;
    r.PrimeiraAquisicao = lista->front().DataHora;
    r.UltimaAquisicao = lista->back().DataHora;
    // The extremes copied from `c` belong to the whole acquisition, so they restart at the first
    // reading and widen over the shortened list. With one reading, minimum and maximum stay equal.
    r.MinimoCanal1 = r.MaximoCanal1 = lista->front().ValorCanal1;
    r.MinimoCanal2 = r.MaximoCanal2 = lista->front().ValorCanal2;
    for (const Nodo_leitura &l : *lista) {
        r.MinimoCanal1 = std::min(r.MinimoCanal1, l.ValorCanal1);
        r.MaximoCanal1 = std::max(r.MaximoCanal1, l.ValorCanal1);
        r.MinimoCanal2 = std::min(r.MinimoCanal2, l.ValorCanal2);
        r.MaximoCanal2 = std::max(r.MaximoCanal2, l.ValorCanal2);
    }
    return r;
}

void Ativa(TFormPrinc &principal, QMdiSubWindow *janela)
{
    // Activation comes first because the menu actions triggered later work on the active document.
    // The wait lets the event loop lay out and paint the maximized window before it is grabbed.
    principal.AreaDocumentos()->setActiveSubWindow(janela);
    janela->showMaximized();
    Espera();
}

} // namespace

int CapturaDocumentos(const QString &pasta)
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
    // Seconds since the start of 2000 in local time, the scale in which the simulated runs give
    // their starting instants.
    const uint32_t agora =
        uint32_t(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).secsTo(QDateTime::currentDateTime()));
    // Two runs of a day and a half, four hours apart.
    const uint32_t primeira = agora - 3 * 86400 - 4 * 3600;
    // Each run lasts 432 * 300 s = 36 h, and the second starts 40 h after the first. 36 + 4 + 36 =
    // 76 h, which is the 3 days and 4 hours taken from the present, so the second run ends about
    // now.
    c.cenario.corridas = {{primeira, 432}, {primeira + 432 * 300 + 4 * 3600, 432}};
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        std::fprintf(stderr, "captura_tela: %s\n", erro.c_str());
        return 1;
    }
    // Switched on before the download, so that its closing message is answered without a user.
    InterceptaMensagens::Liga();
    TFormPrinc principal;
    principal.resize(1366, 740);
    principal.show();
    principal.FormShow({QStringLiteral("Mirelo_II")}, QString::fromStdString(sim.caminhoDispositivo()));
    principal.Descargas().ColetarDados();
    // The readings are in the document by now; everything below works on documents and needs no
    // logger.
    sim.parar();
    TFormGrafico *descarga = principal.Documentos().Ativo();
    if (!descarga) {
        std::fprintf(stderr, "captura_tela: the download made no document\n");
        return 1;
    }
    bool ok = true;
    // The short documents are cut from the downloaded one, which has to stay open while they are
    // made.
    TFormGrafico *tres = principal.Arquivos().NovoGrafico(QStringLiteral("Tres leituras"),
                                                          Primeiras(descarga->Coleta(), 3, false), false);
    Ativa(principal, tres);
    // Grava stands before `&& ok` so that a failed picture doesn't stop the later ones from being
    // taken; the failure still reaches the return value.
    ok = Grava(principal, pasta + QStringLiteral("/tres-leituras.png")) && ok;
    // With `plana`, channel 2 takes the value of channel 1, so the single reading leaves both
    // channels on one value with no range between the extremes.
    TFormGrafico *uma = principal.Arquivos().NovoGrafico(QStringLiteral("Uma leitura"),
                                                         Primeiras(descarga->Coleta(), 1, true), false);
    Ativa(principal, uma);
    ok = Grava(principal, pasta + QStringLiteral("/uma-leitura.png")) && ok;

    // Active again for the dialogs below, and for the formula check, which compares the new active
    // document with this one.
    Ativa(principal, descarga);
    ok = Grava(principal, pasta + QStringLiteral("/descarga-lacuna.png")) && ok;
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        d.show();
        ok = Grava(d, pasta + QStringLiteral("/faixa-zoom.png")) && ok;
        return false;
    };
    descarga->ConfigFaixaZoom();
    // Cleared as soon as the call is over, since the handler holds references to locals of this
    // function.
    Respostas().FaixaZoom = nullptr;

    Respostas().Visualizacao = [&](QPrintPreviewDialog &dialogo) {
        dialogo.show();
        ok = Grava(dialogo, pasta + QStringLiteral("/relatorio-previa.png")) && ok;
    };
    principal.Acao("ItemRelatorio")->trigger();
    Respostas().Visualizacao = nullptr;

    // A linear formula on the current chart.
    Respostas().Formula = [](TFrmFormula &d) {
        // The handler fills in the dialog as a user would, then runs the OK code itself; choosing
        // the current acquisition makes the active download the source.
        d.lsbFormula->setCurrentRow(5);
        d.medParmA->setText(QStringLiteral("2"));
        d.rdbColetaAtual->setChecked(true);
        d.btnOkClick();
        return true;
    };
    principal.Acao("ItemFormula")->trigger();
    Respostas().Formula = nullptr;
    // A new chart becomes the active document. If the download is still the active one, no formula
    // chart was made and the run counts as failed.
    if (TFormGrafico *formula = principal.Documentos().Ativo(); formula && formula != descarga) {
        Ativa(principal, formula);
        ok = Grava(principal, pasta + QStringLiteral("/formula.png")) && ok;
        // Marked as saved so that close() doesn't stop at the question about unsaved changes.
        formula->ArquivoSalvo(true);
        formula->close();
        Espera();
    } else {
        std::fprintf(stderr, "captura_tela: no formula chart\n");
        ok = false;
    }

    // Gone before the junction is made; the download and the three-reading chart remain open.
    uma->ArquivoSalvo(true);
    uma->close();
    Espera();
    principal.Acao("ItemJuncao")->trigger();
    Espera();
    // subWindowList() returns a list by value, so closing a junction inside the loop doesn't
    // disturb the iteration.
    for (QMdiSubWindow *j : principal.AreaDocumentos()->subWindowList())
        if (auto *juncao = qobject_cast<TFormJuncao *>(j)) {
            Ativa(principal, juncao);
            ok = Grava(principal, pasta + QStringLiteral("/juncao-lacuna.png")) && ok;
            juncao->GravaArquivo(pasta + QStringLiteral("/juncao.mrj"));
            juncao->close();
        }
    for (TFormGrafico *g : principal.Documentos().Graficos())
        g->ArquivoSalvo(true);
    return ok ? 0 : 1;
}
