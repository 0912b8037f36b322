/*
 * Reads a file through one descriptor, checking type and size on it before the first read and
 * closing it on each way out.
 */
#include "app/data/CargaArquivo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ResultadoCarga CarregaArquivo(const std::string &caminho, std::string &conteudo, int64_t tamanhoMaximo)
{
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ResultadoCarga::Inexistente;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ResultadoCarga::Inexistente;
    }
    if (st.st_size > tamanhoMaximo) {
        ::close(fd);
        return ResultadoCarga::Ilegivel;
    }
    conteudo.clear();
    conteudo.reserve(static_cast<size_t>(st.st_size));
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        // The ceiling is tested again here because the file can grow after fstat. On this exit
        // `conteudo` keeps the part already read, while the refusals above leave it untouched.
        if (n < 0 || conteudo.size() + static_cast<size_t>(n) > static_cast<size_t>(tamanhoMaximo)) {
            ::close(fd);
            return ResultadoCarga::Ilegivel;
        }
        if (n == 0)
            break;
        conteudo.append(bloco, static_cast<size_t>(n));
    }
    ::close(fd);
    return ResultadoCarga::Carregado;
}
