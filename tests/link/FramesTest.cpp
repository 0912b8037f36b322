// What goes over the line: discovery frames, check values, stuffing, the
// framing mode of a re-addressed message, and the frame log.
#include <gtest/gtest.h>

#include "tests/support/BibliotecaTelvane.h"
#include "tests/link/PtyPeer.h"

using namespace linktest;

namespace {

bool IsDiscovery(const Chunk &c)
{
    return !c.wakeUp && c.command() == 'D';
}
bool IsHostMessage(const Chunk &c)
{
    return !c.wakeUp && c.command() != 'D' && c.command() != 'C';
}

std::vector<Chunk> Where(const std::vector<Chunk> &all, bool (*pred)(const Chunk &))
{
    std::vector<Chunk> out;
    for (const auto &c : all)
        if (pred(c))
            out.push_back(c);
    return out;
}

} // namespace

TEST(LinkCheck, ReferenceValuesOfTheTestsOwnCrc)
{
    Bytes digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc(digits, true), 0x906E);
    EXPECT_EQ(Crc(digits, false), 0x6F91);
}

// The digits 1 to 9 as a whole message (address "1234", command '5') carry the
// check values 0x906E framed and 0x6F91 plain, low byte first.
struct CheckCase {
    bool framed;
    Bytes expectedOnLine;
};

std::string CaseName(const CheckCase &c)
{
    return c.framed ? "Framed" : "Plain";
}

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << CaseName(c);
}

class LinkCheckOnLine : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LinkCheckOnLine, DigitsCarryTheKnownCheckValue)
{
    PeerPolicy p;
    p.address = 0x31323334; // "1234": re-addressing keeps the digits
    p.framed = GetParam().framed;
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);

    std::vector<uint8_t> answer;
    EXPECT_EQ(lib.Exchange({'1', '2', '3', '4', '5', '6', '7', '8', '9'}, &answer), TELVANE_RESPOSTA);
    auto messages = Where(peer.chunks(), IsHostMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].raw, GetParam().expectedOnLine);
    EXPECT_EQ(answer, (Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9', answer[answer.size() - 2],
                             answer[answer.size() - 1]}));
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LinkCheckOnLine,
    ::testing::Values(CheckCase{true, {0xC0, '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x6E, 0x90, 0xC1}},
                      CheckCase{false, {'1', '2', '3', '4', '5', '6', '7', '8', '9', 0x91, 0x6F}}),
    [](const auto &info) { return CaseName(info.param); });

// A logger that answers only plain: round one runs framed, round two plain,
// and the discovery frames are exactly those of the line protocol.
TEST(LinkDiscovery, FramedThenPlainRoundFindsAPlainLogger)
{
    PeerPolicy p;
    p.framed = false;
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);

    auto all = peer.chunks();
    ASSERT_GE(all.size(), 1u);
    EXPECT_TRUE(all[0].wakeUp);
    EXPECT_EQ(all[0].raw.size(), 1002u) << "framed burst: markers around 1000 bytes 0xFF";
    auto discoveries = Where(all, IsDiscovery);
    ASSERT_EQ(discoveries.size(), 7u) << "six framed, then the first plain one is answered";
    for (int slot = 0; slot < 6; slot++) {
        Bytes expected = LineImage({0xFF, 0xFF, 0xFF, 0xFF, 'D', 0, uint8_t(slot), 0}, true);
        EXPECT_EQ(discoveries[slot].raw, expected) << "slot " << slot;
    }
    EXPECT_EQ(discoveries[0].raw, (Bytes{0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0, 0, 0, 0xD4, 0x93, 0xC1}));
    EXPECT_EQ(discoveries[6].raw, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0, 0, 0, 0x2B, 0x6C}));

    // The second burst is plain, and every later frame stays plain.
    auto bursts = std::count_if(all.begin(), all.end(), [](const Chunk &c) { return c.wakeUp; });
    EXPECT_EQ(bursts, 2);
    auto messages = Where(all, IsHostMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].framed);
    EXPECT_TRUE(messages[0].checkOk);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// Address and data holding every reserved byte: the line carries them stuffed,
// the answer comes back unstuffed, and the caller's buffer holds the image.
TEST(LinkStuffing, ReservedBytesAreEscapedBothWays)
{
    PeerPolicy p;
    p.address = 0x7DC0C17D;
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);

    Bytes message = {0, 0, 0, 0, 'Q', 0x7D, 0xC0, 0xC1, 0x11};
    uint8_t buffer[64] = {};
    std::copy(message.begin(), message.end(), buffer);
    ASSERT_EQ(lib.bSendMessage(buffer, uint16_t(message.size()), 0), 0);
    Bytes image = LineImage(message, true); // address still unknown: 0
    EXPECT_EQ(Bytes(buffer, buffer + image.size() - 2), Bytes(image.begin() + 1, image.end() - 1));
    std::vector<uint8_t> answer;
    ASSERT_EQ(lib.Await(&answer), TELVANE_RESPOSTA);

    Bytes sent = {0x7D, 0xC0, 0xC1, 0x7D, 'Q', 0x7D, 0xC0, 0xC1, 0x11};
    auto messages = Where(peer.chunks(), IsHostMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].raw, LineImage(sent, true)) << "re-addressed and stuffed when sent";
    EXPECT_EQ(Bytes(messages[0].raw.begin() + 1, messages[0].raw.begin() + 9),
              (Bytes{0x7D, 0x5D, 0x7D, 0xE0, 0x7D, 0xE1, 0x7D, 0x5D}));
    ASSERT_GE(answer.size(), 9u);
    EXPECT_EQ(Bytes(answer.begin(), answer.end() - 2), sent);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// A message handed over while framed mode is in force, then re-addressed by a
// discovery that succeeds in plain mode, goes out plain with a plain check
// value and no stuffing.
TEST(LinkStuffing, MessageReAddressedInTheOtherModeGoesOutPlain)
{
    PeerPolicy p;
    p.framed = false;
    p.address = 0xC07D7DC1;
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    std::vector<uint8_t> answer;
    ASSERT_EQ(lib.Exchange({0, 0, 0, 0, 'P', 0x7D, 0x00, 0x01}, &answer), TELVANE_RESPOSTA);

    auto messages = Where(peer.chunks(), IsHostMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].raw, LineImage({0xC0, 0x7D, 0x7D, 0xC1, 'P', 0x7D, 0x00, 0x01}, false));
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// Every frame is logged and announced; the received ring reuses its first
// slot after 50 frames; bBufferToMessage reads the records back.
TEST(LinkFrameLog, FiftyReceivedFramesWrapTheRing)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    Notifications::items.clear();
    lib.bSetNotification(&Notifications::Callback);
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    // Discovery and connection answers are the first two received frames.
    for (int i = 0; i < 49; i++)
        ASSERT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA) << i;
    EXPECT_EQ(lib.bEndNetwork(), 0);

    auto items = Notifications::Take();
    std::vector<Notifications::Item> received, sent;
    for (auto &i : items)
        (i.message == TELVANE_QUADRO_RECEBIDO ? received : sent).push_back(i);
    ASSERT_EQ(received.size(), 51u);
    EXPECT_EQ(sent.size(), 51u + 0u) << "one discovery, one connect, 49 messages";
    for (int i = 1; i < 50; i++)
        EXPECT_NE(received[i].record, received[0].record);
    EXPECT_EQ(received[50].record, received[0].record) << "51st frame reuses the first slot";

    // The first received record (discovery answer) as text.
    const auto &rec = received[0].copy;
    uint8_t kind = 9;
    char text[TELVANE_TEXTO_QUADRO_MAX];
    uint32_t stamp = 0;
    ASSERT_EQ(lib.bBufferToMessage(rec.data(), &kind, text, &stamp), 0);
    EXPECT_EQ(kind, 1);
    Bytes answer = {0x00, 0x01, 0x23, 0x45, 'D', 0};
    uint16_t crc = Crc(answer, true);
    char expected[64];
    snprintf(expected, sizeof expected, "  8 00 01 23 45 44 00 %02X %02X ", crc & 0xFF, crc >> 8);
    EXPECT_STREQ(text, expected);
    EXPECT_EQ(stamp, uint32_t(rec[rec.size() - 4] | rec[rec.size() - 3] << 8 | rec[rec.size() - 2] << 16
                              | uint32_t(rec[rec.size() - 1]) << 24));
    // Sent records hold the stuffed image without markers, kind 0.
    ASSERT_EQ(lib.bBufferToMessage(sent[0].copy.data(), &kind, text, &stamp), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_STREQ(text, " 10 FF FF FF FF 44 00 00 00 D4 93 ");
}

TEST(LinkFrameLog, BufferToMessageChecksItsRecord)
{
    BibliotecaTelvane lib;
    uint8_t record[] = {0x00, 0x04, 0x01, 0x01, 0x02, 0x03, 0x78, 0x56, 0x34, 0x12};
    uint8_t kind = 9;
    char text[TELVANE_TEXTO_QUADRO_MAX];
    uint32_t stamp = 0;
    ASSERT_EQ(lib.bBufferToMessage(record, &kind, text, &stamp), 0);
    EXPECT_STREQ(text, "  3 01 02 03 ");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(stamp, 0x12345678u);

    EXPECT_EQ(lib.bBufferToMessage(nullptr, &kind, text, &stamp), 1);
    EXPECT_EQ(lib.bBufferToMessage(record, &kind, nullptr, &stamp), 1);
    EXPECT_EQ(lib.bBufferToMessage(record, &kind, text, nullptr), 1);
    uint8_t wrongKind[] = {0x00, 0x01, 0x04, 0, 0, 0, 0};
    EXPECT_EQ(lib.bBufferToMessage(wrongKind, &kind, text, &stamp), 6);
    // A length beyond any frame would overrun the text: refused.
    uint8_t tooLong[] = {0xFF, 0xFF, 0x00};
    EXPECT_EQ(lib.bBufferToMessage(tooLong, &kind, text, &stamp), 6);
    uint8_t noLength[] = {0x00, 0x00, 0x00};
    EXPECT_EQ(lib.bBufferToMessage(noLength, &kind, text, &stamp), 6);

    // The longest frame the log can hold fits the documented text size.
    std::vector<uint8_t> longest(TELVANE_REGISTRO_MAX, 0xAB);
    longest[0] = uint8_t((TELVANE_REGISTRO_MAX - 6) >> 8);
    longest[1] = uint8_t(TELVANE_REGISTRO_MAX - 6);
    longest[2] = 0;
    std::vector<char> exact(TELVANE_TEXTO_QUADRO_MAX);
    ASSERT_EQ(lib.bBufferToMessage(longest.data(), &kind, exact.data(), &stamp), 0);
    EXPECT_EQ(strlen(exact.data()) + 1, size_t(TELVANE_TEXTO_QUADRO_MAX));
}

// Framed answers as received: bytes before the start marker are dropped; an
// answer without any start marker is taken as it came (no unstuffing).
TEST(LinkUnframing, NoiseBeforeTheMarkerIsDroppedAndAMarkerlessAnswerKept)
{
    PeerPolicy p;
    p.noiseBefore = {0x55, 0xAA, 0x7D, 0x12};
    PtyPeer peer(p);
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), 0);
    Bytes message = {0, 0, 0, 0, 'P', 0x7D, 0xC1, 0x01};
    Bytes expected = {0x00, 0x01, 0x23, 0x45, 'P', 0x7D, 0xC1, 0x01};
    std::vector<uint8_t> answer;
    ASSERT_EQ(lib.Exchange(message, &answer), TELVANE_RESPOSTA);
    ASSERT_EQ(answer.size(), expected.size() + 2);
    EXPECT_EQ(Bytes(answer.begin(), answer.end() - 2), expected);

    p.noiseBefore.clear();
    p.omitMarkers = true;
    peer.setPolicy(p);
    Bytes plainData = {0, 0, 0, 0, 'P', 0x7D, 0x5D, 0x02};
    Bytes bare = {0x00, 0x01, 0x23, 0x45, 'P', 0x7D, 0x5D, 0x02};
    uint16_t crc = Crc(bare, true);
    ASSERT_TRUE(std::count(bare.begin(), bare.end(), uint8_t(0xC0)) == 0 && (crc & 0xFF) != 0xC0
                && crc >> 8 != 0xC0)
        << "the test's answer must hold no start marker";
    ASSERT_EQ(lib.Exchange(plainData, &answer), TELVANE_RESPOSTA);
    ASSERT_EQ(answer.size(), bare.size() + 2);
    EXPECT_EQ(Bytes(answer.begin(), answer.end() - 2), bare) << "0x7D 0x5D kept as it came";
    EXPECT_EQ(lib.bEndNetwork(), 0);
}
