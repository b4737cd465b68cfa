#include "report_channel.h"

#include <cmath>

#include "text.h"

namespace calibhost {

namespace {

// Pooled methane measured on the pool's points with the coefficients the calibration stored.
ComponentFigures MeasurePooled(const host::CalibComponent& stored, const MethanePool& pool) {
    host::CalibComponent points = pool.points;
    points.name = stored.name;
    points.model = stored.model;
    points.k0 = stored.k0;
    points.k1 = stored.k1;
    ComponentFigures figures = MeasureComponent(points);
    figures.pooledSources = pool.sources;
    for (std::size_t i = 0; i < figures.levels.size(); ++i) figures.levels[i].channelAreas = pool.parts[i];
    return figures;
}

}  // namespace

std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& calibrated, std::int32_t channelId,
                                             const std::optional<MethanePool>& pool) {
    std::vector<ComponentFigures> components;
    const host::CalibChannel* channel = host::FindChannel(calibrated, channelId);
    if (!channel) return components;
    for (const host::CalibComponent& component : channel->components) {
        const MethaneStanding standing = StandingOf(component, channelId, pool.has_value());
        components.push_back(standing == MethaneStanding::kPooled ? MeasurePooled(component, *pool)
                                                                  : MeasureComponent(component));
        ComponentFigures& figures = components.back();
        figures.methane = standing;
        if (!figures.Recalculated()) {
            FitFigures counted;
            counted.n = figures.fit.n;
            figures.fit = counted;
        }
    }
    // The calibration of this channel pooled methane into the first methane component of the
    // table, which may lie in a channel record before this one (this channel's own methane is
    // then erased): it is judged here all the same, after the channel's own components.
    if (pool && &calibrated.channels[pool->storedChannelRecord] != channel) {
        components.push_back(MeasurePooled(
            calibrated.channels[pool->storedChannelRecord].components[pool->storedComponentRecord], *pool));
        components.back().methane = MethaneStanding::kPooled;
        components.back().storedElsewhere = true;
    }
    return components;
}

std::string NotRecalculatedReason(const ComponentFigures& figures, Language language) {
    switch (figures.methane) {
    case MethaneStanding::kAlone:
        return Say(language,
                   "метан не пересчитан: это единственный компонент «Метан» в таблице, коэффициенты взяты из файла",
                   "methane is not recalculated: it is the only methane component of the table, and its "
                   "coefficients are those stored in the file");
    case MethaneStanding::kOtherChannel:
        return Say(language,
                   "метан не пересчитан: метан градуируется только с каналом 0, коэффициенты взяты из файла",
                   "methane is not recalculated: methane is calibrated with channel 0 only, and its coefficients "
                   "are those stored in the file");
    default:
        return std::string();
    }
}

namespace {

// A number as the tables write it.
std::string Amount(const CNumberFormat& format, double value) {
    const CString text = format.FormatValue(value, NUMCLASS_C);
    return WideToUtf8(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

std::string Percent(const CNumberFormat& format, double value) { return Amount(format, value) + " %"; }

void JudgeLevels(ComponentFigures& figures, double limit, Language language, const CNumberFormat& format) {
    for (LevelFigures& level : figures.levels) {
        if (!level.used || !level.deviation) continue;
        const double deviation = *level.deviation;
        const std::string name = Say(language, "уровень ", "level ") + std::to_string(level.index);
        if (!std::isfinite(deviation)) {
            level.failed = true;
            figures.failures.push_back(name + Say(language, ": отклонение не вычисляется",
                                                  ": the deviation cannot be computed"));
        } else if (std::fabs(deviation) > limit) {
            level.failed = true;
            figures.failures.push_back(name + Say(language, ": отклонение ", ": deviation ") +
                                       Percent(format, deviation) +
                                       Say(language, " больше допуска ", " exceeds the limit of ") +
                                       Percent(format, limit));
        }
    }
}

std::string GroupName(const GroupFigures& group, Language language, const CNumberFormat& format) {
    return Say(language, "количество ", "amount ") + Amount(format, group.amount) + " (" +
           LevelCount(language, group.n) + ")";
}

void JudgeRsd(ComponentFigures& figures, double limit, Language language, const CNumberFormat& format) {
    for (GroupFigures& group : figures.groups) {
        if (!group.rsd) continue;
        const std::string name = GroupName(group, language, format);
        if (!std::isfinite(*group.rsd)) {
            group.failed = true;
            figures.failures.push_back(name + Say(language, ": ОСКО не вычисляется", ": the rsd cannot be computed"));
        } else if (*group.rsd > limit) {
            group.failed = true;
            figures.failures.push_back(name + Say(language, ": ОСКО ", ": rsd ") + Percent(format, *group.rsd) +
                                       Say(language, " больше допуска ", " exceeds the limit of ") +
                                       Percent(format, limit));
        }
    }
}

void JudgeOutliers(ComponentFigures& figures, Language language, const CNumberFormat& format) {
    for (GroupFigures& group : figures.groups) {
        if (!group.grubbs) continue;
        const GrubbsFigures& g = *group.grubbs;
        const std::string name = GroupName(group, language, format);
        if (!g.statistic) {
            group.failed = true;
            figures.failures.push_back(name + Say(language, ": критерий Граббса не вычисляется",
                                                  ": Grubbs' statistic cannot be computed"));
        } else if (group.GrubbsOutlier()) {
            group.failed = true;
            figures.failures.push_back(name + Say(language, ": выброс, критерий Граббса ", ": an outlier, Grubbs' statistic ") +
                                       Amount(format, *g.statistic) +
                                       Say(language, " больше критического значения ", " exceeds the critical value ") +
                                       Amount(format, g.critical5));
        }
    }
}

}  // namespace

void JudgeComponent(ComponentFigures& figures, const ReportLimits& limits, Language language,
                    const CNumberFormat& format) {
    if (!figures.Recalculated()) {
        figures.failures.push_back(NotRecalculatedReason(figures, language));
        return;
    }
    if (limits.maxDeviation) JudgeLevels(figures, *limits.maxDeviation, language, format);
    if (limits.maxRsd) JudgeRsd(figures, *limits.maxRsd, language, format);
    if (limits.grubbs) JudgeOutliers(figures, language, format);
}

}  // namespace calibhost
