#include "standards_file.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "records_json.h"
#include "schema_reader.h"
#include "text.h"

namespace calibhost {
namespace {

// ---- Where each member's value goes ----

GasMixture& MixtureOf(void* record) { return *static_cast<GasMixture*>(record); }
MixtureComponent& ComponentOf(void* record) { return *static_cast<MixtureComponent*>(record); }

void StoreId(void* record, const MemberValue& value) { MixtureOf(record).id = value.text; }
void StoreExpires(void* record, const MemberValue& value) { MixtureOf(record).expiresText = WideToUtf8(value.text); }
void StoreRun(void* record, const MemberValue& value) { MixtureOf(record).runs.push_back(value.integer); }
void StoreValue(void* record, const MemberValue& value) { ComponentOf(record).certified.value = value.number; }
void StoreU(void* record, const MemberValue& value) { ComponentOf(record).certified.expanded = value.number; }

// The components object's members go to the mixture itself.
void* SameRecord(void* record) { return record; }

void* AppendComponent(void* record, const std::wstring& name) {
    std::vector<MixtureComponent>& components = MixtureOf(record).components;
    for (const MixtureComponent& component : components)
        if (component.name == name) return nullptr;
    components.push_back({name, {}});
    return &components.back();
}

void* AppendMixture(void* record) {
    auto& mixtures = *static_cast<std::vector<GasMixture>*>(record);
    mixtures.emplace_back();
    return &mixtures.back();
}

const MemberType kCertifiedMembers[] = {
    {"value", ValueKind::kNumber, true, &StoreValue, nullptr, nullptr},
    {"U", ValueKind::kNumber, true, &StoreU, nullptr, nullptr},
};
const ObjectType kCertified{kCertifiedMembers, 2};

const ObjectType kComponents{nullptr, 0, ValueKind::kObject, nullptr, nullptr, &kCertified, &AppendComponent};

const MemberType kMixtureMembers[] = {
    {"id", ValueKind::kText, true, &StoreId, nullptr, nullptr},
    {"expires", ValueKind::kText, true, &StoreExpires, nullptr, nullptr},
    {"runs", ValueKind::kValues, true, &StoreRun, nullptr, nullptr, ValueKind::kInt64},
    {"components", ValueKind::kObject, true, nullptr, &kComponents, &SameRecord},
};
const ObjectType kMixture{kMixtureMembers, 4};

const MemberType kStandardsMembers[] = {
    {"mixtures", ValueKind::kObjects, true, nullptr, &kMixture, &AppendMixture},
};
const ObjectType kStandards{kStandardsMembers, 1};

// ---- Checks of the values read ----

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// YYYY-MM-DD, a day of the calendar (years 1 to 9999).
bool ParseDate(const std::string& text, CalendarDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = parts[0], month = parts[1], day = parts[2];
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    if (day > kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0)) return false;
    date = {year, month, day};
    return true;
}

}  // namespace

std::optional<CalendarDate> ParseCalendarDate(const std::string& text) {
    CalendarDate date;
    if (!ParseDate(text, date)) return std::nullopt;
    return date;
}

std::string DayText(const CalendarDate& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

namespace {

// Sets the character-type locale the plug-in sets, so that names compare and fold as it
// compares them, for as long as it lives; the one before comes back afterwards.
class PluginCharacterTypes {
public:
    PluginCharacterTypes() {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        if (current) m_saved = current;
        std::setlocale(LC_CTYPE, "rus");
    }
    ~PluginCharacterTypes() {
        if (!m_saved.empty()) std::setlocale(LC_CTYPE, m_saved.c_str());
    }
    PluginCharacterTypes(const PluginCharacterTypes&) = delete;
    PluginCharacterTypes& operator=(const PluginCharacterTypes&) = delete;

private:
    std::string m_saved;
};

// The name with each character folded as _wcsicmp folds it under the current locale.
std::wstring Folded(const std::wstring& name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(c));
    return folded;
}

std::string MixturePath(std::size_t i) { return "/mixtures/" + std::to_string(i); }

std::string ComponentPath(std::size_t i, const MixtureComponent& component) {
    return MixturePath(i) + "/components/" + Printable(WideToUtf8(component.name));
}

void Check(const std::vector<GasMixture>& mixtures, const std::string& fileName) {
    const auto fail = [&](const std::string& path, const std::string& what) {
        throw InputError(fileName + ": at " + path + ": " + what);
    };
    const PluginCharacterTypes characterTypes;
    std::unordered_map<std::int64_t, std::size_t> mixtureOfRun;
    for (std::size_t i = 0; i < mixtures.size(); ++i) {
        const GasMixture& mixture = mixtures[i];
        if (mixture.id.empty()) fail(MixturePath(i) + "/id", "an empty id");
        for (std::size_t j = 0; j < i; ++j)
            if (mixtures[j].id == mixture.id)
                fail(MixturePath(i) + "/id", "\"" + Printable(WideToUtf8(mixture.id)) + "\" is the id of " +
                                                 MixturePath(j) + " too");
        CalendarDate date;
        if (!ParseDate(mixture.expiresText, date))
            fail(MixturePath(i) + "/expires",
                 "\"" + Printable(mixture.expiresText) + "\" is not a date of the calendar written YYYY-MM-DD");
        for (std::size_t r = 0; r < mixture.runs.size(); ++r) {
            const std::int64_t run = mixture.runs[r];
            const auto placed = mixtureOfRun.emplace(run, i);
            if (placed.second) continue;
            const std::string where = MixturePath(i) + "/runs/" + std::to_string(r);
            if (placed.first->second == i) fail(where, "run " + std::to_string(run) + " is given twice");
            fail(where, "run " + std::to_string(run) + " is in " + MixturePath(placed.first->second) +
                            " too (a run is made with one mixture)");
        }
        std::unordered_map<std::wstring, std::size_t> named;  // folded name -> first component
        for (std::size_t c = 0; c < mixture.components.size(); ++c) {
            const MixtureComponent& component = mixture.components[c];
            const auto placed = named.emplace(Folded(component.name), c);
            const MixtureComponent& first = mixture.components[placed.first->second];
            if (!placed.second && _wcsicmp(first.name.c_str(), component.name.c_str()) == 0)
                fail(ComponentPath(i, component), "\"" + Printable(WideToUtf8(component.name)) +
                                                      "\" names the component \"" + Printable(WideToUtf8(first.name)) +
                                                      "\" again (names are compared regardless of letter case)");
            const double value = component.certified.value, expanded = component.certified.expanded;
            if (!std::isfinite(value) || value <= 0.0)
                fail(ComponentPath(i, component) + "/value", "a certified value must be a positive number");
            if (!std::isfinite(expanded) || expanded < 0.0)
                fail(ComponentPath(i, component) + "/U", "an expanded uncertainty must be a number, 0 or more");
        }
    }
}

ReferenceMixtures Checked(std::vector<GasMixture> mixtures, const std::string& fileName) {
    Check(mixtures, fileName);
    for (GasMixture& mixture : mixtures) ParseDate(mixture.expiresText, mixture.expires);
    return ReferenceMixtures(std::move(mixtures));
}

}  // namespace

const MixtureComponent* GasMixture::Find(const wchar_t* name) const {
    const auto found = componentOfFoldedName.find(Folded(name));
    if (found != componentOfFoldedName.end() && _wcsicmp(components[found->second].name.c_str(), name) == 0)
        return &components[found->second];
    return nullptr;
}

ReferenceMixtures::ReferenceMixtures(std::vector<GasMixture> mixtures) : m_mixtures(std::move(mixtures)) {
    const PluginCharacterTypes characterTypes;
    for (std::size_t i = 0; i < m_mixtures.size(); ++i) {
        GasMixture& mixture = m_mixtures[i];
        for (std::int64_t run : mixture.runs) m_mixtureOfRun.emplace(run, i);
        mixture.componentOfFoldedName.clear();
        for (std::size_t c = 0; c < mixture.components.size(); ++c)
            mixture.componentOfFoldedName.emplace(Folded(mixture.components[c].name), c);
    }
}

const GasMixture* ReferenceMixtures::OfRun(std::int64_t runId) const {
    const auto found = m_mixtureOfRun.find(runId);
    return found == m_mixtureOfRun.end() ? nullptr : &m_mixtures[found->second];
}

PointCertificates ReferenceMixtures::CertificatesOf(const wchar_t* component, const std::vector<std::int64_t>& runs) const {
    PointCertificates found;
    for (std::int64_t run : runs) {
        const GasMixture* mixture = OfRun(run);
        if (!mixture) {
            found.gapRun = run;
            found.gap = "run " + std::to_string(run) + " is in no mixture of the standards file";
            return found;
        }
        const MixtureComponent* certified = mixture->Find(component);
        if (!certified) {
            found.gapRun = run;
            found.gapMixture = mixture;
            found.gap = "the mixture \"" + WideToUtf8(mixture->id) + "\" of run " + std::to_string(run) +
                        " gives no certified value of " + WideToUtf8(component);
            return found;
        }
        if (std::find(found.mixtures.begin(), found.mixtures.end(), mixture) != found.mixtures.end()) continue;
        found.mixtures.push_back(mixture);
        found.certificates.push_back(certified->certified);
    }
    return found;
}

ReferenceMixtures ReadStandardsFile(const std::wstring& path, FileDigest* digest) {
    std::vector<GasMixture> mixtures;
    ReadJsonFile(path, kStandards, &mixtures, digest);
    return Checked(std::move(mixtures), WideToUtf8(path));
}

ReferenceMixtures ParseStandards(const std::string& text, const std::string& fileName) {
    std::vector<GasMixture> mixtures;
    ReadDocument(text, fileName, kStandards, &mixtures);
    return Checked(std::move(mixtures), fileName);
}

}  // namespace calibhost
