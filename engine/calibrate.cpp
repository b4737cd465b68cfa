#include "engine.h"

#include "component_fit.h"
#include "methane_pooling.h"

std::int32_t __cdecl Calibrate(host::CalibTable* table, std::int32_t channelId) {
    host::CalibChannel* const channel = host::FindChannel(*table, channelId);
    if (!channel) return -2;
    // Methane is never calibrated per channel; its pooled calibration follows channel 0.
    for (host::CalibComponent& component : channel->components)
        if (!host::IsMethane(component.name)) CalibrateComponent(component);
    if (channelId == 0) PoolMethane(*table);
    return 0;
}
