// A language library that only half loads: SetLanguage without GetStr.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void SetLanguage(int32_t) {}
