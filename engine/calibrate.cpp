#include "engine.h"

std::int32_t __cdecl Calibrate(host::CalibTable* table, std::int32_t channelId) {
    return host::FindChannel(*table, channelId) ? 0 : -2;
}
