#pragma once
// Permission checks as an ordinary user meets them. The tests run as root in CI, and root
// writes into any read-only folder, so a check of "the folder is read-only" would prove
// nothing there. ComoUsuarioComum runs a piece of a test in a forked child which, under root,
// first drops to the unprivileged user "nobody" (groups, group and user, for good); the
// folders it works in are handed to nobody beforehand with EntregaAoUsuarioComum.
// The child cannot report to GoogleTest: it returns a text the parent checks.

#include <functional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace teste {

struct ResultadoUsuarioComum {
    bool executou = false; // the child ran the piece (as nobody when the test runs as root)
    std::string texto;     // what the piece returned, or why it could not run
};

// Gives `caminho` and everything in it to nobody when the test runs as root (an ordinary user
// already owns what it made). False when that fails.
inline bool EntregaAoUsuarioComum(const std::string &caminho)
{
    if (::geteuid() != 0)
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    auto entrega = [&](const std::filesystem::path &p) {
        return ::lchown(p.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
    };
    if (!entrega(caminho))
        return false;
    std::error_code erro;
    for (const auto &e : std::filesystem::recursive_directory_iterator(caminho, erro))
        if (!entrega(e.path()))
            return false;
    return !erro;
}

inline ResultadoUsuarioComum ComoUsuarioComum(const std::function<std::string()> &pedaco)
{
    ResultadoUsuarioComum r;
    int canal[2];
    if (::pipe(canal) != 0) {
        r.texto = "pipe failed";
        return r;
    }
    const pid_t filho = ::fork();
    if (filho < 0) {
        ::close(canal[0]);
        ::close(canal[1]);
        r.texto = "fork failed";
        return r;
    }
    if (filho == 0) {
        ::close(canal[0]);
        std::string texto;
        int codigo = 0;
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            if (!nobody || ::setgroups(0, nullptr) != 0
                || ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0
                || ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0 || ::geteuid() == 0) {
                texto = "could not become nobody";
                codigo = 2;
            }
        }
        if (codigo == 0)
            texto = pedaco();
        for (size_t feito = 0; feito < texto.size();) {
            const ssize_t n = ::write(canal[1], texto.data() + feito, texto.size() - feito);
            if (n <= 0)
                break;
            feito += size_t(n);
        }
        // No destructors or exit handlers of the test program in the child.
        ::_exit(codigo);
    }
    ::close(canal[1]);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(canal[0], buf, sizeof buf)) > 0)
        r.texto.append(buf, size_t(n));
    ::close(canal[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    r.executou = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    if (!r.executou && r.texto.empty())
        r.texto = "the child did not end normally";
    return r;
}

} // namespace teste
