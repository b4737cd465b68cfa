#include "report_channel.h"

#include "report_texts.h"

namespace calibhost {

namespace {

// Pooled methane measured on the pool's points with the coefficients the calibration stored.
ComponentFigures MeasurePooled(const host::CalibComponent& stored, const MethanePool& pool,
                               const ReferenceMixtures* standards) {
    host::CalibComponent points = pool.points;
    points.name = stored.name;
    points.model = stored.model;
    points.k0 = stored.k0;
    points.k1 = stored.k1;
    ComponentFigures figures = MeasureComponent(points, standards);
    figures.pooledSources = pool.sources;
    for (std::size_t i = 0; i < figures.levels.size(); ++i) figures.levels[i].channelAreas = pool.parts[i];
    return figures;
}

}  // namespace

std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& calibrated, std::int32_t channelId,
                                             const std::optional<MethanePool>& pool,
                                             std::optional<std::int32_t> pooledFromTrail,
                                             const ReferenceMixtures* standards) {
    std::vector<ComponentFigures> components;
    const host::CalibChannel* channel = host::FindChannel(calibrated, channelId);
    if (!channel) return components;
    for (const host::CalibComponent& component : channel->components) {
        const MethaneStanding standing = StandingOf(component, channelId, pool.has_value());
        components.push_back(standing == MethaneStanding::kPooled ? MeasurePooled(component, *pool, standards)
                                                                  : MeasureComponent(component, standards));
        ComponentFigures& figures = components.back();
        figures.methane = standing;
        if (standing == MethaneStanding::kPooled) figures.pooledFromTrail = pooledFromTrail;
        if (!figures.Recalculated()) {
            FitFigures counted;
            counted.n = figures.fit.n;
            figures.fit = counted;
            ComponentUncertainty none;
            none.standards = standards != nullptr;
            none.gap = UncertaintyGap::kNotRecalculated;
            figures.uncertainty = none;
        }
        if (!figures.Judged()) {  // the stored coefficients applied to this channel's areas alone
            for (LevelFigures& level : figures.levels) {
                level.predicted.reset();
                level.deviation.reset();
                level.shownDeviation.reset();
            }
            figures.r2.reset();
            figures.adequacy = AdequacyFigures();
        }
    }
    // The calibration of this channel pooled methane into the first methane component of the
    // table, which may lie in a channel record before this one (this channel's own methane is
    // then erased): it is judged here all the same, after the channel's own components.
    if (pool && &calibrated.channels[pool->storedChannelRecord] != channel) {
        components.push_back(MeasurePooled(
            calibrated.channels[pool->storedChannelRecord].components[pool->storedComponentRecord], *pool,
            standards));
        components.back().methane = MethaneStanding::kPooled;
        components.back().storedElsewhere = true;
        components.back().pooledFromTrail = pooledFromTrail;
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
