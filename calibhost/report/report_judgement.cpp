#include "report_judgement.h"

#include <cmath>

#include "report_channel.h"
#include "report_texts.h"
#include "text.h"

namespace calibhost {
namespace {

std::string FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return WideToUtf8(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

void JudgeDeviations(ComponentFigures& figures, double limit, const ReportNumbers& numbers) {
    const Language language = numbers.language();
    for (LevelFigures& level : figures.levels) {
        if (!level.used || !level.deviation) continue;
        ++figures.checks;
        const double deviation = *level.deviation;
        if (!std::isfinite(deviation)) {
            level.failed = true;
            figures.failures.push_back(Fill(language, text::kDeviationNotComputed, {InjectionName(level, language)}));
        } else if (std::fabs(deviation) > limit) {
            level.failed = true;
            figures.failures.push_back(Fill(language, text::kDeviationAbove,
                                            {InjectionName(level, language), numbers.Percent(std::fabs(deviation)),
                                             numbers.Percent(limit)}));
        }
    }
}

// A limit on an RSD of each level: `rsd` gives the level's figure, none where the level has
// none to judge (a single injection), NaN where it cannot be computed.
template <class Figure>
void JudgeRsd(ComponentFigures& figures, double limit, const ReportNumbers& numbers, Figure rsd, const Texts& above,
              const Texts& notComputed) {
    const Language language = numbers.language();
    for (GroupFigures& group : figures.groups) {
        const std::optional<double> value = rsd(group);
        if (!value) continue;
        ++figures.checks;
        if (!std::isfinite(*value)) {
            group.failed = true;
            figures.failures.push_back(Fill(language, notComputed, {LevelName(group, numbers)}));
        } else if (*value > limit) {
            group.failed = true;
            figures.failures.push_back(
                Fill(language, above, {LevelName(group, numbers), numbers.Percent(*value), numbers.Percent(limit)}));
        }
    }
}

void JudgeOutliers(ComponentFigures& figures, const ReportNumbers& numbers) {
    const Language language = numbers.language();
    for (GroupFigures& group : figures.groups) {
        const std::optional<GrubbsFigures>& g = group.replicates.grubbs;
        if (!g) continue;
        ++figures.checks;
        if (!g->statistic) {
            group.failed = true;
            figures.failures.push_back(Fill(language, text::kGrubbsNotComputed, {LevelName(group, numbers)}));
        } else if (g->verdict == OutlierVerdict::kOutlier) {
            group.failed = true;
            const std::vector<std::string> compared = numbers.Compared({*g->statistic, g->critical1});
            const std::optional<std::size_t> suspect = group.SuspectLevel();
            figures.failures.push_back(Fill(
                language, text::kGrubbsOutlier,
                {LevelName(group, numbers), suspect ? InjectionName(figures.levels[*suspect], language) : std::string(),
                 compared[0], compared[1]}));
        }
    }
}

void JudgeAdequacy(ComponentFigures& figures, const ReportNumbers& numbers) {
    const Language language = numbers.language();
    const AdequacyFigures& a = figures.adequacy;
    const auto fail = [&](std::string failure) {
        figures.adequacyFailed = true;
        figures.failures.push_back(std::move(failure));
    };
    if (a.n > 0 && !a.finite) {
        ++figures.checks;
        fail(Fill(language, text::kAdequacyNotComputed));
        return;
    }
    bool notComputed = false;
    const auto judge = [&](const std::optional<SignificanceTest>& test, double alpha, const auto& failure) {
        if (!test) return;
        if (test->state == StatisticState::kValueNotFinite) {
            ++figures.checks;
            notComputed = true;
        } else if (test->p) {
            ++figures.checks;
            if (*test->p < alpha) fail(failure(*test));
        }
    };
    judge(a.intercept, 0.05, [&](const SignificanceTest& t) {
        return Fill(language, text::kInterceptFails,
                    {numbers.PValue(*t.p), numbers.Statistic(*t.statistic), numbers.Integer(t.degrees)});
    });
    judge(a.mandel, 0.01, [&](const SignificanceTest& t) {
        return Fill(language, text::kMandelFails,
                    {numbers.PValue(*t.p), numbers.Statistic(*t.statistic), numbers.Integer(t.degrees2)});
    });
    judge(a.lackOfFit, 0.01, [&](const SignificanceTest& t) {
        return Fill(language, text::kLackOfFitFails,
                    {numbers.PValue(*t.p), numbers.Statistic(*t.statistic), numbers.Integer(t.degrees),
                     numbers.Integer(t.degrees2)});
    });
    if (notComputed) fail(Fill(language, text::kAdequacyNotComputed));
}

// Each injection in use whose run a mixture lists: the mixture must be valid on the day, and
// the injection's amount its certified value of the component, to 1e-9 relative (an amount
// that is not a number is not). Methane left alone is not judged (its coefficients do not
// come from these levels).
void JudgeMixtures(ComponentFigures& figures, const CalendarDate& day, const ReportNumbers& numbers) {
    const Language language = numbers.language();
    for (LevelFigures& level : figures.levels) {
        if (!level.used || !level.mixture) continue;
        const GasMixture& mixture = *level.mixture;
        const std::string id = WideToUtf8(mixture.id);
        ++figures.checks;
        if (mixture.ExpiredOn(day)) {
            level.mixtureFailed = true;
            figures.failures.push_back(Fill(language, text::kMixtureExpiredFails,
                                            {InjectionName(level, language), id, ShownDay(language, mixture.expiresText),
                                             ShownDay(language, DayText(day))}));
        }
        if (!level.certified) continue;
        ++figures.checks;
        const double value = level.certified->certified.value;
        if (!(std::fabs(level.amount - value) <= 1e-9 * value)) {
            level.mixtureFailed = true;
            figures.failures.push_back(Fill(language, text::kAmountNotCertifiedFails,
                                            {InjectionName(level, language), numbers.Exact(level.amount),
                                             numbers.Exact(value), id}));
        }
    }
}

}  // namespace

std::string InjectionName(const LevelFigures& level, Language language) {
    const std::string file = FileName(level.assayPath);
    if (file.empty()) return Fill(language, text::kInjectionOfRow, {std::to_string(level.runId), std::to_string(level.index)});
    return Fill(language, text::kInjectionOfFile, {std::to_string(level.runId), file});
}

std::string LevelName(const GroupFigures& group, const ReportNumbers& numbers) {
    const Language language = numbers.language();
    return Fill(language, text::kLevelOf,
                {numbers.Value(group.amount, NUMCLASS_C), Count(language, text::kInjectionCount, group.n)});
}

void JudgeComponent(ComponentFigures& figures, const ReportLimits& limits, const ReportNumbers& numbers) {
    if (!figures.Judged()) return;  // not assessed; the page states the reason
    if (!figures.Recalculated()) {
        // Coefficients the calibration did not make cannot meet a criterion; without one the
        // component is not assessed (the page states the reason all the same).
        if (limits.OfTheFit()) {
            ++figures.checks;
            figures.failures.push_back(NotRecalculatedReason(figures, numbers.language()));
        }
        return;
    }
    if (limits.maxDeviation) JudgeDeviations(figures, *limits.maxDeviation, numbers);
    if (limits.maxRsd)
        JudgeRsd(figures, *limits.maxRsd, numbers, [](const GroupFigures& g) { return g.rsd; }, text::kRsdAbove,
                 text::kRsdNotComputed);
    if (limits.maxInjectionRsd)
        JudgeRsd(
            figures, *limits.maxInjectionRsd, numbers,
            [](const GroupFigures& g) -> std::optional<double> {
                if (g.n < 2) return std::nullopt;
                return g.replicates.injectionRsd.value_or(std::nan(""));
            },
            text::kInjectionRsdAbove, text::kInjectionRsdNotComputed);
    if (limits.grubbs) JudgeOutliers(figures, numbers);
    if (limits.adequacy) JudgeAdequacy(figures, numbers);
    if (limits.standardsDay) JudgeMixtures(figures, *limits.standardsDay, numbers);
}

}  // namespace calibhost
