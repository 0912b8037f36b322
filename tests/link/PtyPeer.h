// A scriptable logger on the master side of a pty, for tests that need exact
// control of what goes over the line: it records every chunk the library
// writes (with the line speed set at that moment) and answers by a policy.
#pragma once

#include <termios.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

using Bytes = std::vector<uint8_t>;

uint16_t Crc(const Bytes &bytes, bool framed);
Bytes Stuff(const Bytes &bytes);
// Line image of a message: check value appended; framed adds preamble, markers, stuffing.
Bytes LineImage(const Bytes &message, bool framed, int preamble = 0);

// One burst of bytes written by the library, split from the next by silence.
struct Chunk {
    Bytes raw;
    speed_t speed = 0;    // the port's speed when it arrived
    bool wakeUp = false;  // a burst of 0xFF
    bool framed = false;  // had a start and an end marker
    int preamble = 0;     // 0xFF bytes before the start marker
    bool checkOk = false; // check value right for the way it was framed
    Bytes message;        // unframed, unstuffed, without check value
    char command() const { return message.size() > 4 ? char(message[4]) : 0; }
};

struct PeerPolicy {
    uint32_t address = 0x00012345;
    bool framed = true;          // the framing the logger speaks
    bool bothModes = false;      // answers in whichever mode it is spoken to
    int onlySlot = -1;           // answers discovery on this slot only
    bool needsWakeUp = true;     // ignores everything until a burst
    int speedAnswer = 0x02;      // mask answered to 'C'; -1: never answers 'C'
    int messagesToAnswer = -1;   // host messages answered before falling silent
    bool corruptCheck = false;   // answers host messages with a wrong check value
    bool closeOnMessage = false; // closes the master (device gone) when a host message arrives
    Bytes noiseBefore;           // bytes sent ahead of each answer to a host message
    bool omitMarkers = false;    // framed check value, but no markers or stuffing, on host messages
};

class PtyPeer {
public:
    explicit PtyPeer(PeerPolicy policy = {});
    ~PtyPeer();

    const std::string &slavePath() const { return slave_; }
    std::vector<Chunk> chunks();
    // Waits until pred(chunks) holds or the time passes.
    bool waitFor(const std::function<bool(const std::vector<Chunk> &)> &pred, int timeoutMs);
    void setPolicy(const PeerPolicy &p);
    speed_t currentSpeed();
    void closeMaster();
    void clear();

private:
    void loop();
    void handle(const Bytes &raw);
    std::optional<Bytes> answerTo(const Chunk &c);
    void send(const Bytes &message, bool framed);

    int master_ = -1;
    std::string slave_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Chunk> chunks_;
    PeerPolicy policy_;
    bool awake_ = false;
    int answered_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace linktest
