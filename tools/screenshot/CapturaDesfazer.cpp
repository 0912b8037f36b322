// Pictures of a text mark added, undone and redone from the Edit menu, with the document's
// saved state following: the menu open after each step, and the question closing asks while
// the document differs from its file.
//   captura_tela --desfazer FOLDER

#include "tools/screenshot/CapturaDocumentos.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UEntradaTexto.h"
#include "app/views/UGrafico.h"
#include "tools/screenshot/Espera.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

// Two channels, a reading every five minutes over a day.
COLETA Exemplo()
{
    COLETA c;
    c.Modelo = 6;
    c.NumeroCanais = 2;
    c.CanaisAtivos = 3;
    c.SensorCanal1 = c.SensorCanal2 = 1;
    c.Intervalo = 300;
    c.Titulo = "Camara 3";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.UnidadeCanal2 = "%";
    c.DecimaisCanal1 = 1;
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < 288; ++k) {
        Nodo_leitura n;
        n.DataHora = 46020.0 + k * 300.0 / 86400.0;
        n.ValorCanal1 = std::round((4.0 + 1.5 * std::sin(k / 20.0)) * 10) / 10;
        n.ValorCanal2 = std::round(70.0 + 8 * std::cos(k / 30.0));
        c.Leituras->push_back(n);
    }
    c.NumeroLeituras = int32_t(c.Leituras->size());
    c.TotalAquisicoes = 2 * c.NumeroLeituras;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    OrdenaMinMax(c);
    return c;
}

bool TelaComMenu(TFormPrinc &principal, const QString &caminho)
{
    QMenu *menu = principal.menuBar()->findChild<QMenu *>(QStringLiteral("WindowEditar"));
    menu->popup(principal.menuBar()->mapToGlobal(
        principal.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    Espera();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(caminho);
    menu->hide();
    Espera();
    std::printf("%s: %s\n", qPrintable(caminho), ok ? "ok" : "falhou");
    return ok;
}

// Closing the chart: the question it asks is grabbed and answered "Cancel". False when no
// question came (the document was saved and the window closed).
bool TelaFechar(TFormGrafico &grafico, const QString &caminho)
{
    bool perguntou = false;
    QObject contexto; // a window that closed without asking takes the pending grab with it
    QTimer::singleShot(800, &contexto, [&] {
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            perguntou = true;
            Espera();
            const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(caminho);
            std::printf("%s: %s\n", qPrintable(caminho), ok ? "ok" : "falhou");
            caixa->button(QMessageBox::Cancel)->click();
        }
    });
    grafico.close();
    return perguntou;
}

} // namespace

int CapturaDesfazer(const QString &pasta)
{
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/camara3.mrl");
    const MarcasCanal padrao = MarcasPadrao();
    if (!GravaArquivoColeta(QFile::encodeName(arquivo).toStdString(), Exemplo(), padrao, padrao))
        return 1;
    TFormPrinc principal;
    principal.resize(1366, 740);
    principal.move(0, 0);
    principal.show();
    for (int i = 0; i < 8; ++i) // the splash window goes after three seconds
        Espera();
    principal.Arquivos().AbrirGrafico(arquivo);
    TFormGrafico *g = principal.Documentos().Ativo();
    if (!g)
        return 1;
    g->showMaximized();
    Espera();
    auto estado = [&](const char *passo) {
        std::printf("%s: marca \"%s\", salvo %s, desfazer %s, refazer %s\n", passo,
                    (*g->Coleta().Leituras)[100].TextoMarca1().c_str(), g->Salvo() ? "sim" : "não",
                    principal.Acao("ItemDesfazer")->isEnabled() ? "sim" : "não",
                    principal.Acao("ItemRefazer")->isEnabled() ? "sim" : "não");
    };
    estado("aberto");
    bool ok = TelaComMenu(principal, pasta + QStringLiteral("/0-aberto.png"));

    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        d.edtTexto->setText(QStringLiteral("porta aberta"));
        return true;
    };
    g->EditaMarcaLeitura(1, 100);
    Respostas().EntradaTexto = nullptr;
    estado("marca");
    ok = TelaComMenu(principal, pasta + QStringLiteral("/1-marca.png")) && ok;
    ok = TelaFechar(*g, pasta + QStringLiteral("/2-marca-fechar.png")) && ok;

    principal.Acao("ItemDesfazer")->trigger();
    estado("desfeita");
    ok = TelaComMenu(principal, pasta + QStringLiteral("/3-desfeita.png")) && ok;

    principal.Acao("ItemRefazer")->trigger();
    estado("refeita");
    ok = TelaComMenu(principal, pasta + QStringLiteral("/4-refeita.png")) && ok;
    ok = TelaFechar(*g, pasta + QStringLiteral("/5-refeita-fechar.png")) && ok;

    // Undone again the document is its file: closing asks nothing.
    principal.Acao("ItemDesfazer")->trigger();
    estado("desfeita outra vez");
    const bool perguntou = TelaFechar(*g, pasta + QStringLiteral("/6-nao-pergunta.png"));
    std::printf("fechar sem alteração: %s\n", perguntou ? "perguntou" : "fechou sem perguntar");
    return ok && !perguntou ? 0 : 1;
}
