// A damaged language library: no text for group 1, empty texts for group 2, and
// Windows-1252 bytes of the 0x80-0x9F range everywhere else.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void SetLanguage(int32_t) {}

extern "C" __attribute__((visibility("default"))) const char *GetStr(int32_t grupo, int32_t)
{
    if (grupo == 1)
        return nullptr;
    if (grupo == 2)
        return "";
    return "\x80 \x93ok\x94 \x9F\xE9";
}
