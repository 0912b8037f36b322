/*
 * Puts a window test in a known state and builds acquisitions without a logger. SetUp makes sure
 * the one QApplication exists before message interception is switched on, and TearDown runs
 * pending deletions before the prepared answers are reset. A test that opened documents can close
 * them through FechaDocumentos first, so their deletions are queued by then.
 */
#include "tests/ui/Ambiente.h"

#include "app/views/DialogosArquivo.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/views/UGrafico.h"

#include <QCoreApplication>
#include <QEvent>

void GaranteAplicacao()
{
    // QApplication keeps references to argc and argv, so they are static and outlive this call.
    static int argc = 1;
    static char nome[] = "teste_ui";
    static char *argv[] = {nome, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

COLETA ColetaExemplo(int n, bool doisCanais)
{
    COLETA c;
    c.Modelo = doisCanais ? 5 : 0;
    c.NumeroCanais = doisCanais ? 2 : 1;
    c.CanaisAtivos = doisCanais ? 3 : 1;
    c.Intervalo = 60;
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 2;
    c.Titulo = "Camara fria";
    c.Comentario = ComentarioPadrao;
    // The literal is split because C is a hex digit: "\xBAC" would be read as one escape.
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.UnidadeCanal2 = "%";
    c.TagCanal1 = "Temp";
    c.Leituras = std::make_shared<ListaLeituras>();
    const double inicio = 45352.0 + 10.0 / 24.0; // 1 March 2024 10:00
    for (int k = 0; k < n; ++k) {
        Nodo_leitura nodo;
        nodo.DataHora = inicio + k * 60.0 / 86400.0;
        nodo.ValorCanal1 = 20.0 + (k % 50) / 10.0;
        nodo.ValorCanal2 = doisCanais ? 80.0 - (k % 30) / 4.0 : 0;
        c.Leituras->push_back(nodo);
    }
    c.NumeroLeituras = n;
    c.TotalAquisicoes = n * c.NumeroCanais;
    c.PrimeiraAquisicao = c.Leituras->empty() ? inicio : c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->empty() ? inicio : c.Leituras->back().DataHora;
    // Limits of a full cycle, whatever n is: 20.0 + 49/10 = 24.9 and 80.0 - 29/4 = 72.75.
    c.MinimoCanal1 = 20.0, c.MaximoCanal1 = 24.9;
    c.MinimoCanal2 = doisCanais ? 72.75 : 0, c.MaximoCanal2 = doisCanais ? 80.0 : 0;
    c.AlarmeSuperior1 = 1, c.ValorAlarmeSuperior1 = 24.0;
    return c;
}

void ProcessaPendentes()
{
    for (int i = 0; i < 3; ++i) {
        // processEvents alone leaves deferred deletions waiting here, and handling one round may
        // queue more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void TesteJanelas::SetUp()
{
    GaranteAplicacao();
    ASSERT_TRUE(pasta.isValid());
    InterceptaMensagens::Liga();
    RespostasTeste::Reinicia();
}

void TesteJanelas::FechaDocumentos(RegistroDocumentos &documentos)
{
    // Backwards, so a document leaving the registry does not shift those still to be closed.
    for (int i = documentos.Quantidade() - 1; i >= 0; --i)
        if (TFormGrafico *grafico = documentos.Grafico(i))
            grafico->ArquivoSalvo(true), grafico->close();
}

void TesteJanelas::TearDown()
{
    ProcessaPendentes();
    RespostasTeste::Reinicia();
}
