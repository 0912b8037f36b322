// Starting and ending the link, results of the exports, the tick, and the
// failures that must end an exchange rather than hang it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>

#include "tests/support/BibliotecaTelvane.h"
#include "tests/support/Espera.h"
#include "tests/link/PtyPeer.h"

using namespace linktest;

namespace {

int Threads()
{
    int n = 0;
    if (DIR *d = opendir("/proc/self/task")) {
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

// Whether this process still holds a descriptor on the device.
bool HoldsOpen(const std::string &device)
{
    bool found = false;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (dirent *e = readdir(d)) {
            char target[PATH_MAX] = {};
            std::string link = std::string("/proc/self/fd/") + e->d_name;
            if (readlink(link.c_str(), target, sizeof target - 1) > 0 && device == target)
                found = true;
        }
        closedir(d);
    }
    return found;
}

} // namespace

TEST(LinkStart, FailuresGiveResultTwoWithTheirErrorBit)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    EXPECT_EQ(lib.bInitNetwork(0, peer.slavePath().c_str(), 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
    EXPECT_EQ(lib.Errors(), uint32_t(TELVANE_ERRO_JANELA));
    EXPECT_FALSE(HoldsOpen(peer.slavePath())) << "the port is closed again";

    EXPECT_EQ(lib.bInitNetwork(kHost, "/dev/no-such-port", 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
    EXPECT_EQ(lib.Errors(), uint32_t(TELVANE_ERRO_ABRIR));
    EXPECT_EQ(lib.bInitNetwork(kHost, "COM99", 4, 250, 10, 0), TELVANE_SEM_RECURSOS) << "/dev/ttyS98";
    EXPECT_EQ(lib.Errors(), uint32_t(TELVANE_ERRO_ABRIR));

    uint8_t m[32] = {0, 0, 0, 0, 'P', 0, 0, 1};
    EXPECT_EQ(lib.bSendMessage(m, 8, 0), TELVANE_NAO_PRONTA);
    EXPECT_EQ(lib.bReceiveMessage(m, nullptr), TELVANE_NAO_PRONTA);
}

TEST(LinkStart, NameUnderDevOpensThePort)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    std::string name = peer.slavePath().substr(strlen("/dev/")); // "pts/N"
    ASSERT_EQ(lib.bInitNetwork(kHost, name.c_str(), 4, 250, 10, 0), 0);
    EXPECT_TRUE(HoldsOpen(peer.slavePath()));
    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    EXPECT_EQ(lib.bEndNetwork(), 0);
    EXPECT_FALSE(HoldsOpen(peer.slavePath()));
}

// The port is held exclusively while the link runs and given back at the end
// (root may open it anyway, which lets the test look).
TEST(LinkStart, PortIsExclusiveWhileTheLinkRuns)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    auto exclusive = [&] {
        int fd = open(peer.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        int on = -1;
        if (fd >= 0) {
            ioctl(fd, TIOCGEXCL, &on);
            close(fd);
        }
        return on;
    };
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    EXPECT_EQ(exclusive(), 1);
    EXPECT_EQ(lib.bEndNetwork(), 0);
    EXPECT_EQ(exclusive(), 0);
}

TEST(LinkStart, ParameterChecks)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 0, 0), 0);
    uint8_t m[2048] = {0, 0, 0, 0, 'P', 0, 0, 1};
    EXPECT_EQ(lib.bSendMessage(nullptr, 8, 0), TELVANE_PARAMETRO);
    EXPECT_EQ(lib.bSendMessage(m, 4, 0), TELVANE_PARAMETRO) << "no command byte";
    EXPECT_EQ(lib.bSendMessage(m, TELVANE_MENSAGEM_MAX + 1, 0), TELVANE_PARAMETRO);
    EXPECT_EQ(lib.bReceiveMessage(nullptr, nullptr), TELVANE_PARAMETRO);
    EXPECT_EQ(lib.bReceiveMessage(m, nullptr), TELVANE_TRANSACAO_NENHUMA);
    EXPECT_EQ(lib.bGetDllError(nullptr), 1);
    EXPECT_EQ(lib.bReadTick(nullptr), 1);

    uint16_t version = 0;
    char text[TELVANE_TEXTO_VERSAO_MAX], maker[TELVANE_TEXTO_FABRICANTE_MAX];
    EXPECT_EQ(lib.bGetDllVersion(nullptr, text, maker), 1);
    EXPECT_EQ(lib.bGetDllVersion(&version, text, nullptr), 0);
    EXPECT_EQ(lib.bGetDllVersion(&version, text, maker), 0);
    EXPECT_EQ(version, 100);
    EXPECT_STREQ(text, "1.00");
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// The own tick thread runs Run; with it disabled only the host's Run calls
// count, and no thread is started.
TEST(LinkTick, OwnThreadOrHostDrivenTicks)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    int before = Threads();
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    EXPECT_EQ(Threads(), before + 1);
    uint16_t a = 0, b = 0;
    lib.bReadTick(&a);
    ASSERT_TRUE(teste::Espera(
        [&] {
            lib.bReadTick(&b);
            return uint16_t(b - a) >= 5;
        },
        2000));
    EXPECT_EQ(lib.bEndNetwork(), 0);
    EXPECT_EQ(Threads(), before) << "the tick thread is joined by bEndNetwork";
    EXPECT_EQ(lib.bEndNetwork(), 3) << "already ended";

    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, TELVANE_SEM_TIMER), 0);
    EXPECT_EQ(Threads(), before);
    lib.bReadTick(&a);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lib.bReadTick(&b);
    EXPECT_EQ(a, b);
    for (int i = 0; i < 7; i++)
        lib.Run();
    lib.bReadTick(&b);
    EXPECT_EQ(uint16_t(b - a), 7);
    // The host drives an exchange with its own ticks.
    Bytes m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    uint8_t buf[TELVANE_QUADRO_MAX];
    uint8_t r = TELVANE_OCUPADO;
    for (int i = 0; i < 1000 && r == TELVANE_OCUPADO; i++) {
        lib.Run();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        r = lib.bReceiveMessage(buf, nullptr);
    }
    EXPECT_EQ(r, TELVANE_RESPOSTA);
    std::thread ender([&] {
        for (int i = 0; i < 20; i++) {
            lib.Run();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    EXPECT_EQ(lib.bEndNetwork(), 0);
    ender.join();
}

// bEndNetwork during an exchange gives up after about a second with 3; the
// link goes on, and unloading the library then stops the tick thread and
// releases the port.
TEST(LinkEnd, GivingUpAndUnloadingNeverLeaveTheTickRunning)
{
    PeerPolicy p;
    p.onlySlot = 99; // discovery never ends quickly
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    int before = Threads();
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    Bytes m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    ASSERT_TRUE(peer.waitFor([](const std::vector<Chunk> &c) { return !c.empty(); }, 5000)) << "engine busy";
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lib.bEndNetwork(), TELVANE_NAO_LIBEROU);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    uint8_t buf[TELVANE_QUADRO_MAX];
    EXPECT_EQ(lib.bReceiveMessage(buf, nullptr), TELVANE_OCUPADO) << "the exchange goes on";
    EXPECT_EQ(Threads(), before + 1);

    lib.Unload();
    EXPECT_EQ(Threads(), before);
    EXPECT_FALSE(HoldsOpen(peer.slavePath()));

    // Loaded again, the library starts from scratch on the same port.
    lib.Load();
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// Starting the link again while the previous one still runs (an end that
// gave up) replaces it: one tick thread, one open port.
TEST(LinkEnd, RestartAfterAGiveUpReplacesTheRunningLink)
{
    PeerPolicy p;
    p.onlySlot = 99;
    PtyPeer first(p), second;
    BibliotecaTelvane lib;
    int before = Threads();
    ASSERT_EQ(lib.bInitNetwork(kHost, first.slavePath().c_str(), 4, 250, 10, 0), 0);
    Bytes m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    ASSERT_TRUE(first.waitFor([](const std::vector<Chunk> &c) { return !c.empty(); }, 5000)) << "engine busy";
    EXPECT_EQ(lib.bEndNetwork(), TELVANE_NAO_LIBEROU);
    ASSERT_EQ(lib.bInitNetwork(kHost, second.slavePath().c_str(), 4, 250, 10, 0), 0);
    EXPECT_EQ(Threads(), before + 1);
    EXPECT_FALSE(HoldsOpen(first.slavePath()));
    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// The device disappears while an answer is awaited: the exchange ends with 4
// within the response time-out, as does every later one, and the link can
// still be ended.
TEST(LinkFailure, DeviceGoneEndsTheWaitingExchange)
{
    PeerPolicy p;
    p.closeOnMessage = true;
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    Bytes m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    ASSERT_TRUE(peer.waitFor(
        [](const std::vector<Chunk> &c) { return !c.empty() && c.back().command() == 'P'; }, 10000));
    EXPECT_EQ(lib.Await(nullptr, 5000), TELVANE_RESPOSTA_ERRO) << "255 would mean it never ended";
    EXPECT_TRUE(lib.Errors() & TELVANE_ERRO_ES);

    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA_ERRO);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

struct TimeoutCase {
    uint16_t timeoutMs;
    uint8_t tickMs;
    int ticks;
};

std::string CaseName(const TimeoutCase &c)
{
    return "Timeout" + std::to_string(c.timeoutMs) + "Tick" + std::to_string(c.tickMs);
}

void PrintTo(const TimeoutCase &c, std::ostream *os)
{
    *os << CaseName(c);
}

class LinkResponseTimeout : public ::testing::TestWithParam<TimeoutCase> {};

// The response time-out in ticks is time-out / tick period, at least 20 (a
// tick period below 10 is 10). Counted in the host's own ticks: a message to a
// silent logger is sent again ticks + 1 ticks after the first time.
TEST_P(LinkResponseTimeout, RetryComesAfterTheTimeoutInTicks)
{
    PeerPolicy p;
    p.messagesToAnswer = 1;
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    Notifications::items.clear();
    lib.bSetNotification(&Notifications::Callback);
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, GetParam().timeoutMs, GetParam().tickMs,
                               TELVANE_SEM_TIMER),
              0);
    uint8_t buf[TELVANE_QUADRO_MAX];
    Bytes m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    uint8_t r = TELVANE_OCUPADO;
    for (int i = 0; i < 2000 && r == TELVANE_OCUPADO; i++) {
        lib.Run();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(GetParam().tickMs < 10 ? 10 : GetParam().tickMs));
        r = lib.bReceiveMessage(buf, nullptr);
    }
    ASSERT_EQ(r, TELVANE_RESPOSTA);

    auto messagesSent = [] {
        int n = 0;
        for (const auto &i : Notifications::Take())
            n += i.message == TELVANE_QUADRO_ENVIADO && i.copy.size() > 7 && i.copy[3 + 4] == 'P';
        return n;
    };
    m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    int first = -1, second = -1;
    for (int tick = 0; tick < 400 && second < 0; tick++) {
        lib.Run(); // the callback runs inside Run, on this thread
        int sent = messagesSent();
        if (sent == 2 && first < 0)
            first = tick;
        if (sent == 3)
            second = tick;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(second - first, GetParam().ticks + 1);
    lib.bSetNotification(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Settings, LinkResponseTimeout,
                         ::testing::Values(TimeoutCase{250, 0, 25}, TimeoutCase{250, 10, 25},
                                           TimeoutCase{150, 10, 20}, TimeoutCase{400, 20, 20},
                                           TimeoutCase{5000, 10, 255}),
                         [](const auto &info) { return CaseName(info.param); });
