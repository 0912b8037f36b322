// The study window opening a study file of 50 loggers with 16,000 two-channel readings each
// (goal: at most 1 s): reading the files, computing, filling the tables and painting the plan
// and the overlay charts once.
#include "app/data/ArquivoColeta.h"
#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/ui/JanelaEstudo.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "bench/support/ExecutaBancada.h"
#include "tests/support/ColetaSintetica.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <stdlib.h>

namespace {

// Writes the logger files and the study file that refers to them, then keeps only the paths: the
// Estudo itself is local to the constructor, so the window has to get everything from disk.
struct Estudo50 {
    std::string pasta;
    QString mre;
    Estudo50()
    {
        std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-bench-XXXXXX").string();
        pasta = mkdtemp(modelo.data()) ? modelo : ".";
        Estudo e;
        e.Faixa[0] = FaixaAceitacao{2, 8};
        e.DispersaoMaxima[0] = 3;
        e.Eventos.push_back({45352.0 + 1.4, 600, QStringLiteral("Porta")});
        const MarcasCanal marcas = MarcasPadrao();
        for (int i = 0; i < 50; ++i) {
            COLETA c = ColetaDoisCanais(16000, 45352.0, [i](int k) {
                // Channel 1 stays between 3.2 and 6.15, inside the 2 to 8 range: the highest mean
                // is 4 + 9 x 0.15 = 5.35, and the sine adds at most 0.8.
                return std::pair{4.0 + (i % 10) * 0.15 + 0.8 * std::sin(k / 90.0 + i),
                                 55 + 10 * std::sin(k / 200.0)};
            });
            c.Modelo = 6;
            c.SensorCanal1 = 1, c.SensorCanal2 = 2;
            c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
            c.UnidadeCanal1 = "\xBA"
                              "C";
            c.UnidadeCanal2 = "%";
            AquisicaoEstudo a;
            a.Caminho = QString::fromStdString(pasta + "/P" + std::to_string(i + 1) + ".mrl");
            GravaArquivoColeta(a.Caminho.toStdString(), c, marcas, marcas);
            a.Sha256 = Sha256Arquivo(a.Caminho);
            a.Posicao.X = (i % 10) * 4.0;
            // Five rows of ten, so every logger has a place of its own, from 0,0 to 36,12.
            a.Posicao.Y = (i / 10) * 3.0;
            e.Aquisicoes.push_back(a);
        }
        // Saved after the loop, once each acquisition has its path and the hash of its finished
        // file.
        mre = QString::fromStdString(pasta + "/estudo.mre");
        QString erro;
        GravaArquivoEstudo(e, mre, erro);
    }
    ~Estudo50() { std::filesystem::remove_all(pasta); }
};

void AbreEstudo(benchmark::State &estado)
{
    // Static, so the files are written once even when the library calls this function again to
    // settle the iteration count, and before the loop, so that writing is not timed.
    static const Estudo50 dados;
    for (auto _ : estado) {
        // A new window for each pass keeps one opening from reusing the state of the last; its
        // construction and destruction are therefore part of the time.
        TFormEstudo janela;
        janela.resize(1366, 768);
        if (!janela.AbreEstudo(dados.mre)) {
            estado.SkipWithError("the study did not open");
            break;
        }
        benchmark::DoNotOptimize(janela.grab()); // every view painted once
    }
}

} // namespace

BENCHMARK(AbreEstudo)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The window is a widget, and Qt widgets need a QApplication; the QGuiApplication that is
    // enough for a PDF would not do.
    return ExecutaBancada<QApplication>(argc, argv);
}
