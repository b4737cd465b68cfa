// The certified reference gas mixtures behind a method's calibration levels: which runs were
// made with which mixture, and the certified value and expanded uncertainty (k = 2) of each of
// its components.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ResultUncertainty.h"
#include "records_json.h"

namespace calibhost {

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

inline bool operator<(const CalendarDate& a, const CalendarDate& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

// YYYY-MM-DD, a day of the calendar (years 1 to 9999); none for any other text.
std::optional<CalendarDate> ParseCalendarDate(const std::string& text);
// The day written YYYY-MM-DD.
std::string DayText(const CalendarDate& day);

struct MixtureComponent {
    std::wstring name;
    CertifiedValue certified;  // value and U, in the amount's unit
};

struct GasMixture {
    std::wstring id;                          // e.g. the certificate's number and the cylinder
    CalendarDate expires;                     // the last day the certificate holds
    std::string expiresText;                  // as the file gives it, "2027-06-30"
    std::vector<std::int64_t> runs;           // the calibration runs made with it
    std::vector<MixtureComponent> components;  // in the file's order

    // The component of that name, compared as the plug-in compares names: _wcsicmp under the
    // character-type locale of the process, which in the stand-in host is the one the plug-in
    // sets once it is loaded. Null if there is none.
    const MixtureComponent* Find(const wchar_t* name) const;

    // A mixture holds to the end of its last day: expired on the days after it.
    bool ExpiredOn(const CalendarDate& day) const { return expires < day; }

    // The components by their names folded as _wcsicmp folds them (towlower under the
    // plug-in's character-type locale), made by ReferenceMixtures.
    std::unordered_map<std::wstring, std::size_t> componentOfFoldedName;
};

// The certified values behind a component's calibration points, or why one is missing.
struct PointCertificates {
    std::vector<CertifiedValue> certificates;  // of each mixture once, in the order first met
    std::vector<const GasMixture*> mixtures;   // the same mixtures
    std::string gap;  // UTF-8; empty when every run has a mixture with a value of the component
    // What the gap is: the run, and its mixture when it has one without a value of the component.
    std::int64_t gapRun = 0;
    const GasMixture* gapMixture = nullptr;
};

class ReferenceMixtures {
public:
    ReferenceMixtures() = default;
    explicit ReferenceMixtures(std::vector<GasMixture> mixtures);

    const std::vector<GasMixture>& Mixtures() const { return m_mixtures; }
    // The mixture of a run, or null for a run no mixture lists.
    const GasMixture* OfRun(std::int64_t runId) const;
    // The certified values of the component (named as GasMixture::Find compares names) in the
    // mixtures of the runs, each mixture counted once; the gap names the first run that is in
    // no mixture, or whose mixture has no value of the component.
    PointCertificates CertificatesOf(const wchar_t* component, const std::vector<std::int64_t>& runs) const;

private:
    std::vector<GasMixture> m_mixtures;
    std::unordered_map<std::int64_t, std::size_t> m_mixtureOfRun;
};

// Reads a standards file: {"mixtures": [{"id", "expires", "runs", "components": {NAME:
// {"value", "U"}}}]}, every member required. Beside the checks of every input file (unknown
// and duplicate members, types), InputError names the file and the JSON path of: an empty or
// repeated id, a date that is not a calendar date written YYYY-MM-DD, a run given twice or in
// two mixtures, a component named twice (letter case aside), a value that is not a positive
// number, an U that is negative or not a number.
// `digest`, when given, receives the size, time and SHA-256 of the bytes read.
ReferenceMixtures ReadStandardsFile(const std::wstring& path, FileDigest* digest = nullptr);
// The same from JSON text; `fileName` only names the file in messages.
ReferenceMixtures ParseStandards(const std::string& text, const std::string& fileName);

}  // namespace calibhost
