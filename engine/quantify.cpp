#include "engine.h"

#include "name_index.h"

namespace {

double AmountOf(const host::CalibComponent& component, double area) noexcept {
    const double amount = area * component.k1;
    return component.model != 0 ? amount + component.k0 : amount;
}

bool WasMeasured(const host::AssayPeak& peak) noexcept {
    return peak.valueA != 0.0 || peak.area != 0.0 || peak.valueB != 0.0;
}

host::AssayPeak* FirstMethanePeak(host::AssayChannel& channel) noexcept {
    for (host::AssayPeak& peak : channel.peaks)
        if (host::IsMethane(peak.name)) return &peak;
    return nullptr;
}

// Methane is split over result channels 0 and 1: its amount comes from the sum of both
// areas, goes to channel 0's peak, and channel 1's peak gets 0.
void QuantifyMethane(host::AssayResult& result, const ComponentNameIndex& channel0Components) {
    if (result.channels.size() < 2) return;
    host::AssayPeak* const peak0 = FirstMethanePeak(result.channels[0]);
    host::AssayPeak* const peak1 = FirstMethanePeak(result.channels[1]);
    if (!peak0 || !peak1) return;
    const double total = peak0->area + peak1->area;
    peak0->amount = 0.0;
    peak1->amount = 0.0;
    if (const host::CalibComponent* component = channel0Components.Find(peak0->name.c_str()))
        peak0->amount = AmountOf(*component, total);
}

}  // namespace

std::int32_t __cdecl Quantify(host::AssayResult* result, host::CalibTable* table, std::uint32_t channelIndex) {
    if (channelIndex >= result->channels.size()) return -1;
    host::CalibChannel* const channel = host::FindChannel(*table, static_cast<std::int32_t>(channelIndex));
    if (!channel) return -2;

    const ComponentNameIndex components(*channel);
    for (host::AssayPeak& peak : result->channels[channelIndex].peaks) {
        if (host::IsMethane(peak.name) || !WasMeasured(peak)) continue;
        if (const host::CalibComponent* component = components.Find(peak.name.c_str()))
            peak.amount = AmountOf(*component, peak.area);
    }
    if (channelIndex == 0) QuantifyMethane(*result, components);
    return 0;
}
