// Opening a full memory's file and showing its chart, and one replot while zooming.

#include "ArquivoColeta.h"
#include "RegistroGraficos.h"
#include "UGrafico.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Leituras = 65536;

// A full two-channel memory: one reading a minute, both channels moving.
const std::string &ArquivoCheio()
{
    static QTemporaryDir pasta;
    static const std::string caminho = [] {
        COLETA c;
        c.Modelo = 5;
        c.NumeroCanais = 2;
        c.CanaisAtivos = 3;
        c.CanalConversao = 1;
        c.Intervalo = 60;
        c.DecimaisCanal1 = 1;
        c.DecimaisCanal2 = 1;
        c.Titulo = "Memoria cheia";
        c.Comentario = ComentarioPadrao;
        c.Leituras = std::make_shared<ListaLeituras>();
        const double inicio = 45352.0;
        for (int k = 0; k < Leituras; ++k) {
            Nodo_leitura n;
            n.DataHora = inicio + k / 1440.0;
            n.ValorCanal1 = std::round(200 + 80 * std::sin(k / 300.0)) / 10.0;
            n.ValorCanal2 = std::round(500 + 150 * std::cos(k / 977.0)) / 10.0;
            c.Leituras->push_back(n);
        }
        c.NumeroLeituras = Leituras;
        c.TotalAquisicoes = 2 * Leituras;
        c.PrimeiraAquisicao = c.Leituras->front().DataHora;
        c.UltimaAquisicao = c.Leituras->back().DataHora;
        c.MinimoCanal1 = 12, c.MaximoCanal1 = 28, c.MinimoCanal2 = 35, c.MaximoCanal2 = 65;
        const std::string arquivo = QDir(pasta.path()).filePath(QStringLiteral("cheia.mrl")).toStdString();
        const MarcasCanal m = MarcasPadrao();
        GravaArquivoColeta(arquivo, c, m, m);
        return arquivo;
    }();
    return caminho;
}

void AbreEMostra(benchmark::State &estado)
{
    const std::string caminho = ArquivoCheio();
    for (auto _ : estado) {
        COLETA coleta;
        if (LeArquivoColeta(caminho, coleta) != ArquivoLido) {
            estado.SkipWithError("arquivo ilegivel");
            break;
        }
        TFormGrafico grafico;
        grafico.InicializaGrafico(coleta);
        grafico.DefineNome(QStringLiteral("cheia.mrl"));
        grafico.MostraGrafico();
        grafico.resize(1024, 600);
        grafico.show();
        const QPixmap primeiraPintura = grafico.grab();
        benchmark::DoNotOptimize(primeiraPintura.cacheKey());
        InicializaVetorGrafico();
    }
    estado.counters["leituras"] = Leituras;
}
BENCHMARK(AbreEMostra)->Unit(benchmark::kMillisecond)->Iterations(5);

void ReplotComZoom(benchmark::State &estado)
{
    COLETA coleta;
    LeArquivoColeta(ArquivoCheio(), coleta);
    TFormGrafico grafico;
    grafico.InicializaGrafico(coleta);
    grafico.MostraGrafico();
    grafico.resize(1024, 600);
    grafico.show();
    grafico.grab();
    // The time range as first shown.
    const double inicio = grafico.TheChart->xAxis->range().lower,
                 fim = grafico.TheChart->xAxis->range().upper;
    int passo = 0;
    for (auto _ : estado) {
        // Zoom windows from the whole span down to a few hours and back.
        const double fracao = 1.0 / (1 + (passo++ % 40));
        const double meio = inicio + (fim - inicio) * 0.37;
        grafico.TheChart->xAxis->setRange(meio - (fim - inicio) * fracao / 2,
                                          meio + (fim - inicio) * fracao / 2);
        grafico.TheChart->replot(QCustomPlot::rpImmediateRefresh);
    }
}
BENCHMARK(ReplotComZoom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
