/*
 * Puts the simulated logger on a pseudo-terminal and plays its side of the serial link. One thread
 * runs laco: it reads bytes, turns them into frames by end byte or by silence, hands commands to
 * Registrador, applies the chosen faults and queues each answer until it is due. The mutex guards
 * the state shared with the public methods, and it is released while an answer is being written.
 * iniciar loads the saved state, opens the terminal and publishes its link before the thread
 * starts; parar joins the thread before closing them.
 */
#include "tools/simulator/Simulador.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "tools/simulator/Estado.h"
#include "app/data/base/PastaPortas.h"
#include "tools/simulator/Registrador.h"

namespace mirelo::sim {

namespace {

constexpr uint32_t kLimiarDespertar = 100; // consecutive 0xFF bytes that make a wake-up burst
constexpr int64_t kLacunaMs = 15;          // silence that ends a plain-mode frame
// More unfinished bytes than this are thrown away, so a stream without a frame end cannot grow the
// buffer without bound.
constexpr size_t kMaxPendente = 4096;
// Applies to each direction separately; the oldest frames go first.
constexpr size_t kMaxQuadros = 256;
constexpr uint32_t kEnderecoTodos = 0xFFFFFFFF;

// Monotonic, so changes to the host's clock disturb neither the timeouts nor the logger's own
// time.
int64_t agoraMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Any speed not listed falls back to 9600.
speed_t constanteBaud(uint32_t baud)
{
    switch (baud) {
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

// Lists more speeds than constanteBaud because another program may have set the device to one of
// them. Zero means none of these.
uint32_t baudDaConstante(speed_t s)
{
    switch (s) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

// Looks at bits 5 to 1 and returns the highest one set as a mask: 0x0E gives 0x08. Zero means no
// usable bit.
uint8_t maiorBit(uint8_t mascara)
{
    for (int bit = 5; bit >= 1; --bit)
        if (mascara & (1u << bit))
            return static_cast<uint8_t>(1u << bit);
    return 0;
}

// Refuses only the plain mode, as aceitaSimples refuses only the framed one, so a mode that is
// neither takes both kinds of input.
bool aceitaEnquadrado(Enquadramento m)
{
    return m != Enquadramento::Simples;
}
bool aceitaSimples(Enquadramento m)
{
    return m != Enquadramento::Enquadrado;
}

// One answer waiting to go out.
struct Envio {
    // Monotonic milliseconds; laco leaves the answer in the queue until this instant.
    int64_t quando = 0;
    Bytes linha;
    Quadro quadro;
    uint8_t novaMascara = 0; // non-zero: switch to this speed once written
};

} // namespace

std::string Simulador::pastaPortasPadrao()
{
    return PastaPortasSimulador();
}

// State shared by the thread and the public methods. Methods that touch the frames, the logger or
// the link state expect m to be held; the mutex is not recursive, so they must not lock it again.
struct Simulador::Impl {
    Configuracao cfg;
    // Mutable so that the const getters can lock it.
    mutable std::mutex m;
    std::unique_ptr<Registrador> reg;
    uint32_t endereco = 1;

    // Both are -1 while the device is closed, and laco idles on that value.
    int master = -1;
    int slave = -1;
    // Kept after closing, because removerLink compares the link's target with the device path.
    std::string caminhoSlave, caminhoLink;
    std::thread fio;
    // Atomic because escrever and the loop test it without the lock.
    std::atomic<bool> parando{false};
    std::atomic<bool> pedidoDesaparecer{false};
    std::atomic<bool> rodando{false};
    std::atomic<bool> aberto{false}; // the device exists (read by other threads)

    // Link side of the logger.
    bool acordado = false;
    // 0x02 stands for 9600, the speed to which waking and falling asleep return.
    uint8_t mascara = 0x02;
    // Last wake-up or accepted command. Invalid and ignored frames do not move it, so they do not
    // keep the logger awake.
    int64_t ultimaAtividade = 0;
    Enquadramento modo = Enquadramento::Enquadrado;
    uint8_t slot = 0;
    bool ritmar = false;

    Falhas falhas;
    std::mt19937 sorteio{1};
    // Numbers the messages open to faults, the first being 1.
    uint32_t mensagensContadas = 0;
    bool silencioso = false;

    Contadores contadores;
    std::deque<Quadro> recebidos, enviados;

    Bytes pendente;
    int64_t ultimoByte = 0;     // last byte kept for a frame
    int64_t ultimoRecebido = 0; // last byte of any kind
    // Length of the current run of 0xFF bytes; another byte or a pause resets it.
    uint32_t ffSeguidos = 0;
    // Set from the hundredth 0xFF until the burst ends, so that one burst wakes the logger once.
    bool emRajada = false;
    std::vector<Envio> fila;
    int64_t ultimoAvanco = 0;

    // ---- line -------------------------------------------------------------------------------

    void ajustarTermios(uint32_t baud)
    {
        // The device may have been closed while a frame was being handled.
        if (slave < 0)
            return;
        termios t{};
        if (tcgetattr(slave, &t) != 0)
            return;
        // A terminal's settings belong to the device and not to a descriptor, so a program that
        // has the port open sees the new speed too.
        cfsetispeed(&t, constanteBaud(baud));
        cfsetospeed(&t, constanteBaud(baud));
        tcsetattr(slave, TCSANOW, &t);
    }

    // Writes the whole image, at the line speed when pacing. False when the device is gone.
    bool escrever(const Bytes &linha, uint32_t baud, bool comRitmo)
    {
        size_t enviados = 0;
        const int64_t inicio = agoraMs();
        timespec proximo{};
        clock_gettime(CLOCK_MONOTONIC, &proximo);
        while (enviados < linha.size()) {
            // Tested on each turn so that parar need not wait for a long paced answer to finish.
            if (parando || master < 0)
                return false;
            size_t ate = linha.size();
            if (comRitmo) {
                const int64_t decorrido = agoraMs() - inicio;
                // Ten bits per byte make baud / 10000 bytes per millisecond, with a 2 ms head
                // start. At 9600 after 8 ms, 10 * 9600 / 10000 is 9, plus one: ten bytes may have
                // gone out.
                ate = std::min(linha.size(),
                               static_cast<size_t>((decorrido + 2) * static_cast<int64_t>(baud) / 10000) + 1);
            }
            if (ate > enviados) {
                const ssize_t n = ::write(master, linha.data() + enviados, ate - enviados);
                if (n > 0) {
                    // The terminal may take only part of the data; the loop goes on from what it
                    // accepted.
                    enviados += static_cast<size_t>(n);
                    continue;
                }
                // The descriptor does not block, so a full buffer shows as EAGAIN and is waited
                // out below, while other errors end the answer.
                if (n < 0 && errno != EAGAIN && errno != EINTR)
                    return false;
                pollfd p{master, POLLOUT, 0};
                if (poll(&p, 1, 1000) <= 0)
                    return false; // nobody reads: give the answer up
                continue;
            }
            // Sleeps to absolute instants 2 ms apart, so the time spent writing does not add up as
            // drift.
            proximo.tv_nsec += 2000000;
            if (proximo.tv_nsec >= 1000000000) {
                proximo.tv_nsec -= 1000000000;
                ++proximo.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &proximo, nullptr);
        }
        return true;
    }

    // ---- receiving (under the lock) ---------------------------------------------------------

    void registrar(std::deque<Quadro> &lista, Quadro q)
    {
        // Trims from the front, so the frame just added is still the last one, as tratarQuadro
        // expects.
        lista.push_back(std::move(q));
        while (lista.size() > kMaxQuadros)
            lista.pop_front();
    }

    void despertar(int64_t agora)
    {
        acordado = true;
        ultimaAtividade = agora;
        ++contadores.despertares;
        // If the logger was awake already, the first 99 bytes of the burst were kept as frame data
        // and have to go.
        pendente.clear();
        if (mascara != 0x02) {
            mascara = 0x02;
            ajustarTermios(9600);
        }
    }

    // Watches for a wake-up burst first, then drops the byte if the logger sleeps or the burst is
    // still running, and only then collects it for a frame. Framed input is handled here at its
    // end byte; plain input waits for verificarTempo to see the silence.
    void receberByte(uint8_t b, int64_t agora)
    {
        ++contadores.bytesRecebidos;
        // A pause ends a burst: plain frames that follow it begin with 0xFF too.
        if (agora - ultimoRecebido >= kLacunaMs) {
            ffSeguidos = 0;
            emRajada = false;
        }
        ultimoRecebido = agora;
        if (b == 0xFF) {
            ++ffSeguidos;
        } else {
            ffSeguidos = 0;
            emRajada = false;
        }
        if (ffSeguidos >= kLimiarDespertar && !emRajada) {
            emRajada = true;
            despertar(agora);
        }
        // A byte other than 0xFF has lowered emRajada above, so the first one after a burst
        // already counts as data.
        if (emRajada || !acordado)
            return;
        pendente.push_back(b);
        ultimoByte = agora;
        if (pendente.size() > kMaxPendente)
            pendente.clear();
        if (b == kFimQuadro && aceitaEnquadrado(modo)) {
            // Searches backwards for the nearest start byte, so noise or a broken frame ahead of
            // it is dropped. Without a start byte the data stays, as it may belong to a plain
            // frame.
            auto inicio = std::find(pendente.rbegin() + 1, pendente.rend(), kInicioQuadro);
            if (inicio != pendente.rend()) {
                // base() points one past the byte found, so stepping back one includes the start
                // byte.
                Bytes linha(std::prev(inicio.base()), pendente.end());
                pendente.clear();
                tratarQuadro(linha, true, agora);
            }
        }
    }

    // Runs on each pass of the open loop, with or without new bytes, since the ends it looks for
    // are marked by time passing.
    void verificarTempo(int64_t agora)
    {
        if (!pendente.empty() && agora - ultimoByte >= kLacunaMs) {
            const bool soPreenchimento =
                std::all_of(pendente.begin(), pendente.end(), [](uint8_t b) { return b == 0xFF; });
            // Bytes that are all 0xFF are padding and not a frame. In framed mode, an unfinished
            // frame is dropped after the same silence.
            if (aceitaSimples(modo) && !soPreenchimento)
                tratarQuadro(pendente, false, agora);
            pendente.clear();
        }
        if (acordado && agora - ultimaAtividade > static_cast<int64_t>(cfg.vigiliaMs)) {
            acordado = false; // back to sleep, and to the base speed
            if (mascara != 0x02) {
                mascara = 0x02;
                ajustarTermios(9600);
            }
        }
        // Runs the logger at most five times a second, asleep or not, since logging does not
        // depend on the link.
        if (agora - ultimoAvanco >= 200) {
            ultimoAvanco = agora;
            reg->avancar(agora);
        }
    }

    // Draws one number on each call, even for a listed message or a probability of 0, so later
    // draws do not depend on this outcome.
    bool sorteia(const Falha &f, uint32_t numero)
    {
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(sorteio);
        return std::find(f.mensagens.begin(), f.mensagens.end(), numero) != f.mensagens.end()
               || (f.probabilidade > 0 && u < f.probabilidade);
    }

    // Takes one frame from check to queued answer: record it, verify it, match the address, obtain
    // the data, apply the faults and queue the result. A frame that is invalid, addressed
    // elsewhere or malformed ends early and gets no answer.
    void tratarQuadro(const Bytes &linha, bool enquadrado, int64_t agora)
    {
        Quadro q;
        q.linha = linha;
        q.enquadrado = enquadrado;
        q.instanteMs = agora;
        // The start and end bytes come off before unstuffing; a plain frame is already the
        // message.
        q.mensagem = enquadrado ? desencher(Bytes(linha.begin() + 1, linha.end() - 1)) : linha;
        // Seven is four address bytes, the command and two check bytes. The slices below rely on
        // this minimum.
        q.valido = q.mensagem.size() >= 7 && verificacaoCorreta(q.mensagem, enquadrado);
        // Copied out because q is moved into the history on the next line.
        const Bytes mensagem = q.mensagem;
        registrar(recebidos, std::move(q));
        if (!recebidos.back().valido) {
            ++contadores.quadrosInvalidos;
            return;
        }
        ++contadores.quadrosRecebidos;

        const uint32_t destino =
            static_cast<uint32_t>(mensagem[0]) << 24 | mensagem[1] << 16 | mensagem[2] << 8 | mensagem[3];
        const uint8_t comando = mensagem[4];
        const Bytes parametros(mensagem.begin() + 5, mensagem.end() - 2);
        Bytes dados;
        uint8_t novaMascara = 0;
        // These two set up the link, so they neither count as messages nor suffer faults unless
        // incluirConexao says so.
        const bool conexao = comando == 'D' || comando == 'C';

        if (comando == 'D') {
            // Discovery may be sent to all addresses, and then the slot in the second parameter
            // decides who answers. Its data goes back as it came.
            if ((destino != kEnderecoTodos && destino != endereco) || parametros.size() != 3
                || parametros[1] != slot) {
                ++contadores.quadrosIgnorados;
                return;
            }
            dados = parametros;
            ++contadores.descobertasRespondidas;
        } else if (destino != endereco) {
            ++contadores.quadrosIgnorados;
            return;
        } else if (comando == 'C') {
            if (parametros.size() != 3) {
                ++contadores.quadrosIgnorados;
                return;
            }
            // The fastest speed both sides offer; 9600 when they share none.
            novaMascara = maiorBit(parametros[1] & cfg.velocidades & 0x3E);
            // An offer of 0x0E against speeds 0x06 leaves 0x06 in common, so 0x04 is chosen.
            if (!novaMascara)
                novaMascara = 0x02;
            dados = {novaMascara};
            ++contadores.conexoes;
        } else {
            std::optional<Bytes> r = reg->executar(comando, parametros, agora);
            // No result means silence on the line, and the frame does not renew the waking time.
            if (!r) {
                ++contadores.quadrosIgnorados;
                return;
            }
            dados = std::move(*r);
            ++contadores.comandos;
            if (reg->ultimaFoiEscrita()) {
                ++contadores.escritas;
                // Saved after each write, so the file follows the logger even if parar is not
                // reached. A failure to save does not affect the answer.
                if (!cfg.arquivoEstado.empty())
                    salvarEstadoArquivo(cfg.arquivoEstado, nullptr);
            }
        }
        // Set before the faults, so the logger stays awake even when its answer is lost.
        ultimaAtividade = agora;

        // Commands still take effect while silent; only the answers are missing, until
        // definirFalhas lifts it.
        if (silencioso)
            return;
        bool descartar = false, corromper = false, lixo = false, tamanho = false, atraso = false,
             cortar = false;
        if (!conexao || falhas.incluirConexao) {
            const uint32_t numero = ++mensagensContadas;
            // With a limit of 3, messages 1 to 3 are answered and the fourth makes the device
            // vanish.
            if (falhas.desaparecerApos >= 0 && numero > static_cast<uint32_t>(falhas.desaparecerApos)) {
                // Just a request: laco closes the device at the top of its next pass, once the
                // bytes already read have been handled.
                pedidoDesaparecer = true;
                ++contadores.falhasAplicadas;
                return;
            }
            if (falhas.silenciarApos >= 0 && numero > static_cast<uint32_t>(falhas.silenciarApos)) {
                silencioso = true;
                ++contadores.falhasAplicadas;
                return;
            }
            // The order of the draws is part of the result: the same seed and messages give the
            // same faults only while it stays as it is.
            descartar = sorteia(falhas.descartar, numero);
            corromper = sorteia(falhas.corromper, numero);
            lixo = sorteia(falhas.lixo, numero);
            tamanho = sorteia(falhas.tamanhoErrado, numero);
            atraso = sorteia(falhas.atraso, numero);
            // Drawn only when asked for, so the faults of a seed stay what they were before.
            cortar = (falhas.cortar.probabilidade > 0 || !falhas.cortar.mensagens.empty())
                     && sorteia(falhas.cortar, numero);
            contadores.falhasAplicadas += descartar + corromper + lixo + tamanho + atraso + cortar;
        }
        // Comes after all the draws, so a dropped answer uses up as many of them as one that is
        // sent.
        if (descartar)
            return;

        if (tamanho) {
            // Done before the check bytes are added, so the frame has a wrong length but a
            // matching check. The one-byte connect answer grows to three.
            if (dados.size() >= 2)
                dados.resize(dados.size() - 2);
            else
                dados.insert(dados.end(), {0, 0});
        }
        // Carries the logger's own address even when the request went to all, which is how
        // discovery reveals it.
        Bytes resposta = {static_cast<uint8_t>(endereco >> 24), static_cast<uint8_t>(endereco >> 16),
                          static_cast<uint8_t>(endereco >> 8), static_cast<uint8_t>(endereco), comando};
        resposta.insert(resposta.end(), dados.begin(), dados.end());
        anexarVerificacao(resposta, enquadrado);
        // Flips one bit after the check was computed, so message and check no longer agree.
        if (corromper) {
            const size_t i = sorteio() % resposta.size();
            resposta[i] ^= static_cast<uint8_t>(1u << (sorteio() % 8));
        }
        Envio e;
        // The preamble suits the speed in force now; a newly agreed speed does not apply to this
        // answer.
        e.linha = imagemLinha(resposta, enquadrado, tamanhoPreambulo(baudDaMascara(mascara)));
        if (lixo) {
            static constexpr uint8_t kLixo[] = {0x13, 0x55, 0xAA, 0x00, 0x3C, 0x81, 0x7E, 0x20};
            // Puts 3 to 8 stray bytes ahead of the preamble.
            const size_t n = 3 + sorteio() % 6;
            Bytes antes;
            for (size_t i = 0; i < n; ++i)
                antes.push_back(kLixo[sorteio() % std::size(kLixo)]);
            e.linha.insert(e.linha.begin(), antes.begin(), antes.end());
        }
        // Keeps at least one byte and drops at least one: an image of 10 keeps 1 to 9.
        if (cortar && e.linha.size() > 1)
            e.linha.resize(1 + sorteio() % (e.linha.size() - 1));
        e.quadro.linha = e.linha;
        e.quadro.mensagem = resposta;
        e.quadro.enquadrado = enquadrado;
        // Stray bytes and a wrong length do not count as invalid, because the check bytes still
        // match.
        e.quadro.valido = !corromper && !cortar;
        e.quando = agora + (atraso ? falhas.atrasoMs : 0);
        e.novaMascara = novaMascara;
        fila.push_back(std::move(e));
    }

    // ---- the thread -------------------------------------------------------------------------

    void fechar()
    {
        // Lowered first so that ativo stops reporting the device before it is gone. The
        // descriptors return to -1, which lets this run again on an already closed device.
        aberto = false;
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
        master = slave = -1;
        removerLink();
    }

    // Each pass collects input and due answers under the lock, then writes without it. A paced
    // answer can take long, and the public methods would otherwise wait for all of it.
    void laco()
    {
        uint8_t buffer[4096];
        while (!parando) {
            if (pedidoDesaparecer) {
                std::lock_guard<std::mutex> trava(m);
                fechar();
                // Lowered after closing, because desaparecer waits on it to know that the device
                // is gone.
                pedidoDesaparecer = false;
                fila.clear();
            }
            if (master < 0) {
                // Once the device has vanished, the thread idles here until parar; frames and
                // timers rest.
                usleep(5000);
                continue;
            }
            pollfd p{master, POLLIN, 0};
            // The 2 ms limit bounds how late silences and delayed answers are noticed when no
            // bytes arrive.
            const int pr = poll(&p, 1, 2);
            const int64_t agora = agoraMs();
            std::vector<Envio> prontos;
            {
                std::lock_guard<std::mutex> trava(m);
                if (pr > 0 && (p.revents & POLLIN)) {
                    const ssize_t n = ::read(master, buffer, sizeof buffer);
                    for (ssize_t i = 0; i < n; ++i)
                        receberByte(buffer[i], agora);
                }
                verificarTempo(agora);
                auto venceu = [agora](const Envio &e) { return e.quando <= agora; };
                // Due answers are moved out and then erased. The test still works on the moved
                // entries because the due time is a plain integer, which a move leaves unchanged.
                for (auto &e : fila)
                    if (venceu(e))
                        prontos.push_back(std::move(e));
                fila.erase(std::remove_if(fila.begin(), fila.end(), venceu), fila.end());
            }
            // poll returns at once on a hang-up, so without this pause the loop would spin.
            if (pr > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN))
                usleep(2000);
            for (Envio &e : prontos) {
                uint32_t baud;
                bool comRitmo;
                {
                    std::lock_guard<std::mutex> trava(m);
                    // Read again for each answer, since the one before may have changed the speed.
                    baud = baudDaMascara(mascara);
                    comRitmo = ritmar;
                }
                const bool ok = escrever(e.linha, baud ? baud : 9600, comRitmo);
                std::lock_guard<std::mutex> trava(m);
                // An answer that was not fully written is not counted, and the speed it agreed
                // does not take effect.
                if (!ok)
                    continue;
                contadores.bytesEnviados += e.linha.size();
                ++contadores.quadrosEnviados;
                e.quadro.instanteMs = agoraMs();
                registrar(enviados, std::move(e.quadro));
                // The switch waits until the answer is out, because the other side has to read it
                // at the old speed to learn the new one.
                if (e.novaMascara) {
                    mascara = e.novaMascara;
                    ajustarTermios(baudDaMascara(mascara));
                }
            }
        }
    }

    // ---- pty and link -----------------------------------------------------------------------

    bool abrirPty(std::string *erro)
    {
        // Non-blocking, so escrever decides how long to wait; O_NOCTTY keeps the terminal from
        // becoming the process's controlling one.
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        char nome[256];
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0
            || ptsname_r(master, nome, sizeof nome) != 0) {
            // The message is built before fechar, whose calls may change errno.
            if (erro)
                *erro = std::string("could not create a pseudo-terminal: ") + std::strerror(errno);
            fechar();
            return false;
        }
        caminhoSlave = nome;
        // Held open so the master never sees a hang-up while no program has the port open.
        slave = ::open(nome, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios t{};
        if (slave < 0 || tcgetattr(slave, &t) != 0) {
            if (erro)
                *erro = std::string("could not open ") + nome + ": " + std::strerror(errno);
            fechar();
            return false;
        }
        // Raw mode turns off echo and character translation, which would send the logger's bytes
        // back to it and alter binary data.
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        // With both at zero, a read returns at once with whatever is there.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(slave, TCSANOW, &t);
        aberto = true;
        return true;
    }

    // Gives the device a stable name, since the system picks a different path for each terminal.
    // With publishing off, it succeeds without doing anything.
    bool publicarLink(std::string *erro)
    {
        if (!cfg.publicar)
            return true;
        const std::string pasta = cfg.pastaPortas.empty() ? pastaPortasPadrao() : cfg.pastaPortas;
        // mkdir -p, owner only.
        for (size_t i = 1; i <= pasta.size(); ++i) {
            // Creates each prefix in turn: "/a/b" makes "/a" and then "/a/b". Starting at 1 skips
            // the leading slash, and folders that already exist are accepted.
            if (i == pasta.size() || pasta[i] == '/') {
                const std::string parte = pasta.substr(0, i);
                if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) {
                    if (erro)
                        *erro = "could not create " + parte + ": " + std::strerror(errno);
                    return false;
                }
            }
        }
        const std::string link = pasta + "/" + cfg.nome;
        const std::string temporario = link + ".tmp" + std::to_string(getpid());
        ::unlink(temporario.c_str());
        // symlink fails on an existing name, so the link is made under a name holding the process
        // id and renamed over the old one. Readers see either the old link or the new one.
        if (::symlink(caminhoSlave.c_str(), temporario.c_str()) != 0
            || ::rename(temporario.c_str(), link.c_str()) != 0) {
            // Read errno before the unlink below, which may overwrite it.
            if (erro)
                *erro = "could not publish " + link + ": " + std::strerror(errno);
            ::unlink(temporario.c_str());
            return false;
        }
        // Recorded only after success, so removerLink leaves alone a link this object did not
        // publish.
        caminhoLink = link;
        return true;
    }

    void removerLink()
    {
        if (caminhoLink.empty())
            return;
        char alvo[512];
        // readlink adds no terminator, so the string is built from the returned length.
        const ssize_t n = ::readlink(caminhoLink.c_str(), alvo, sizeof alvo - 1);
        // Another simulator of the same name may have taken the link over since.
        if (n > 0 && std::string(alvo, static_cast<size_t>(n)) == caminhoSlave)
            ::unlink(caminhoLink.c_str());
        caminhoLink.clear();
    }

    // Takes no lock: tratarQuadro, parar and salvarEstado call it with m already held.
    bool salvarEstadoArquivo(const std::string &arquivo, std::string *erro) const
    {
        EstadoEnlace e{modo, slot, cfg.velocidades, endereco};
        return gravarArquivoEstado(arquivo, serializarEstado(e, *reg, agoraMs()), erro);
    }
};

Simulador::Simulador(Configuracao configuracao) : impl_(std::make_unique<Impl>())
{
    Impl &i = *impl_;
    i.cfg = std::move(configuracao);
    i.modo = i.cfg.enquadramento;
    i.slot = i.cfg.slot;
    i.ritmar = i.cfg.ritmar;
    i.falhas = i.cfg.falhas;
    i.sorteio.seed(i.falhas.semente);
    // A zero address falls back to the serial number, and a zero serial number to 1.
    i.endereco = i.cfg.endereco ? i.cfg.endereco : (i.cfg.numeroSerie ? i.cfg.numeroSerie : 1);
    i.reg = std::make_unique<Registrador>(i.cfg, agoraMs());
}

Simulador::Simulador() : Simulador(Configuracao()) {}

// Destroying a thread that was not joined would end the program, so the stop has to come first.
Simulador::~Simulador()
{
    parar();
}

// A second call while running succeeds without doing anything. After a failure nothing is left
// open and no thread runs.
bool Simulador::iniciar(std::string *erro)
{
    Impl &i = *impl_;
    if (i.rodando)
        return true;
    if (!i.cfg.arquivoEstado.empty()) {
        std::string texto, falha;
        // A state file that cannot be read is not an error; the logger then starts from its
        // configuration.
        if (lerArquivoEstado(i.cfg.arquivoEstado, texto)) {
            // Starts from the configured link values, which are replaced only if loading succeeds.
            EstadoEnlace e{i.modo, i.slot, i.cfg.velocidades, i.endereco};
            if (!carregarEstado(texto, e, *i.reg, agoraMs(), &falha)) {
                if (erro)
                    *erro = "state file " + i.cfg.arquivoEstado + ": " + falha;
                return false;
            }
            i.modo = e.modo;
            i.slot = e.slot;
            i.cfg.velocidades = e.velocidades;
            i.endereco = e.endereco;
        }
    }
    if (!i.abrirPty(erro))
        return false;
    if (!i.publicarLink(erro)) {
        i.fechar();
        return false;
    }
    // Reset before the thread starts; a flag left from an earlier parar would end the loop at
    // once.
    i.parando = false;
    i.pedidoDesaparecer = false;
    i.rodando = true;
    i.fio = std::thread([&i] { i.laco(); });
    return true;
}

void Simulador::parar()
{
    Impl &i = *impl_;
    if (!i.rodando)
        return;
    // The join comes before the lock because the thread needs m to finish its pass; holding it
    // here would block both.
    i.parando = true;
    if (i.fio.joinable())
        i.fio.join();
    std::lock_guard<std::mutex> trava(i.m);
    i.fechar();
    i.rodando = false;
    if (!i.cfg.arquivoEstado.empty())
        i.salvarEstadoArquivo(i.cfg.arquivoEstado, nullptr);
}

// Turns false once the device vanishes, although the thread still runs and parar is still needed
// before a new iniciar.
bool Simulador::ativo() const
{
    return impl_->rodando && impl_->aberto;
}

// Still returns the last path after the device has closed.
std::string Simulador::caminhoDispositivo() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->caminhoSlave;
}

std::string Simulador::caminhoLink() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->caminhoLink;
}

// Reseeds the generator and restarts the numbering, so the same settings repeat the same faults.
// It also ends a silence, but does not bring back a vanished device.
void Simulador::definirFalhas(const Falhas &falhas)
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->falhas = falhas;
    impl_->sorteio.seed(falhas.semente);
    impl_->mensagensContadas = 0;
    impl_->silencioso = false;
}

void Simulador::definirEnquadramento(Enquadramento modo)
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->modo = modo;
    // Bytes collected under the old mode could be taken for a frame under the new one.
    impl_->pendente.clear();
}

void Simulador::definirSlot(uint8_t slot)
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->slot = slot;
}

// Takes effect from the next answer; one being written keeps its pace.
void Simulador::definirRitmo(bool ritmar)
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->ritmar = ritmar;
}

// Waits up to about 200 ms for the thread to close the device. It must not hold m meanwhile, since
// the thread locks it to close.
void Simulador::desaparecer()
{
    Impl &i = *impl_;
    if (!i.rodando)
        return;
    i.pedidoDesaparecer = true;
    for (int espera = 0; espera < 200 && i.pedidoDesaparecer; ++espera)
        usleep(1000);
}

Contadores Simulador::contadores() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->contadores;
}

void Simulador::zerarContadores()
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->contadores = {};
}

// Returns a copy, oldest first, which stays valid while the thread goes on recording.
std::vector<Quadro> Simulador::quadrosRecebidos() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return {impl_->recebidos.begin(), impl_->recebidos.end()};
}

std::vector<Quadro> Simulador::quadrosEnviados() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return {impl_->enviados.begin(), impl_->enviados.end()};
}

void Simulador::limparQuadros()
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->recebidos.clear();
    impl_->enviados.clear();
}

uint32_t Simulador::endereco() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->endereco;
}

bool Simulador::acordado() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->acordado;
}

// The speed the logger itself uses; velocidadeTermios tells what the device is set to, which
// another program can change.
uint32_t Simulador::velocidade() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return baudDaMascara(impl_->mascara);
}

// Zero means that the device is closed or its speed is not in the table.
uint32_t Simulador::velocidadeTermios() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    termios t{};
    if (impl_->slave < 0 || tcgetattr(impl_->slave, &t) != 0)
        return 0;
    return baudDaConstante(cfgetospeed(&t));
}

std::vector<uint16_t> Simulador::palavrasConfiguracao() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->reg->executar(kSondagem, {}, agoraMs()); // brings the status word up to date
    const auto &interna = impl_->reg->interna();
    // Only the configuration part is returned, the first 64 of the 256 words.
    return {interna.begin(), interna.begin() + 64};
}

// Writes straight into the words without the constructor's protection of the identity. The next
// command restores the status bits of word 14, while a new interval waits for an activation.
void Simulador::definirPalavrasConfiguracao(const std::vector<uint16_t> &palavras)
{
    std::lock_guard<std::mutex> trava(impl_->m);
    for (size_t k = 0; k < palavras.size() && k < kPalavrasInterna; ++k)
        impl_->reg->definirInterna(k, palavras[k]);
}

std::vector<uint16_t> Simulador::memoriaDados() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->reg->memoria().palavras();
}

// Does not run the logger forward, so while it is live the count may trail the clock by the 200 ms
// between advances.
uint16_t Simulador::posicoesEscritas() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->reg->posicoesEscritas();
}

uint16_t Simulador::palavraEstado() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->reg->palavraEstado();
}

bool Simulador::registrando() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->reg->registrando();
}

// Worked out at the moment of the call, so it does not depend on the thread's last pass.
uint32_t Simulador::relogio() const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->reg->relogio(agoraMs());
}

void Simulador::acertarRelogio(uint32_t segundos)
{
    std::lock_guard<std::mutex> trava(impl_->m);
    impl_->reg->acertarRelogio(segundos, agoraMs());
}

// Locks and then uses the unlocked helper, so the file holds one consistent moment of link and
// logger.
bool Simulador::salvarEstado(const std::string &arquivo, std::string *erro) const
{
    std::lock_guard<std::mutex> trava(impl_->m);
    return impl_->salvarEstadoArquivo(arquivo, erro);
}

} // namespace mirelo::sim
