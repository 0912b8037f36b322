#pragma once
// A time limit on waiting for a database server. The client library waits for an answer as
// long as the connection stands, so a server that stops answering after it accepted the
// connection (a hung host, a stopped backend) would hold the program for ever. While an
// operation runs, a watcher thread holds its deadline; when it passes, the connection's socket
// is shut, and the statement waiting on it fails at once with a message instead.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sys/types.h>
#include <thread>

class PrazoBanco {
public:
    // The server's socket is the one whose peer is a Unix socket ending in ".s.PGSQL.PORT" or a
    // TCP port PORT.
    explicit PrazoBanco(int porta);
    ~PrazoBanco();
    PrazoBanco(const PrazoBanco &) = delete;
    PrazoBanco &operator=(const PrazoBanco &) = delete;

    // Before connecting: notes the sockets open now, so that the connection's is the new one.
    void AntesDeConectar();
    // After connecting: takes the new socket as the connection's.
    void Conectou();

    // One operation: from Inicia until Termina it may wait `limite`, and never past the end
    // set by LimitaTotal. Termina says whether the deadline cut it.
    void Inicia(std::chrono::milliseconds limite);
    bool Termina();
    bool Expirou() const;

    // No operation from now on waits past now + `total`.
    void LimitaTotal(std::chrono::milliseconds total);

private:
    using Relogio = std::chrono::steady_clock;
    void Laco();
    void Corta();

    const int porta_;
    std::set<ino_t> antes_;
    int fd_ = -1;
    ino_t inode_ = 0;
    bool conectando_ = false;

    mutable std::mutex m_;
    std::condition_variable cv_;
    bool ativo_ = false, expirou_ = false, fim_ = false;
    Relogio::time_point prazo_{}, limiteTotal_ = Relogio::time_point::max();
    std::thread vigia_;
};

// RAII form of Inicia/Termina.
class TrechoPrazo {
public:
    TrechoPrazo(PrazoBanco *prazo, std::chrono::milliseconds limite) : prazo_(prazo)
    {
        if (prazo_)
            prazo_->Inicia(limite);
    }
    ~TrechoPrazo()
    {
        if (prazo_)
            prazo_->Termina();
    }
    TrechoPrazo(const TrechoPrazo &) = delete;
    TrechoPrazo &operator=(const TrechoPrazo &) = delete;

private:
    PrazoBanco *prazo_;
};
