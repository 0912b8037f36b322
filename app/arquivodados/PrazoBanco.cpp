/*
 * Finds the database connection's socket among the process's open descriptors and shuts it when an
 * operation outlives its deadline. AntesDeConectar and Conectou bracket the connection attempt,
 * and the socket that is new between them and whose peer matches the port is kept. Inicia arms the
 * deadline that Laco waits for on its own thread, and Termina disarms it. One mutex guards the
 * state both threads use.
 */
#include "app/arquivodados/PrazoBanco.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

struct Soquete {
    int fd;
    ino_t inode;
};

// The sockets this process holds now.
std::vector<Soquete> Soquetes()
{
    std::vector<Soquete> r;
    DIR *d = ::opendir("/proc/self/fd");
    if (!d)
        return r;
    const int proprio = ::dirfd(d);
    while (const dirent *e = ::readdir(d)) {
        char *fim = nullptr;
        const long fd = std::strtol(e->d_name, &fim, 10);
        // Entries that are not wholly a number, such as "." and "..", are skipped, and so is the
        // descriptor this listing itself opened.
        if (fim == e->d_name || *fim != '\0' || fd == proprio)
            continue;
        struct stat st {};
        if (::fstat(int(fd), &st) == 0 && S_ISSOCK(st.st_mode))
            r.push_back({int(fd), st.st_ino});
    }
    ::closedir(d);
    return r;
}

bool DoServidor(int fd, int porta)
{
    sockaddr_storage endereco{};
    socklen_t tamanho = sizeof endereco;
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        return false;
    switch (endereco.ss_family) {
    case AF_UNIX: {
        const std::string caminho = reinterpret_cast<const sockaddr_un &>(endereco).sun_path;
        // With port 5432 a path such as "/tmp/.s.PGSQL.5432" matches, whatever its directory.
        const std::string fim = ".s.PGSQL." + std::to_string(porta);
        return caminho.size() >= fim.size()
               && caminho.compare(caminho.size() - fim.size(), fim.size(), fim) == 0;
    }
    case AF_INET:
        return ntohs(reinterpret_cast<const sockaddr_in &>(endereco).sin_port) == porta;
    case AF_INET6:
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(endereco).sin6_port) == porta;
    default:
        return false;
    }
}

} // namespace

PrazoBanco::PrazoBanco(int porta) : porta_(porta > 0 ? porta : 5432), vigia_([this] { Laco(); }) {}

PrazoBanco::~PrazoBanco()
{
    {
        const std::lock_guard trava(m_);
        // Set under the lock, so the watcher cannot miss it between testing fim_ and starting to
        // wait.
        fim_ = true;
    }
    cv_.notify_all();
    vigia_.join();
}

void PrazoBanco::AntesDeConectar()
{
    const std::lock_guard trava(m_);
    antes_.clear();
    for (const Soquete &s : Soquetes())
        antes_.insert(s.inode);
    fd_ = -1;
    conectando_ = true;
}

void PrazoBanco::Conectou()
{
    const std::lock_guard trava(m_);
    conectando_ = false;
    for (const Soquete &s : Soquetes())
        if (!antes_.count(s.inode) && DoServidor(s.fd, porta_)) {
            fd_ = s.fd;
            inode_ = s.inode;
        }
}

void PrazoBanco::Inicia(std::chrono::milliseconds limite)
{
    {
        const std::lock_guard trava(m_);
        // The nearer end wins: a 30 s limit with 10 s left of the total gives 10 s.
        prazo_ = std::min(Relogio::now() + limite, limiteTotal_);
        ativo_ = true;
        expirou_ = false;
    }
    cv_.notify_all();
}

bool PrazoBanco::Termina()
{
    const std::lock_guard trava(m_);
    ativo_ = false;
    return expirou_;
}

bool PrazoBanco::Expirou() const
{
    const std::lock_guard trava(m_);
    return expirou_;
}

void PrazoBanco::LimitaTotal(std::chrono::milliseconds total)
{
    const std::lock_guard trava(m_);
    limiteTotal_ = Relogio::now() + total;
    if (ativo_)
        prazo_ = std::min(prazo_, limiteTotal_);
}

void PrazoBanco::Laco()
{
    std::unique_lock trava(m_);
    while (!fim_) {
        if (!ativo_) {
            cv_.wait(trava);
            continue;
        }
        const Relogio::time_point prazo = prazo_;
        // The state is tested again after a timeout, since Termina may have disarmed the
        // operation, or a new Inicia moved the deadline, while the watcher slept.
        if (cv_.wait_until(trava, prazo) == std::cv_status::timeout && ativo_ && prazo_ <= Relogio::now()) {
            expirou_ = true;
            ativo_ = false;
            Corta();
        }
    }
}

// Called with the lock held. The socket is shut, not closed: the client library still owns the
// descriptor and closes it itself once its read fails.
void PrazoBanco::Corta()
{
    // While connecting, fd_ is not known yet, so each new socket whose peer matches is shut.
    if (conectando_) {
        for (const Soquete &s : Soquetes())
            if (!antes_.count(s.inode) && DoServidor(s.fd, porta_))
                ::shutdown(s.fd, SHUT_RDWR);
        return;
    }
    struct stat st {};
    // A descriptor number can be reused after a close; the inode shows that it is still the same
    // socket.
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_ino == inode_)
        ::shutdown(fd_, SHUT_RDWR);
}
