// A relay between the link library and a logger's pty, standing for a slow adapter or a
// loaded hub: bytes go through both ways in order, and the answers to chosen messages are
// held back by a number of milliseconds (what follows them waits behind them, as on a line).
// The link opens the relay's own pty (`caminho()`); framed messages only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace teste {

class ReleLinha {
public:
    // `retidas`: which messages have their answer held, as (command letter, its ordinal among
    // the messages with that letter, from 1), retries counting as messages of their own.
    ReleLinha(const std::string &registrador, std::set<std::pair<char, uint32_t>> retidas, int atrasoMs)
        : retidas_(std::move(retidas)), atrasoMs_(atrasoMs)
    {
        mestre_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (mestre_ < 0 || grantpt(mestre_) != 0 || unlockpt(mestre_) != 0)
            return;
        caminho_ = ptsname(mestre_);
        // Held open, so the relay's side never sees a hang-up between the link's opens.
        escravo_ = ::open(caminho_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        registrador_ = ::open(registrador.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (escravo_ < 0 || registrador_ < 0)
            return;
        for (int fd : {escravo_, registrador_}) {
            termios t{};
            tcgetattr(fd, &t);
            cfmakeraw(&t);
            t.c_cflag |= CLOCAL | CREAD;
            tcsetattr(fd, TCSANOW, &t);
        }
        linha_ = std::thread([this] { Laco(); });
    }
    ~ReleLinha()
    {
        parar_ = true;
        if (linha_.joinable())
            linha_.join();
        for (int fd : {registrador_, escravo_, mestre_})
            if (fd >= 0)
                ::close(fd);
    }
    ReleLinha(const ReleLinha &) = delete;
    ReleLinha &operator=(const ReleLinha &) = delete;

    bool aberto() const { return linha_.joinable(); }
    const std::string &caminho() const { return caminho_; }
    // Answers held back so far.
    uint32_t retidasFeitas() const { return feitas_; }

private:
    using Relogio = std::chrono::steady_clock;

    void Laco()
    {
        uint8_t b[4096];
        while (!parar_) {
            pollfd p[2] = {{mestre_, POLLIN, 0}, {registrador_, POLLIN, 0}};
            poll(p, 2, 1);
            const auto agora = Relogio::now();
            if (p[0].revents & POLLIN) {
                const ssize_t n = ::read(mestre_, b, sizeof b);
                for (ssize_t i = 0; i < n; ++i)
                    DoHost(b[i]);
                if (n > 0 && ::write(registrador_, b, size_t(n)) != n)
                    return;
            }
            if (p[1].revents & POLLIN) {
                const ssize_t n = ::read(registrador_, b, sizeof b);
                for (ssize_t i = 0; i < n; ++i)
                    DoRegistrador(b[i], agora);
            }
            // In order: nothing overtakes a held byte.
            while (!saida_.empty() && saida_.front().first <= agora) {
                const uint8_t byte = saida_.front().second;
                if (::write(mestre_, &byte, 1) != 1)
                    break;
                saida_.pop_front();
            }
        }
    }

    // A host frame: between its start and end markers, unstuffed; byte 4 is its command.
    void DoHost(uint8_t byte)
    {
        if (byte == 0xC0) {
            quadro_.clear();
            dentro_ = true;
            escape_ = false;
        } else if (byte == 0xC1 && dentro_) {
            dentro_ = false;
            if (quadro_.size() > 4) {
                const char comando = char(quadro_[4]);
                const uint32_t ordem = ++contagem_[comando];
                reterProxima_ = retidas_.count({comando, ordem}) > 0;
            } else {
                reterProxima_ = false;
            }
        } else if (dentro_) {
            if (escape_) {
                quadro_.push_back(byte ^ 0x20);
                escape_ = false;
            } else if (byte == 0x7D) {
                escape_ = true;
            } else {
                quadro_.push_back(byte);
            }
        }
    }

    // The answer to a held message keeps its delay from its first byte to its end marker.
    void DoRegistrador(uint8_t byte, Relogio::time_point agora)
    {
        if (reterProxima_ && !retendo_) {
            retendo_ = true;
            reterProxima_ = false;
            ++feitas_;
        }
        auto quando = retendo_ ? agora + std::chrono::milliseconds(atrasoMs_) : agora;
        if (!saida_.empty() && saida_.back().first > quando)
            quando = saida_.back().first;
        saida_.emplace_back(quando, byte);
        if (byte == 0xC1)
            retendo_ = false;
    }

    std::set<std::pair<char, uint32_t>> retidas_;
    int atrasoMs_;
    int mestre_ = -1, escravo_ = -1, registrador_ = -1;
    std::string caminho_;
    std::thread linha_;
    std::atomic<bool> parar_{false};
    std::atomic<uint32_t> feitas_{0};
    std::deque<std::pair<Relogio::time_point, uint8_t>> saida_;
    std::vector<uint8_t> quadro_;
    bool dentro_ = false, escape_ = false, reterProxima_ = false, retendo_ = false;
    std::map<char, uint32_t> contagem_;
};

} // namespace teste
