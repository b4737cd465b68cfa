// The calibration engine: the method's calibrate and quantify callbacks.
#pragma once
#include <cstdint>

#include "records.h"

// Recomputes the coefficients of every component of one channel; pools methane when
// channel 0 is calibrated. 0, or -2 when no channel has the id.
std::int32_t __cdecl Calibrate(host::CalibTable* table, std::int32_t channelId);

// Sets the amounts of the identified peaks of one result channel. 0, -1 when the index is
// not a result channel, -2 when no calibration channel has the index as id.
std::int32_t __cdecl Quantify(host::AssayResult* result, host::CalibTable* table, std::uint32_t channelIndex);
