#include "report_channel.h"

#include "report_texts.h"

namespace calibhost {

std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& calibrated, std::int32_t channelId,
                                             const std::optional<MethanePool>& pool) {
    std::vector<ComponentFigures> components;
    const host::CalibChannel* channel = host::FindChannel(calibrated, channelId);
    if (!channel) return components;
    for (const host::CalibComponent& component : channel->components) {
        const MethaneStanding standing = StandingOf(component, channelId, pool.has_value());
        if (standing == MethaneStanding::kPooled) {
            host::CalibComponent points = pool->points;
            points.name = component.name;
            points.model = component.model;
            points.k0 = component.k0;
            points.k1 = component.k1;
            components.push_back(MeasureComponent(points));
            ComponentFigures& figures = components.back();
            figures.pooledChannels = pool->channels;
            for (std::size_t i = 0; i < figures.levels.size(); ++i) figures.levels[i].channelAreas = pool->parts[i];
        } else {
            components.push_back(MeasureComponent(component));
        }
        ComponentFigures& figures = components.back();
        figures.methane = standing;
        if (!figures.Recalculated()) {
            FitFigures counted;
            counted.n = figures.fit.n;
            figures.fit = counted;
        }
    }
    return components;
}

std::string NotRecalculatedReason(const ComponentFigures& figures, Language language) {
    switch (figures.methane) {
    case MethaneStanding::kAlone: return Fill(language, text::kMethaneAlone);
    case MethaneStanding::kOtherChannel: return Fill(language, text::kMethaneOtherChannel);
    default: return std::string();
    }
}

}  // namespace calibhost
