// The link library loaded the way the program loads it: dlopen from the
// binary folder and every export bound by name.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/BibliotecaDinamica.h"
#include "link/Telvane.h"

namespace linktest {

// Each pointer takes its type from the link header, so a changed signature there reaches the tests
// at compile time. Construction either binds every export or throws, and the base class closes the
// library in both cases.
struct BibliotecaTelvane : BibliotecaDinamica {
    decltype(&::bInitNetwork) bInitNetwork = nullptr;
    decltype(&::bEndNetwork) bEndNetwork = nullptr;
    decltype(&::bSendMessage) bSendMessage = nullptr;
    decltype(&::bReceiveMessage) bReceiveMessage = nullptr;
    decltype(&::bBufferToMessage) bBufferToMessage = nullptr;
    decltype(&::bGetDllError) bGetDllError = nullptr;
    decltype(&::bGetDllVersion) bGetDllVersion = nullptr;
    decltype(&::Run) Run = nullptr;
    decltype(&::bReadTick) bReadTick = nullptr;
    decltype(&::bSetNotification) bSetNotification = nullptr;

    BibliotecaTelvane() { Load(); }

    // Can be called again after Unload to start with a freshly opened library; Abre closes any
    // handle still held before opening.
    void Load()
    {
        if (!Abre(MIRELO_BIN_DIR "/libTelvane.so"))
            throw std::runtime_error(dlerror());
        Bind(bInitNetwork, "bInitNetwork");
        Bind(bEndNetwork, "bEndNetwork");
        Bind(bSendMessage, "bSendMessage");
        Bind(bReceiveMessage, "bReceiveMessage");
        Bind(bBufferToMessage, "bBufferToMessage");
        Bind(bGetDllError, "bGetDllError");
        Bind(bGetDllVersion, "bGetDllVersion");
        Bind(Run, "Run");
        Bind(bReadTick, "bReadTick");
        Bind(bSetNotification, "bSetNotification");
    }

    // The pointers keep their old addresses, so none of them may be called until Load has bound
    // them again.
    void Unload() { Fecha(); }

    template <typename F>
    void Bind(F &f, const char *name)
    {
        f = Simbolo<F>(name);
        if (!f)
            throw std::runtime_error(std::string("missing export ") + name);
    }

    uint32_t Errors()
    {
        uint32_t e = 0;
        bGetDllError(&e);
        return e;
    }

    // Polls like the program does until the exchange ends; 255 if it never
    // ends within the guard (a hang).
    uint8_t Await(std::vector<uint8_t> *answer = nullptr, int guardMs = 20000)
    {
        uint8_t buf[TELVANE_QUADRO_MAX];
        uint16_t n = 0;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
        for (;;) {
            uint8_t r = bReceiveMessage(buf, &n);
            if (r != TELVANE_OCUPADO) {
                // The caller's vector is filled only when an answer came; on any other ending it
                // keeps what it held before.
                if (answer && r == TELVANE_RESPOSTA)
                    answer->assign(buf, buf + n);
                return r;
            }
            // Checked after the poll, so even a guard of 0 ms polls once.
            if (std::chrono::steady_clock::now() > until)
                return 255;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Sends a message (address, command, data) and waits for its end.
    uint8_t Exchange(std::vector<uint8_t> message, std::vector<uint8_t> *answer = nullptr, uint8_t option = 0)
    {
        // The buffer grows to twice the message plus 4 bytes, and the next line recovers the
        // original length from it: 8 bytes become 20, and (20 - 4) / 2 is 8 again.
        message.resize(message.size() * 2 + 4);
        uint16_t length = uint16_t((message.size() - 4) / 2);
        uint8_t r = bSendMessage(message.data(), length, option);
        // A refused send is moved up by 100 to tell it from the results of Await: a refusal of 2
        // returns 102, and nothing is polled.
        if (r != 0)
            return uint8_t(100 + r);
        return Await(answer);
    }
};

// Frame notifications collected from the tick thread (records copied at once).
struct Notifications {
    struct Item {
        uint32_t message;
        const uint8_t *record;
        std::vector<uint8_t> copy;
    };
    static inline std::mutex mutex;
    static inline std::vector<Item> items;
    // Static because the library takes a plain function pointer, which is why the list and its
    // mutex are static too and shared by every test in the process.
    static void Callback(uintptr_t, uint32_t message, uintptr_t, intptr_t lParam)
    {
        auto *r = reinterpret_cast<const uint8_t *>(lParam);
        // The first two bytes hold a length, high byte first, counting one more than n: 0 and 9
        // give n = 8, and 3 + 8 + 4 = 15 bytes are copied.
        size_t n = size_t(r[0] << 8 | r[1]) - 1;
        std::lock_guard<std::mutex> lock(mutex);
        items.push_back({message, r, std::vector<uint8_t>(r, r + 3 + n + 4)});
    }
    // Returns a copy and leaves the list as it was, so later calls include the earlier items
    // again.
    static std::vector<Item> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return items;
    }
};

// A typical host message: read 1 word of configuration memory at address 0.
inline std::vector<uint8_t> ReadConfig(uint32_t address = 0)
{
    // The address goes high byte first, so 0x0102 becomes 0, 0, 1, 2, which puts the command at
    // index 4.
    return {uint8_t(address >> 24),
            uint8_t(address >> 16),
            uint8_t(address >> 8),
            uint8_t(address),
            'P',
            0,
            0,
            1};
}

constexpr uintptr_t kHost = 0x1234;

} // namespace linktest
