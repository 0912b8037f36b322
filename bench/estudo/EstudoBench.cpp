// A mapping study of 50 loggers with 16,000 two-channel readings each (goal: the figures and
// the report together in at most 2 s): the figures alone, the figures and the report, and the
// same starting from the 50 files on disk. MIRELO_BENCH_PDF=FILE keeps a copy of the report.
#include "app/data/ArquivoColeta.h"
#include "app/data/Regional.h"
#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/RelatorioEstudo.h"
#include "bench/support/ExecutaBancada.h"
#include "tests/support/ColetaSintetica.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <stdlib.h>

namespace {

constexpr int kLoggers = 50;
constexpr int kLeituras = 16000;
constexpr double kInicio = 45352.0; // 1 March 2024

// Holds the same study twice: estudo.Aquisicoes names the files on disk and coletas keeps the
// readings in memory. Each pass of the loop adds one entry to both, so index i is the same logger
// in each; a change that skips or reorders one must do the same to the other.
struct Bancada {
    std::string pasta;
    Estudo estudo;
    std::vector<ColetaEstudo> coletas;

    Bancada()
    {
        // mkdtemp writes the final name over the XXXXXX of its argument, so modelo has to be a
        // writable string and holds the folder's real name afterwards.
        std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-bench-XXXXXX").string();
        pasta = mkdtemp(modelo.data()) ? modelo : ".";
        estudo.Titulo = QStringLiteral("Armazém 3 — 50 pontos");
        estudo.Faixa[0] = FaixaAceitacao{2, 8};
        estudo.Faixa[1] = FaixaAceitacao{30, 80};
        estudo.DispersaoMaxima[0] = 3;
        estudo.RecuperacaoMaxima = 1800;
        // A door opened for 10 minutes on the second day, a power cut on the fifth.
        estudo.Eventos.push_back({kInicio + 1.4, 600, QStringLiteral("Porta da doca aberta")});
        estudo.Eventos.push_back({kInicio + 5.2, 3600, QStringLiteral("Queda de energia")});
        const MarcasCanal marcas = MarcasPadrao();
        for (int i = 0; i < kLoggers; ++i) {
            // Spreads the loggers' mean temperatures: logger 49 gets 9 x 0.15 + 4 x 0.2 = 2.15, a
            // mean of 6.15. With both sines at their peaks it reaches 7.05, still inside the 2 to
            // 8 range, so only the two disturbances below can push a logger out of it.
            const double deslocamento = (i % 10) * 0.15 + (i / 10) * 0.2;
            COLETA c = ColetaDoisCanais(kLeituras, kInicio, [&](int k) {
                const double t = k / 1440.0;
                double v = 4.0 + deslocamento + 0.8 * std::sin(k / 90.0 + i) + 0.1 * std::sin(k * 1.7);
                // The rise lasts 0.05 day, 72 minutes, and so outlives the 10-minute door event.
                // Every fifth logger rises by 4.5 and the others by 1.8.
                if (t > 1.4 && t < 1.45)
                    v += 3.0 * (i % 5 == 0 ? 1.5 : 0.6);
                // Here the rise is the same for every logger and lasts 0.1 day, 144 minutes,
                // against the event's 60.
                if (t > 5.2 && t < 5.3)
                    v += 2.5;
                return std::pair{v, 55.0 + 10 * std::sin(k / 200.0 + i * 0.3)};
            });
            c.Modelo = 6;
            c.SensorCanal1 = 1, c.SensorCanal2 = 2;
            c.NumeroSerie = 70000 + i;
            c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
            c.TagCanal1 = "Temp";
            // The literal is split because C is also a hexadecimal digit: written as one, the
            // escape would take it in and no longer fit a char.
            c.UnidadeCanal1 = "\xBA"
                              "C";
            c.TagCanal2 = "Umid";
            c.UnidadeCanal2 = "%";
            // Applied before the file is written and before c is moved into coletas, so both
            // copies start from the same values.
            ValoresComoGravados(c);
            AquisicaoEstudo a;
            a.Caminho = QString::fromStdString(pasta + "/P" + std::to_string(i + 1) + ".mrl");
            GravaArquivoColeta(a.Caminho.toStdString(), c, marcas, marcas);
            // The hash is computed from the file, so the file has to be written first.
            a.Sha256 = Sha256Arquivo(a.Caminho);
            a.Posicao.Nome = QStringLiteral("P%1").arg(i + 1);
            a.Posicao.X = (i % 10) * 4.0;
            // Only three rows and levels exist, so the fourth and fifth groups of ten repeat the
            // first two: logger 35 gives 35 / 10 % 3 = 0 and lands on logger 5's spot, X 20 and Y
            // 0.
            a.Posicao.Y = (i / 10 % 3) * 5.0;
            a.Posicao.Nivel = i / 10 % 3 == 0   ? NivelPosicao::Baixo
                              : i / 10 % 3 == 1 ? NivelPosicao::Medio
                                                : NivelPosicao::Alto;
            a.Referencia = i == kLoggers - 1;
            estudo.Aquisicoes.push_back(a);
            ColetaEstudo ce;
            // c is emptied here, so whatever needs the readings, such as writing the file, must
            // come earlier.
            ce.Coleta = std::move(c);
            ce.Lida = true;
            coletas.push_back(std::move(ce));
        }
    }
    ~Bancada() { std::filesystem::remove_all(pasta); }
};

// The data are built on the first call and shared by both benchmarks, whichever runs first. Each
// calls this before its timed loop, which keeps the building out of the figures.
Bancada &Dados()
{
    static Bancada b;
    return b;
}

void Figuras(benchmark::State &estado)
{
    const Bancada &b = Dados();
    for (auto _ : estado) {
        const ResultadoEstudo r = CalculaEstudo(b.estudo, b.coletas);
        benchmark::DoNotOptimize(r.VereditoGeral);
    }
}

void FigurasERelatorio(benchmark::State &estado)
{
    DefineRegional(ConfiguracaoRegional{});
    const Bancada &b = Dados();
    const QString caminho = QString::fromStdString(b.pasta + "/estudo.pdf");
    const bool doDisco = estado.range(0) != 0;
    int paginas = 0;
    for (auto _ : estado) {
        QStringList avisos;
        // Reading the files is inside the timed loop on purpose: with argument 1 it is part of
        // what is measured, while with 0 this is just an empty vector.
        const std::vector<ColetaEstudo> lidas =
            doDisco ? CarregaColetas(b.estudo, avisos) : std::vector<ColetaEstudo>{};
        // Both choices are const lvalues of the same type, so the conditional yields a reference
        // and the readings are not copied.
        const ResultadoEstudo r = CalculaEstudo(b.estudo, doDisco ? lidas : b.coletas);
        const ResultadoRelatorio rel = GeraRelatorioEstudo(b.estudo, r, caminho);
        if (!rel.Ok) {
            estado.SkipWithError(rel.Mensagem.toStdString().c_str());
            break;
        }
        paginas = rel.Paginas;
    }
    estado.counters["pages"] = paginas;
    estado.counters["bytes"] = double(std::filesystem::file_size(caminho.toStdString()));
    // The library may call this function several times, and does so for both arguments, so each
    // call replaces the copy and the last one remains. Without overwrite_existing the second call
    // would throw.
    if (const char *copia = getenv("MIRELO_BENCH_PDF"))
        std::filesystem::copy_file(caminho.toStdString(), copia,
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace

BENCHMARK(Figuras)->Unit(benchmark::kMillisecond);
// Argument 0 takes the readings from memory, 1 loads them from disk.
BENCHMARK(FigurasERelatorio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ExecutaBancada<QGuiApplication>(argc, argv);
}
