/*
 * Writes bytes to a new temporary file, flushes it and renames it over the target; that order of
 * calls is what protects the old content. GravaArquivoGerado builds all the bytes first and then
 * hands them to GravaArquivoSeguro. A failing step puts its name and the system's error text in
 * `motivo`.
 */
#include "app/data/GravacaoSegura.h"

#include "app/textos/Textos.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The steps of a safe write, named in the interface language.
using Passo = T31::Nome;

std::string MensagemErro(Passo passo, int erro)
{
    return Texto(passo).toStdString() + ": " + std::strerror(erro);
}

} // namespace

bool GravaArquivoSeguro(const std::string &caminho, std::string_view bytes, std::string *motivo)
{
    auto falha = [&](Passo passo, int erro) {
        if (motivo)
            *motivo = MensagemErro(passo, erro);
        return false;
    };
    // Replace the file a link points to, not the link.
    std::string alvo = caminho;
    // realpath gives null for a file that does not exist yet; the path is then used as given.
    if (char *real = ::realpath(caminho.c_str(), nullptr)) {
        alvo = real;
        std::free(real);
    }
    struct stat antes {};
    const bool existia = ::stat(alvo.c_str(), &antes) == 0;
    if (existia && !S_ISREG(antes.st_mode))
        return falha(T31::Destino, EISDIR);

    // Process id and counter keep the names apart, and O_EXCL makes an existing name fail instead
    // of being overwritten. The temporary shares the target's folder because rename cannot cross
    // file systems.
    static unsigned contador = 0;
    std::string temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temporario = alvo + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++contador);
        fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return falha(T31::Criar, errno);
    }
    if (fd < 0)
        return falha(T31::Criar, EEXIST);
    auto desiste = [&](Passo passo) {
        // Saved first, since close and unlink may change errno.
        const int erro = errno;
        ::close(fd);
        ::unlink(temporario.c_str());
        return falha(passo, erro);
    };
    // Without this the new file would not carry the old one's permissions.
    if (existia)
        ::fchmod(fd, antes.st_mode & 07777);
    size_t escrito = 0;
    while (escrito < bytes.size()) {
        // write may take fewer bytes than asked, so the loop continues from `escrito`.
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return desiste(T31::Gravar);
        escrito += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0)
        return desiste(T31::DescarregarDisco);
    if (::close(fd) != 0) {
        const int erro = errno;
        ::unlink(temporario.c_str());
        return falha(T31::Fechar, erro);
    }
    if (::rename(temporario.c_str(), alvo.c_str()) != 0) {
        const int erro = errno;
        ::unlink(temporario.c_str());
        return falha(T31::Renomear, erro);
    }
    // Make the rename itself durable.
    const std::string pasta = alvo.find('/') == std::string::npos ? "." : alvo.substr(0, alvo.rfind('/') + 1);
    // The new file is already in place, so a failure from here on is not reported.
    const int fdPasta = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdPasta >= 0) {
        ::fsync(fdPasta);
        ::close(fdPasta);
    }
    return true;
}

bool GravaArquivoGerado(const std::string &caminho, const std::function<std::string()> &gera,
                        std::string *motivo)
{
    std::string bytes;
    try {
        bytes = gera();
    } catch (const std::bad_alloc &) {
        if (motivo)
            *motivo = MensagemErro(T31::Memoria, ENOMEM);
        return false;
    }
    return GravaArquivoSeguro(caminho, bytes, motivo);
}
