// Opening a full memory's file and showing its chart, and one replot while zooming.

#include "app/data/ArquivoColeta.h"
#include "bench/support/ExecutaBancada.h"
#include "bench/support/MemoriaCheia.h"
#include "app/views/RegistroGraficos.h"
#include "bench/support/ReplotComZoom.h"
#include "app/views/UGrafico.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Leituras = LeiturasMemoriaCheia;

// A full two-channel memory, saved once.
const std::string &ArquivoCheio()
{
    // Both statics are built on the first call and shared by the two benchmarks. The folder is
    // declared before the path because the initializer below writes into it, and it lasts until
    // the program exits, when QTemporaryDir removes it with the file.
    static QTemporaryDir pasta;
    static const std::string caminho = [] {
        COLETA c = MemoriaCheia();
        c.Titulo = "Memoria cheia";
        c.Comentario = ComentarioPadrao;
        const std::string arquivo = QDir(pasta.path()).filePath(QStringLiteral("cheia.mrl")).toStdString();
        const MarcasCanal m = MarcasPadrao();
        GravaArquivoColeta(arquivo, c, m, m);
        return arquivo;
    }();
    return caminho;
}

void AbreEMostra(benchmark::State &estado)
{
    // Asked for before the loop, so creating the file is not timed.
    const std::string caminho = ArquivoCheio();
    for (auto _ : estado) {
        COLETA coleta;
        if (LeArquivoColeta(caminho, coleta) != ArquivoLido) {
            estado.SkipWithError("arquivo ilegivel");
            break;
        }
        // Built and destroyed inside the loop, so each iteration also times the form's
        // construction and destruction.
        TFormGrafico grafico;
        grafico.InicializaGrafico(coleta);
        grafico.DefineNome(QStringLiteral("cheia.mrl"));
        grafico.MostraGrafico();
        grafico.resize(1024, 600);
        grafico.show();
        // grab() renders the widget into a pixmap at once, so the first paint falls within the
        // measured iteration.
        const QPixmap primeiraPintura = grafico.grab();
        benchmark::DoNotOptimize(primeiraPintura.cacheKey());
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
    // Paints once before measuring, because MedeReplotComZoom takes the axis range it finds as the
    // full span to zoom within.
    grafico.grab();
    MedeReplotComZoom(estado, *grafico.Chart());
}
BENCHMARK(ReplotComZoom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return ExecutaBancada<QApplication>(argc, argv);
}
