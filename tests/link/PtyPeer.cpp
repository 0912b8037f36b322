/*
 * Plays the logger at the far end of a pseudo-terminal, so the link library can be tested without
 * hardware. A background thread collects bytes until the line falls quiet, parses them as one
 * chunk, records it and answers as the current policy says. Tests watch the recorded chunks and
 * may change the policy while the thread runs. The policy, the chunks and the master descriptor
 * are shared under one mutex, and a descriptor of -1 means the line is closed.
 */
#include "tests/link/PtyPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace linktest {

// Bitwise CRC-16, lowest bit first, starting from 0xFFFF; the framed mode sends the complement.
// Empty input gives 0xFFFF unframed and 0x0000 framed.
uint16_t Crc(const Bytes &bytes, bool framed)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; i++)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
    }
    return framed ? uint16_t(~crc) : crc;
}

// Escapes the two markers and the escape byte itself, so markers appear only at the ends of a
// frame: 0xC0 becomes 7D E0, 0xC1 becomes 7D E1 and 0x7D becomes 7D 5D.
Bytes Stuff(const Bytes &bytes)
{
    Bytes out;
    for (uint8_t b : bytes) {
        if (b == 0xC0 || b == 0xC1 || b == 0x7D) {
            out.push_back(0x7D);
            out.push_back(b ^ 0x20);
        } else {
            out.push_back(b);
        }
    }
    return out;
}

// The check is computed over the plain message, added low byte first, and then stuffed together
// with it. Unframed images get neither stuffing nor preamble, and the preamble count must not be
// negative.
Bytes LineImage(const Bytes &message, bool framed, int preamble)
{
    Bytes m = message;
    uint16_t crc = Crc(message, framed);
    m.push_back(uint8_t(crc));
    m.push_back(uint8_t(crc >> 8));
    if (!framed)
        return m;
    Bytes out(size_t(preamble), 0xFF);
    out.push_back(0xC0);
    Bytes s = Stuff(m);
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0xC1);
    return out;
}

PtyPeer::PtyPeer(PeerPolicy policy) : policy_(policy)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pty");
    slave_ = ptsname(master_);
    // Raw on the slave's settings so nothing is translated before the library opens it.
    termios t{};
    tcgetattr(master_, &t);
    // Raw mode also turns echo off; with echo on, the peer would read its own answers back as
    // requests.
    cfmakeraw(&t);
    tcsetattr(master_, TCSANOW, &t);
    // Started last, because the loop uses the descriptor at once.
    thread_ = std::thread([this] { loop(); });
}

// The thread is joined before the descriptor is closed, so the loop cannot poll a number that is
// closed or already reused.
PtyPeer::~PtyPeer()
{
    stop_ = true;
    thread_.join();
    closeMaster();
}

void PtyPeer::closeMaster()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (master_ >= 0)
        close(master_);
    master_ = -1;
}

std::vector<Chunk> PtyPeer::chunks()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return chunks_;
}

void PtyPeer::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    chunks_.clear();
}

// The predicate sees all chunks recorded since the last clear, including those from before the
// call. It runs with the mutex held, so it must not call the peer's locking methods. Returns false
// if it still fails at the time-out.
bool PtyPeer::waitFor(const std::function<bool(const std::vector<Chunk> &)> &pred, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return pred(chunks_); });
}

// The answer count starts again, so messagesToAnswer applies afresh; a wake-up already seen stays
// in force.
void PtyPeer::setPolicy(const PeerPolicy &p)
{
    std::lock_guard<std::mutex> lock(mutex_);
    policy_ = p;
    answered_ = 0;
}

speed_t PtyPeer::currentSpeed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    termios t{};
    // On Linux the master reports the slave's settings.
    if (master_ < 0 || tcgetattr(master_, &t) != 0)
        return 0;
    return cfgetospeed(&t);
}

// A silence of about 4 ms ends a chunk: two reads 2 ms apart are joined, and the answer goes out
// only after the pause.
void PtyPeer::loop()
{
    Bytes pending;
    while (!stop_) {
        int fd;
        {
            // Only the copy is made under the lock; holding it through poll would block the tests'
            // calls.
            std::lock_guard<std::mutex> lock(mutex_);
            fd = master_;
        }
        if (fd < 0) {
            usleep(2000);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, 4);
        if (r > 0 && (p.revents & POLLIN)) {
            uint8_t buf[4096];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) {
                pending.insert(pending.end(), buf, buf + n);
                continue;
            }
        }
        // A hang-up makes poll return at once, so without this pause the loop would spin. Bytes
        // read before it are still handled below.
        if (r > 0 && !(p.revents & POLLIN))
            usleep(2000); // slave not open yet or closed: poll reports a hang-up
        if (!pending.empty()) {
            handle(pending);
            pending.clear();
        }
    }
}

static Chunk Parse(const Bytes &raw)
{
    Chunk c;
    c.raw = raw;
    size_t ffs = size_t(std::count(raw.begin(), raw.end(), uint8_t(0xFF)));
    // A wake-up is at least 100 bytes of 0xFF with at most two others: 118 of them in 120 bytes
    // count. A long preamble before a real frame has more other bytes and falls through.
    if (ffs >= 100 && ffs + 2 >= raw.size()) {
        c.wakeUp = true;
        return c;
    }
    Bytes body;
    auto start = std::find(raw.begin(), raw.end(), uint8_t(0xC0));
    if (start != raw.end() && raw.back() == 0xC1) {
        c.framed = true;
        c.preamble = int(start - raw.begin());
        for (auto it = start + 1; it != raw.end() - 1; ++it) {
            // Undoes the stuffing, so 7D E0 gives C0 again. An escape right before the end marker
            // has nothing to modify and is kept as it is.
            if (*it == 0x7D && it + 1 != raw.end() - 1)
                body.push_back(*++it ^ 0x20);
            else
                body.push_back(*it);
        }
    } else {
        body = raw;
    }
    if (body.size() >= 2) {
        Bytes m(body.begin(), body.end() - 2);
        // The check arrives low byte first: 34 12 reads as 0x1234. Bodies under two bytes never
        // get here and keep the chunk's defaults.
        uint16_t got = uint16_t(body[body.size() - 2] | body[body.size() - 1] << 8);
        c.checkOk = Crc(m, c.framed) == got;
        c.message = m;
    }
    return c;
}

void PtyPeer::handle(const Bytes &raw)
{
    Chunk c = Parse(raw);
    std::optional<Bytes> answer;
    bool framed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        termios t{};
        if (master_ >= 0 && tcgetattr(master_, &t) == 0)
            c.speed = cfgetospeed(&t);
        chunks_.push_back(c);
        framed = policy_.bothModes ? c.framed : policy_.framed;
        answer = answerTo(c);
        // Discovery and speed requests are spared, so the line drops only at the first host
        // message that would be answered. Recording and closing share one lock, so a test that
        // sees the chunk finds the line already closed.
        if (answer && policy_.closeOnMessage && c.command() != 'D' && c.command() != 'C') {
            close(master_);
            master_ = -1;
            answer.reset();
        }
    }
    changed_.notify_all();
    // Sent after the lock is released, because send takes the same mutex and would deadlock.
    if (answer)
        send(*answer, framed);
}

// Called with mutex_ held.
std::optional<Bytes> PtyPeer::answerTo(const Chunk &c)
{
    if (c.wakeUp) {
        awake_ = true;
        return std::nullopt;
    }
    if (policy_.needsWakeUp && !awake_)
        return std::nullopt;
    if (!policy_.bothModes && c.framed != policy_.framed)
        return std::nullopt;
    if (!c.checkOk || c.message.size() < 5)
        return std::nullopt;
    // The answer carries the policy's address, highest byte first; the address in the request is
    // not compared.
    Bytes addr = {uint8_t(policy_.address >> 24), uint8_t(policy_.address >> 16),
                  uint8_t(policy_.address >> 8), uint8_t(policy_.address)};
    Bytes answer = addr;
    answer.push_back(uint8_t(c.command()));
    switch (c.command()) {
    case 'D':
        // With onlySlot set to 99, only a request whose byte 6 is 99 is answered; a negative value
        // answers every slot.
        if (c.message.size() < 8 || (policy_.onlySlot >= 0 && c.message[6] != policy_.onlySlot))
            return std::nullopt;
        answer.push_back(0);
        return answer;
    case 'C':
        if (policy_.speedAnswer < 0)
            return std::nullopt;
        answer.push_back(uint8_t(policy_.speedAnswer));
        return answer;
    default:
        // With a limit of 1 the first message is answered and later ones meet silence; a negative
        // limit means no limit.
        if (policy_.messagesToAnswer >= 0 && answered_ >= policy_.messagesToAnswer)
            return std::nullopt;
        answered_++;
        // Echo the parameters back, as data.
        answer.insert(answer.end(), c.message.begin() + 5, c.message.end());
        return answer;
    }
}

void PtyPeer::send(const Bytes &message, bool framed)
{
    // The faults below apply to host messages only, so discovery and speed answers still arrive
    // intact.
    bool hostMessage = message.size() > 4 && message[4] != 'D' && message[4] != 'C';
    bool corrupt, bare;
    Bytes out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        corrupt = policy_.corruptCheck && hostMessage;
        bare = policy_.omitMarkers && hostMessage;
        if (hostMessage)
            out = policy_.noiseBefore;
    }
    Bytes m = message;
    // Flips one bit in each check byte, so the check cannot match.
    uint16_t crc = Crc(m, framed) ^ (corrupt ? 0x0101 : 0);
    m.push_back(uint8_t(crc));
    m.push_back(uint8_t(crc >> 8));
    // Without markers the bytes go out unstuffed too, but the check keeps its framed form.
    if (framed && !bare) {
        out.push_back(0xC0);
        Bytes s = Stuff(m);
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0xC1);
    } else {
        out.insert(out.end(), m.begin(), m.end());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Written under the lock so that closeMaster cannot close the descriptor between the test and
    // the write.
    if (master_ >= 0 && write(master_, out.data(), out.size()) < 0) {
        // the library closed the port meanwhile; nothing to do
    }
}

} // namespace linktest
