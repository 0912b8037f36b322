/*
 * Works out the folder from the environment anew on each call; a variable set to nothing counts as
 * not set.
 */
#include "app/data/base/PastaPortas.h"

#include <cstdlib>

#include <unistd.h>

std::string PastaPortasSimulador()
{
    if (const char *pasta = std::getenv("MIRELO_PORTS_DIR"); pasta && *pasta)
        return pasta;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/mirelo-ii-ports";
    return "/tmp/mirelo-ii-ports-" + std::to_string(getuid());
}
