// When the link acts, told by the order of events rather than by how fast the machine is: a
// framed answer is taken at its end marker even with bytes right behind it, a whole exchange
// fits between two ticks of a slow tick, the program's wait wakes when the exchange ends,
// plain answers still wait for silence, and the next message keeps the turnaround.
//
// The logger here is written for these tests alone (not the simulator, not PtyPeer): it
// answers discovery, connect, and reads of a small memory, framed or plain.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/support/BibliotecaTelvane.h"
#include "tests/link/PtyPeer.h"

using namespace linktest;

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kAddress = 0x0A0B0C0D;

uint16_t Word(size_t k)
{
    return uint16_t(0x1000 + k * 7);
}

struct LoggerScript {
    bool framed = true;
    Bytes afterAnswer;           // bytes written with each read answer, in the same write
    int pauseInsideAnswerMs = 0; // plain: the answer goes out in two writes this far apart
};

// A logger on the master side of a pty. Host bytes are split into frames at an end marker
// (framed) or after 5 ms of silence (plain, and wake-up bursts).
class ScriptedLogger {
public:
    explicit ScriptedLogger(LoggerScript script) : script_(script)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pty");
        slave_ = ptsname(master_);
        termios t{};
        tcgetattr(master_, &t);
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
        thread_ = std::thread([this] { Loop(); });
    }
    ~ScriptedLogger()
    {
        stop_ = true;
        thread_.join();
        close(master_);
    }

    const std::string &Slave() const { return slave_; }

    // Reads ('J') answered so far, and when the last answer began to be written.
    int Reads()
    {
        std::lock_guard<std::mutex> l(mutex_);
        return reads_;
    }
    // Waits for the next host read after `count` reads; returns when it was seen.
    Clock::time_point AwaitRead(int count)
    {
        std::unique_lock<std::mutex> l(mutex_);
        changed_.wait_for(l, std::chrono::seconds(20), [&] { return reads_ > count; });
        return readSeen_;
    }
    Clock::time_point LastAnswerStart()
    {
        std::lock_guard<std::mutex> l(mutex_);
        return answerStart_;
    }
    // The longest pause actually made inside an answer (a loaded machine stretches sleeps).
    Clock::duration LongestPause()
    {
        std::lock_guard<std::mutex> l(mutex_);
        return longestPause_;
    }

private:
    void Loop()
    {
        Bytes pending;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            int r = poll(&p, 1, 5);
            if (r > 0 && (p.revents & POLLIN)) {
                uint8_t buf[2048];
                ssize_t n = read(master_, buf, sizeof buf);
                for (ssize_t i = 0; i < n; i++) {
                    pending.push_back(buf[i]);
                    if (script_.framed && buf[i] == 0xC1) {
                        Handle(pending);
                        pending.clear();
                    }
                }
            } else if (!pending.empty()) {
                Handle(pending);
                pending.clear();
            }
        }
    }

    static Bytes Unstuff(const Bytes &b)
    {
        Bytes out;
        for (size_t i = 0; i < b.size(); i++)
            out.push_back(b[i] == 0x7D && i + 1 < b.size() ? uint8_t(b[++i] ^ 0x20) : b[i]);
        return out;
    }

    void Handle(const Bytes &raw)
    {
        if (std::all_of(raw.begin(), raw.end(), [](uint8_t b) { return b == 0xFF; }))
            return; // a wake-up burst
        Bytes m;
        if (script_.framed) {
            auto start = std::find(raw.begin(), raw.end(), uint8_t(0xC0));
            if (start == raw.end() || raw.back() != 0xC1)
                return;
            m = Unstuff(Bytes(start + 1, raw.end() - 1));
        } else {
            m = raw;
        }
        if (m.size() < 10
            || Crc(Bytes(m.begin(), m.end() - 2), script_.framed) != (m[m.size() - 2] | m[m.size() - 1] << 8))
            return; // not spoken in this logger's framing
        const char command = char(m[4]);
        Bytes answer = {uint8_t(kAddress >> 24), uint8_t(kAddress >> 16), uint8_t(kAddress >> 8),
                        uint8_t(kAddress), uint8_t(command)};
        if (command == 'D') {
            if (m[6] != 0)
                return; // answers on slot 0 only
            answer.insert(answer.end(), m.begin() + 5, m.begin() + 8);
        } else if (command == 'C') {
            answer.push_back(0x02); // stays at 9600: no speed change to follow
        } else if (command == 'J') {
            const size_t from = size_t(m[5] << 8 | m[6]);
            for (size_t k = from; k < from + m[7]; k++) {
                answer.push_back(uint8_t(Word(k) >> 8));
                answer.push_back(uint8_t(Word(k)));
            }
        } else {
            return;
        }
        Bytes line = LineImage(answer, script_.framed);
        const bool isRead = command == 'J';
        {
            std::lock_guard<std::mutex> l(mutex_);
            if (isRead) {
                readSeen_ = Clock::now();
                ++reads_;
                answerStart_ = Clock::now();
            }
        }
        changed_.notify_all();
        if (isRead && !script_.framed && script_.pauseInsideAnswerMs > 0) {
            const size_t half = line.size() / 2;
            Write(Bytes(line.begin(), line.begin() + long(half)));
            const auto firstWritten = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(script_.pauseInsideAnswerMs));
            {
                std::lock_guard<std::mutex> l(mutex_);
                longestPause_ = std::max(longestPause_, Clock::now() - firstWritten);
            }
            Write(Bytes(line.begin() + long(half), line.end()));
            return;
        }
        if (isRead)
            line.insert(line.end(), script_.afterAnswer.begin(), script_.afterAnswer.end());
        Write(line);
    }

    void Write(const Bytes &b)
    {
        size_t done = 0;
        while (done < b.size()) {
            ssize_t n = write(master_, b.data() + done, b.size() - done);
            if (n > 0)
                done += size_t(n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoggerScript script_;
    int master_ = -1;
    std::string slave_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    int reads_ = 0;
    Clock::time_point readSeen_, answerStart_;
    Clock::duration longestPause_{};
    std::thread thread_;
};

Bytes ReadBlock(uint16_t from, uint8_t words)
{
    return {0, 0, 0, 0, 'J', uint8_t(from >> 8), uint8_t(from), words};
}

// The words an answer to ReadBlock must carry, with address and command before them.
Bytes ExpectedBlock(uint16_t from, uint8_t words)
{
    Bytes b = {uint8_t(kAddress >> 24), uint8_t(kAddress >> 16), uint8_t(kAddress >> 8), uint8_t(kAddress),
               'J'};
    for (size_t k = from; k < size_t(from) + words; k++) {
        b.push_back(uint8_t(Word(k) >> 8));
        b.push_back(uint8_t(Word(k)));
    }
    return b;
}

uint16_t Ticks(BibliotecaTelvane &lib)
{
    uint16_t t = 0;
    lib.bReadTick(&t);
    return t;
}

// The slowest tick the library takes: anything done between two ticks is plainly not done at
// a tick.
constexpr uint8_t kSlowTickMs = 255;

} // namespace

// Noise right behind the end marker, in the same write: the answer is still taken, whole and
// checked, at its marker (waiting for silence would take the noise into the frame and fail it).
TEST(LinkTiming, FramedAnswerEndsAtItsMarkerWithBytesBehindIt)
{
    LoggerScript s;
    s.afterAnswer = {0x55, 0xAA, 0x13, 0x00, 0x7E};
    ScriptedLogger logger(s);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, logger.Slave().c_str(), 4, 250, 10, 0), 0);
    for (uint16_t from : {0, 250, 500}) {
        std::vector<uint8_t> answer;
        ASSERT_EQ(lib.Exchange(ReadBlock(from, 250), &answer), TELVANE_RESPOSTA) << from;
        ASSERT_EQ(answer.size(), 7u + 500u);
        EXPECT_EQ(Bytes(answer.begin(), answer.end() - 2), ExpectedBlock(from, 250));
    }
    EXPECT_EQ(logger.Reads(), 3) << "each read answered at the first try";
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// With the slowest tick, a whole exchange (message written, answer seen at its marker, the
// program's wait woken) happens between two ticks, again and again: nothing waits for one.
TEST(LinkTiming, WholeExchangesFitBetweenTwoTicksOfASlowTick)
{
    ScriptedLogger logger(LoggerScript{});
    BibliotecaTelvane lib;
    auto bWaitMessage = reinterpret_cast<decltype(&::bWaitMessage)>(dlsym(lib.handle, "bWaitMessage"));
    ASSERT_NE(bWaitMessage, nullptr);
    ASSERT_EQ(lib.bInitNetwork(kHost, logger.Slave().c_str(), 4, 250, kSlowTickMs, 0), 0);
    ASSERT_EQ(lib.Exchange(ReadBlock(0, 4)), TELVANE_RESPOSTA) << "wake-up, discovery and connect first";

    int withinOneTick = 0;
    for (int i = 0; i < 10; i++) {
        Bytes m = ReadBlock(uint16_t(i * 10), 10);
        m.resize(64);
        const uint16_t before = Ticks(lib);
        ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
        // Woken by the end of the exchange, long before this time-out.
        ASSERT_EQ(bWaitMessage(5 * kSlowTickMs), TELVANE_RESPOSTA);
        const uint16_t after = Ticks(lib);
        withinOneTick += uint16_t(after - before) <= 1;
    }
    // Waiting for a tick anywhere would cost at least two per exchange: writing at the next
    // tick and then seeing the answer at a later one.
    EXPECT_EQ(withinOneTick, 10);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// bWaitMessage: not ready before the link starts; with nothing to wait for it returns at once.
TEST(LinkTiming, WaitMessageReportsTheTransactionState)
{
    ScriptedLogger logger(LoggerScript{});
    BibliotecaTelvane lib;
    auto bWaitMessage = reinterpret_cast<decltype(&::bWaitMessage)>(dlsym(lib.handle, "bWaitMessage"));
    ASSERT_NE(bWaitMessage, nullptr);
    EXPECT_EQ(bWaitMessage(0), TELVANE_NAO_PRONTA);
    ASSERT_EQ(lib.bInitNetwork(kHost, logger.Slave().c_str(), 4, 250, 10, 0), 0);
    EXPECT_EQ(bWaitMessage(60000), TELVANE_TRANSACAO_NENHUMA) << "nothing sent: no wait at all";
    Bytes m = ReadBlock(0, 2);
    m.resize(64);
    ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
    EXPECT_EQ(bWaitMessage(0), TELVANE_OCUPADO) << "the wake-up alone takes 600 ms";
    EXPECT_EQ(bWaitMessage(20000), TELVANE_RESPOSTA);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// Plain answers have no end marker: one that reaches the port in two bursts (as USB adapters
// deliver) is still one answer, and the next message waits for the silence after it.
TEST(LinkTiming, PlainAnswerInTwoBurstsIsOneAnswer)
{
    LoggerScript s;
    s.framed = false;
    s.pauseInsideAnswerMs = 3;
    ScriptedLogger logger(s);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, logger.Slave().c_str(), 4, 250, 10, 0), 0);
    for (uint16_t from : {0, 100, 200}) {
        std::vector<uint8_t> answer;
        ASSERT_EQ(lib.Exchange(ReadBlock(from, 100), &answer), TELVANE_RESPOSTA) << from;
        ASSERT_EQ(answer.size(), 7u + 200u);
        EXPECT_EQ(Bytes(answer.begin(), answer.end() - 2), ExpectedBlock(from, 100));
        // Ask again at once: the message may go out only after two tick periods of silence.
        const Clock::time_point answered = logger.LastAnswerStart();
        const int reads = logger.Reads();
        Bytes m = ReadBlock(from, 1);
        m.resize(64);
        ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
        const Clock::time_point seen = logger.AwaitRead(reads);
        EXPECT_GE(seen - answered, std::chrono::milliseconds(s.pauseInsideAnswerMs + 20));
        ASSERT_EQ(lib.Await(), TELVANE_RESPOSTA);
    }
    // A pause shorter than two tick periods never cuts an answer in two (a retry would show as
    // a further read). Only a machine so loaded that the logger's own pause grew past that
    // may see a retry.
    if (logger.LongestPause() < std::chrono::milliseconds(20))
        EXPECT_EQ(logger.Reads(), 6) << "no answer was cut in two and retried";
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// The turnaround: the next message never starts sooner after an answer than the pause set.
TEST(LinkTiming, NextMessageKeepsTheTurnaround)
{
    ScriptedLogger logger(LoggerScript{});
    BibliotecaTelvane lib;
    auto bSetTurnaround = reinterpret_cast<decltype(&::bSetTurnaround)>(dlsym(lib.handle, "bSetTurnaround"));
    ASSERT_NE(bSetTurnaround, nullptr);
    EXPECT_EQ(bSetTurnaround(40), 0);
    ASSERT_EQ(lib.bInitNetwork(kHost, logger.Slave().c_str(), 4, 250, 10, 0), 0);
    ASSERT_EQ(lib.Exchange(ReadBlock(0, 1)), TELVANE_RESPOSTA);
    for (int i = 0; i < 5; i++) {
        const Clock::time_point answered = logger.LastAnswerStart();
        const int reads = logger.Reads();
        Bytes m = ReadBlock(uint16_t(i), 1);
        m.resize(64);
        ASSERT_EQ(lib.bSendMessage(m.data(), 8, 0), 0);
        EXPECT_GE(logger.AwaitRead(reads) - answered, std::chrono::milliseconds(40));
        ASSERT_EQ(lib.Await(), TELVANE_RESPOSTA);
    }
    EXPECT_EQ(lib.bEndNetwork(), 0);
}
