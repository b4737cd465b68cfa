// The judgement of a component against the report's criteria, and how its failure texts name
// an injection and a calibration level.
#pragma once
#include <string>

#include "report_figures.h"
#include "report_numbers.h"

namespace calibhost {

// "ввод 2008 (калибр-2008.chr)": the analysis number and the data file's name, or the row of
// the table where there is no data file.
std::string InjectionName(const LevelFigures& level, Language language);

// "градуировочный уровень 4,000 (3 ввода)": the amount as the tables write it and the count.
std::string LevelName(const GroupFigures& group, const ReportNumbers& numbers);

// Applies the criteria to the component, counting the checks made and listing each failure
// (methane on a channel other than 0 fails once, with its reason, when a criterion of the fit is
// given; methane that channel 0 holds alone is not judged at all): every injection in use beyond
// the deviation limit, every level beyond an RSD limit, with `grubbs` every level whose suspect
// is an outlier at 1 %, with `adequacy` an intercept test of p < 0.05 and a Mandel or
// lack-of-fit test of p < 0.01, with reference mixtures every injection in use whose mixture has
// expired on the report's day or whose amount is not its certified value (written exactly, so
// that the two texts differ); the mixtures do not judge methane left alone (its coefficients do
// not come from its levels). A value equal to its limit passes; one that cannot be computed (not
// finite) fails. Numbers in the texts are written as the tables write them.
void JudgeComponent(ComponentFigures& figures, const ReportLimits& limits, const ReportNumbers& numbers);

}  // namespace calibhost
