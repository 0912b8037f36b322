/*
 * Tries the comma locales already installed, then has localedef compile one under the binary
 * folder and points LOCPATH there for the last attempt. The process keeps whichever locale was set
 * last, even when the result is false.
 */
#include "tests/support/ArquivosTeste.h"

#include <clocale>
#include <cstdlib>
#include <unistd.h>

namespace teste {

bool UsaLocalComVirgula()
{
    auto virgula = [] {
        const std::lconv *l = std::localeconv();
        return l && std::string(l->decimal_point) == ",";
    };
    for (const char *nome : {"pt_BR.UTF-8", "de_DE.UTF-8", "pt_BR.utf8"})
        if (std::setlocale(LC_ALL, nome) && virgula())
            return true;
    const std::string pasta = std::string(MIRELO_BIN_DIR) + "/locales";
    const std::string local = pasta + "/pt_BR.UTF-8";
    if (!std::filesystem::exists(local + "/LC_NUMERIC")) {
        std::filesystem::create_directories(pasta);
        const std::string comando = "localedef -i pt_BR -f UTF-8 '" + local + "' >/dev/null 2>&1";
        // A localedef that runs and fails passes here; the setlocale below then decides.
        if (std::system(comando.c_str()) == -1)
            return false;
    }
    ::setenv("LOCPATH", pasta.c_str(), 1);
    return std::setlocale(LC_ALL, "pt_BR.UTF-8") && virgula();
}

} // namespace teste
