#include "engine.h"

std::int32_t __cdecl Quantify(host::AssayResult* result, host::CalibTable* table, std::uint32_t channelIndex) {
    if (channelIndex >= result->channels.size()) return -1;
    return host::FindChannel(*table, static_cast<std::int32_t>(channelIndex)) ? 0 : -2;
}
