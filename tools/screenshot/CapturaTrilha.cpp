// Pictures of the audit trail window over the main window, listing the records of the archive the
// settings file names (made beforehand, e.g. by mirelo-cli on a throw-away archive), and of the
// reason a save asks for when the settings require one ([AUDITORIA] EXIGE_MOTIVO=1).
//   captura_tela --trilha FOLDER

#include "tools/screenshot/CapturaDocumentos.h"

#include "app/auditoria/ModeloTrilha.h"
#include "app/auditoria/ui/JanelaTrilha.h"
#include "app/data/ui/DialogoMotivo.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/main/ControladorArquivos.h"
#include "app/main/UProtot.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UGrafico.h"
#include "tools/screenshot/Espera.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

// One channel, a reading every ten minutes over four hours.
COLETA ExemploTrilha()
{
    COLETA c;
    c.Modelo = 6;
    c.NumeroCanais = 1;
    c.CanaisAtivos = 1;
    c.SensorCanal1 = 1;
    c.Intervalo = 600;
    c.NumeroSerie = 4711;
    c.Titulo = "Camara 3";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.DecimaisCanal1 = 1;
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < 24; ++k) {
        Nodo_leitura n;
        n.DataHora = 46020.0 + k * 600.0 / 86400.0;
        n.ValorCanal1 = std::round((4.0 + 1.5 * std::sin(k / 4.0)) * 10) / 10;
        c.Leituras->push_back(n);
    }
    c.NumeroLeituras = int32_t(c.Leituras->size());
    c.TotalAquisicoes = c.NumeroLeituras;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    OrdenaMinMax(c);
    return c;
}

bool TelaTrilha(const QString &caminho)
{
    Espera();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(caminho);
    std::printf("%s: %s\n", qPrintable(caminho), ok ? "ok" : "falhou");
    return ok;
}

} // namespace

int CapturaTrilha(const QString &pasta)
{
    QDir().mkpath(pasta);
    TFormPrinc principal;
    principal.resize(1366, 740);
    principal.move(0, 0);
    principal.show();
    for (int i = 0; i < 8; ++i) // the splash window goes after three seconds
        Espera();

    QAction *item = principal.findChild<QAction *>(QStringLiteral("ItemTrilhaAuditoria"));
    if (!item)
        return 1;
    item->trigger();
    TFormTrilhaAuditoria *trilha = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<TFormTrilhaAuditoria *>(w); j && j->isVisible())
            trilha = j;
    if (!trilha)
        return 1;
    trilha->move(40, 60);
    bool ok = TelaTrilha(pasta + QStringLiteral("/trilha.png"));
    // Filtered by an action's start, sorted by serial, the last columns (values and reason) shown.
    trilha->cbxAcao->setCurrentText(QStringLiteral("re"));
    trilha->btnProcurarClick();
    trilha->stgTrilha->sortByColumn(ColunaTrilhaSerie, Qt::DescendingOrder);
    trilha->stgTrilha->scrollTo(trilha->stgTrilha->model()->index(0, ColunaTrilhaMotivo));
    ok = TelaTrilha(pasta + QStringLiteral("/trilha-filtro.png")) && ok;
    trilha->close();

    // The reason a save asks for: grabbed while it is up, then cancelled (nothing is saved).
    TFormGrafico *g = principal.Arquivos().NovoGrafico(QStringLiteral("camara3"), ExemploTrilha(), false);
    if (!g)
        return 1;
    g->showMaximized();
    Espera();
    bool perguntou = false;
    Respostas().Motivo = [&](TfrmMotivo &d) {
        perguntou = true;
        d.show();
        d.edtMotivo->setPlainText(
            QStringLiteral("Correção do título pedida pela qualidade (desvio 2027-014)"));
        ok = TelaTrilha(pasta + QStringLiteral("/motivo.png")) && ok;
        d.hide();
        return false;
    };
    g->GravaArquivo(pasta + QStringLiteral("/camara3.mrl"));
    Respostas().Motivo = nullptr;
    g->ArquivoSalvo(true);
    return ok && perguntou ? 0 : 1;
}
