// Methane is calibrated once for the whole table: when channel 0 is calibrated and the
// table holds more than one methane component, the methane levels of all channels are
// pooled by calibration run into one calibration.
#pragma once
#include "records.h"

// With two or more methane components in the table: fits the pooled points with the model
// of the first methane component (in channel order), stores k0 ... k3 into it and erases
// every other methane component from its channel. With fewer, changes nothing.
void PoolMethane(host::CalibTable& table);
