// The calibration report as JSON and as one self-contained web page.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "audit_trail.h"
#include "report_channel.h"
#include "report_figures.h"
#include "report_identity.h"
#include "report_language.h"

namespace calibhost {

// What a report is made of: the callback's result, the channel and its components' figures,
// and the method's audit trail with what its check found.
struct Report {
    std::string methodFile;  // as named on the command line (UTF-8)
    std::int32_t result = 0;
    std::int32_t channel = 0;
    ReportLimits limits;
    ReportUnits units;
    Language language = Language::kRussian;
    ReportIdentity identity;
    // --standards: the reference mixtures (the caller's), listed on the page and judged on the
    // day limits.standardsDay; null without them.
    const ReferenceMixtures* standards = nullptr;
    std::vector<ComponentFigures> components;
    AuditTrail trail;
    TrailVerdict trailVerdict;  // of the trail against the records as read
    // No trail (changes were not recorded, which fails nothing), or one that holds.
    bool TrailHolds() const { return trail.entries.empty() || trailVerdict.Verified(); }
    // False when the callback failed, the trail does not hold or a component failed; none
    // when no component was assessed (no criterion made a check); else true.
    std::optional<bool> Verdict() const;
};

// {"result", "channel", "components": [...], ...}, numbers in their shortest round-trip form,
// a non-finite value as null; ends in a newline.
std::string FormatReportJson(const Report& report);

// The pictures of one component as PNG files.
struct ComponentPictures {
    std::vector<std::uint8_t> calibration;  // amount against area: points and model line
    std::vector<std::uint8_t> residuals;    // deviation in percent against area, zero and limit lines
};

// The page (report_page.h says how it is laid out): the record's identity, the criteria, the
// verdict, a summary and the signature lines, then per component its pictures (a picture that
// is empty is said to be missing), its calibration function, its calibration levels, its
// adequacy, its injections in the host's number style and its failures; last the audit trail,
// its newest entry first, when the method has one.
std::string FormatReportHtml(const Report& report, const CNumberFormat& format,
                             const std::vector<ComponentPictures>& pictures);

}  // namespace calibhost
