// The subcommands of mirelo-cli. To add one: write its function in a file of its own and
// list it here.
#include "Cli.h"

int ComandoPortas(const Argumentos &args);
int ComandoInfo(const Argumentos &args);
int ComandoRelogio(const Argumentos &args);
int ComandoParada(const Argumentos &args);
int ComandoDescarga(const Argumentos &args);
int ComandoDump(const Argumentos &args);
int ComandoConvert(const Argumentos &args);
int ComandoEstatistica(const Argumentos &args);

namespace {
const Subcomando kSubcomandos[] = {
    {"ports", "ports [--json]", "list the serial ports as the port menu does", ComandoPortas},
    {"info", "info --port DEVICE [--json]", "identification, configuration, clock and memory of the logger",
     ComandoInfo},
    {"clock", "clock --port DEVICE [--set] [--json]", "read the logger clock, or set it to the computer's",
     ComandoRelogio},
    {"stop", "stop --port DEVICE", "stop the logger's acquisitions", ComandoParada},
    {"download", "download --port DEVICE --output FILE.mrl",
     "download the logger's memory into an acquisition file", ComandoDescarga},
    {"dump", "dump FILE [--json]", "every field and reading of an acquisition file (.mrl)", ComandoDump},
    {"convert", "convert IN.mrl OUT.mrl",
     "read an acquisition file of any version and write it in the current layout", ComandoConvert},
    {"stats", "stats FILE.mrl [--json] [--from T] [--to T] [--activation-energy KJ]",
     "statistics per channel: extremes, mean, deviation, alarm excursions, mean kinetic temperature",
     ComandoEstatistica},
};
} // namespace

const Subcomando *Subcomandos(size_t &quantidade)
{
    quantidade = std::size(kSubcomandos);
    return kSubcomandos;
}
