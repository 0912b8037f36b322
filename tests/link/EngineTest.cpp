// The link engine against a scripted logger: discovery slots and rounds,
// retries per kind of failure, a busy link, speed negotiation, the return to
// 9600 after silence, rebuilding the link, and a failed connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/BibliotecaTelvane.h"
#include "tests/link/PtyPeer.h"
#include "tests/support/ReleLinha.h"

using namespace linktest;

namespace {

long Count(const std::vector<Chunk> &all, char command)
{
    return std::count_if(all.begin(), all.end(),
                         [&](const Chunk &c) { return !c.wakeUp && c.command() == command; });
}

long Bursts(const std::vector<Chunk> &all)
{
    return std::count_if(all.begin(), all.end(), [](const Chunk &c) { return c.wakeUp; });
}

struct Link {
    PtyPeer peer;
    BibliotecaTelvane lib;
    explicit Link(PeerPolicy p = {}, uint8_t retries = 4) : peer(p)
    {
        if (lib.bInitNetwork(kHost, peer.slavePath().c_str(), retries, 250, 10, 0) != 0)
            throw std::runtime_error("link did not start");
    }
};

} // namespace

TEST(LinkEngine, LoggerOnSlotThreeIsFoundOnTheFourthDiscovery)
{
    PeerPolicy p;
    p.onlySlot = 3;
    Link link(p);
    EXPECT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    auto all = link.peer.chunks();
    EXPECT_EQ(Count(all, 'D'), 4);
    EXPECT_EQ(Bursts(all), 1);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

// Five rounds of six discoveries, framed and plain in turn, then "no answer".
// The next message starts five new rounds; unloading then, in mid-discovery,
// stops the tick and releases the port.
TEST(LinkEngine, NoLoggerEndsAfterFiveRoundsAndTheNextMessageStartsAgain)
{
    PeerPolicy p;
    p.onlySlot = 99;
    Link link(p);
    EXPECT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_SEM_RESPOSTA);
    auto all = link.peer.chunks();
    ASSERT_EQ(Bursts(all), 5);
    ASSERT_EQ(Count(all, 'D'), 30);
    EXPECT_EQ(Count(all, 'P'), 0);
    // Each round: a burst, then slots 0 to 5 in the round's framing.
    size_t i = 0;
    for (int round = 0; round < 5; round++) {
        bool framed = round % 2 == 0;
        ASSERT_TRUE(all[i++].wakeUp);
        EXPECT_EQ(all[i - 1].raw.size(), framed ? 1002u : 1000u);
        for (int slot = 0; slot < 6; slot++, i++) {
            EXPECT_EQ(all[i].raw, LineImage({0xFF, 0xFF, 0xFF, 0xFF, 'D', 0, uint8_t(slot), 0}, framed))
                << "round " << round << " slot " << slot;
        }
    }

    link.peer.clear();
    Bytes m = ReadConfig();
    m.resize(32);
    ASSERT_EQ(link.lib.bSendMessage(m.data(), 8, 0), 0);
    ASSERT_TRUE(link.peer.waitFor([](const std::vector<Chunk> &c) { return Count(c, 'D') >= 2; }, 5000));
    all = link.peer.chunks();
    EXPECT_TRUE(all[0].wakeUp);
    EXPECT_EQ(all[0].raw.size(), 1002u) << "framed again: five rounds ended framed";
    link.lib.Unload();
}

struct RetryCase {
    const char *name;
    bool silent;
    uint8_t expected;
};

void PrintTo(const RetryCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkRetries : public ::testing::TestWithParam<RetryCase> {};

// Tentativas 4: a message is sent five times before the exchange fails, for
// silence (result 2) and for a wrong check value (result 4).
TEST_P(LinkRetries, MessageIsSentFiveTimes)
{
    PeerPolicy p;
    if (GetParam().silent)
        p.messagesToAnswer = 0;
    else
        p.corruptCheck = true;
    Link link(p, 4);
    EXPECT_EQ(link.lib.Exchange(ReadConfig()), GetParam().expected);
    EXPECT_EQ(Count(link.peer.chunks(), 'P'), 5);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinkRetries,
                         ::testing::Values(RetryCase{"silence", true, TELVANE_SEM_RESPOSTA},
                                           RetryCase{"badcheck", false, TELVANE_RESPOSTA_ERRO}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LinkEngine, MessageWhileBusyIsRefusedAndTheFirstCompletes)
{
    Link link;
    Bytes first = ReadConfig(), second = ReadConfig();
    first.resize(32);
    second.resize(32);
    ASSERT_EQ(link.lib.bSendMessage(first.data(), 8, 0), 0);
    link.lib.Errors();
    EXPECT_EQ(link.lib.bSendMessage(second.data(), 8, 0), TELVANE_INCOMPLETA);
    EXPECT_TRUE(link.lib.Errors() & TELVANE_ERRO_OCUPADO);
    EXPECT_EQ(link.lib.Await(), TELVANE_RESPOSTA);
    EXPECT_EQ(Count(link.peer.chunks(), 'P'), 1);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

struct SpeedCase {
    int answer;
    speed_t speed;
    int preamble;
};

std::string CaseName(const SpeedCase &c)
{
    char name[16];
    std::snprintf(name, sizeof name, "Answer0x%02X", c.answer);
    return name;
}

void PrintTo(const SpeedCase &c, std::ostream *os)
{
    *os << CaseName(c);
}

class LinkSpeed : public ::testing::TestWithParam<SpeedCase> {};

// The connection offers 0x3E; the logger's answer picks the speed by its
// highest bit, and 38400 baud and up put four 0xFF ahead of each frame.
TEST_P(LinkSpeed, AnswerSelectsSpeedAndPreamble)
{
    PeerPolicy p;
    p.speedAnswer = GetParam().answer;
    Link link(p);
    EXPECT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    auto all = link.peer.chunks();
    auto connect = std::find_if(all.begin(), all.end(), [](const Chunk &c) { return c.command() == 'C'; });
    ASSERT_NE(connect, all.end());
    EXPECT_EQ(connect->message[6], 0x3E);
    EXPECT_EQ(connect->speed, B9600);
    const Chunk &message = all.back();
    ASSERT_EQ(message.command(), 'P');
    EXPECT_EQ(message.speed, GetParam().speed);
    EXPECT_EQ(message.preamble, GetParam().preamble);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

INSTANTIATE_TEST_SUITE_P(Masks, LinkSpeed,
                         ::testing::Values(SpeedCase{0x20, B115200, 4}, SpeedCase{0x3E, B115200, 4},
                                           SpeedCase{0x0A, B38400, 4}, SpeedCase{0x04, B19200, 0},
                                           SpeedCase{0x02, B9600, 0}, SpeedCase{0x00, B9600, 0}),
                         [](const auto &info) { return CaseName(info.param); });

// After 9.9 s without an exchange the port drops back to 9600 and the next
// message starts with a wake-up. (The one long wait of the suite.)
TEST(LinkEngine, IdleLinkReturnsTo9600AndWakesTheLoggerAgain)
{
    PeerPolicy p;
    p.speedAnswer = 0x20;
    Link link(p);
    ASSERT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    EXPECT_EQ(link.peer.currentSpeed(), B115200);
    auto start = std::chrono::steady_clock::now();
    while (link.peer.currentSpeed() != B9600
           && std::chrono::steady_clock::now() - start < std::chrono::seconds(15))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(link.peer.currentSpeed(), B9600);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9000));

    link.peer.clear();
    ASSERT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    auto all = link.peer.chunks();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(all[0].wakeUp);
    EXPECT_EQ(all[0].speed, B9600);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

// Option 1 rebuilds a fast link: back to 9600, wake-up, discovery,
// connection, then the message; a second message goes straight out.
TEST(LinkEngine, RebuildOptionWakesTheLoggerBeforeSending)
{
    PeerPolicy p;
    p.speedAnswer = 0x20;
    Link link(p);
    ASSERT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    link.peer.clear();
    ASSERT_EQ(link.lib.Exchange(ReadConfig(), nullptr, 1), TELVANE_RESPOSTA);
    auto all = link.peer.chunks();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[0].wakeUp);
    EXPECT_EQ(all[0].speed, B9600);
    EXPECT_EQ(all[1].command(), 'D');
    EXPECT_EQ(all[2].command(), 'C');
    EXPECT_EQ(all[3].command(), 'P');
    EXPECT_EQ(all[3].speed, B115200);

    link.peer.clear();
    ASSERT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    all = link.peer.chunks();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].command(), 'P');
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

// A logger found by discovery that never confirms the connection: the
// exchange fails after five connection attempts, the message itself is never
// sent (the logger's speed is unknown), and the next message starts with a
// wake-up.
TEST(LinkEngine, FailedConnectionDoesNotSendTheMessage)
{
    PeerPolicy p;
    p.speedAnswer = -1;
    Link link(p);
    EXPECT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_SEM_RESPOSTA);
    auto all = link.peer.chunks();
    EXPECT_EQ(Count(all, 'C'), 5);
    EXPECT_EQ(Count(all, 'P'), 0);

    p.speedAnswer = 0x02;
    link.peer.setPolicy(p);
    link.peer.clear();
    EXPECT_EQ(link.lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    all = link.peer.chunks();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(all[0].wakeUp) << all[0].command() << " " << all.size();
    EXPECT_EQ(Count(all, 'P'), 1);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

// --- Late answers ---------------------------------------------------------------------------

namespace {

// A read whose answer (the peer echoes the parameters) tells which message it answers.
Bytes ReadWord(uint8_t word)
{
    return {0, 0, 0, 0, 'P', 0, word, 1};
}

// A relay in front of the peer holds the answers to chosen messages back.
struct LateLink {
    PtyPeer peer;
    teste::ReleLinha relay;
    BibliotecaTelvane lib;
    LateLink(std::set<std::pair<char, uint32_t>> holds, int delayMs, PeerPolicy p = {})
        : peer(p), relay(peer.slavePath(), std::move(holds), delayMs)
    {
        if (!relay.aberto() || lib.bInitNetwork(kHost, relay.caminho().c_str(), 4, 250, 10, 0) != 0)
            throw std::runtime_error("link did not start");
    }
};

} // namespace

struct HoldCase {
    const char *name;
    std::set<std::pair<char, uint32_t>> holds; // ('P', n): the n-th read, retries counted
    int delayMs;
};

void PrintTo(const HoldCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkLateAnswers : public ::testing::TestWithParam<HoldCase> {};

// An answer that comes after the link asked again is the answer to that message only: every
// later message gets its own answer, whatever came late before it.
TEST_P(LinkLateAnswers, EachMessageGetsItsOwnAnswer)
{
    LateLink link(GetParam().holds, GetParam().delayMs);
    for (uint8_t word = 1; word <= 4; word++) {
        Bytes answer;
        ASSERT_EQ(link.lib.Exchange(ReadWord(word), &answer), TELVANE_RESPOSTA) << int(word);
        ASSERT_GE(answer.size(), 8u);
        EXPECT_EQ(answer[6], word) << "the answer to another message";
    }
    EXPECT_GT(link.relay.retidasFeitas(), 0u);
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, LinkLateAnswers,
                         ::testing::Values(HoldCase{"FirstPastOneTimeOut", {{'P', 1}}, 300},
                                           HoldCase{"FirstAndItsRetry", {{'P', 1}, {'P', 2}}, 300},
                                           HoldCase{"PastTwoTimeOuts", {{'P', 2}}, 600},
                                           HoldCase{"TwoMessagesInARow", {{'P', 2}, {'P', 4}}, 400}),
                         [](const auto &info) { return std::string(info.param.name); });

// Answers that never come are counted as given up once the wait after the time-outs has run
// out, so that a host can keep such an answer from passing for a later one.
TEST(LinkLateAnswersLost, AreCountedWhenTheNextMessageGoesOut)
{
    PeerPolicy p;
    p.messagesToAnswer = 1;
    Link link(p);
    auto bGetLostAnswers =
        reinterpret_cast<decltype(&::bGetLostAnswers)>(dlsym(link.lib.handle, "bGetLostAnswers"));
    ASSERT_NE(bGetLostAnswers, nullptr);
    EXPECT_EQ(bGetLostAnswers(nullptr), 1);
    uint32_t lost = 99;
    ASSERT_EQ(link.lib.Exchange(ReadWord(1)), TELVANE_RESPOSTA);
    ASSERT_EQ(link.lib.Exchange(ReadWord(2)), TELVANE_SEM_RESPOSTA);
    ASSERT_EQ(bGetLostAnswers(&lost), 0);
    EXPECT_EQ(lost, 0u) << "not given up before the wait has run out";
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(link.lib.Exchange(ReadWord(3)), TELVANE_SEM_RESPOSTA);
    // The wait (1000 ms from the last send, 250 ms of it spent on its time-out) and five
    // more sends of 250 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(750 + 1250 - 50));
    ASSERT_EQ(bGetLostAnswers(&lost), 0);
    EXPECT_EQ(lost, 5u) << "the five sends of the second message";
    EXPECT_EQ(link.lib.bEndNetwork(), 0);
}
