#include "table_snapshot.h"

#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>

namespace {

// Collects the first difference with the path of the element where it was found.
class Comparison {
public:
    bool failed() const { return !m_first.empty(); }
    std::string first() const { return m_first; }

    void Bytes(const std::string& where, const void* a, const void* b, std::size_t n) {
        if (!failed() && std::memcmp(a, b, n) != 0) m_first = where + ": bytes differ";
    }
    void Double(const std::string& where, double a, double e) {
        if (failed() || std::memcmp(&a, &e, sizeof a) == 0) return;
        std::ostringstream text;
        text << where << ": " << std::hexfloat << a << " instead of " << e;
        m_first = text.str();
    }
    void Text(const std::string& where, const wchar_t* a, const wchar_t* e) {
        if (!failed() && std::wcscmp(a, e) != 0) m_first = where + ": text differs";
    }
    void Count(const std::string& where, std::size_t a, std::size_t e) {
        if (!failed() && a != e)
            m_first = where + ": " + std::to_string(a) + " elements instead of " + std::to_string(e);
    }

private:
    std::string m_first;
};

void CompareLevel(Comparison& cmp, const std::string& where, const host::CalibLevel& a, const host::CalibLevel& e) {
    cmp.Bytes(where, &a, &e, offsetof(host::CalibLevel, assayPath));
    cmp.Text(where + ".assayPath", a.assayPath, e.assayPath);
    cmp.Bytes(where + ".padding2", a.padding2, e.padding2, sizeof a.padding2);
}

void CompareComponent(Comparison& cmp, const std::string& where, const host::CalibComponent& a,
                      const host::CalibComponent& e) {
    cmp.Text(where + ".name", a.name, e.name);
    cmp.Count(where + ".levels", a.levels.size(), e.levels.size());
    for (std::size_t i = 0; i < a.levels.size() && !cmp.failed(); ++i)
        CompareLevel(cmp, where + ".levels[" + std::to_string(i) + "]", a.levels[i], e.levels[i]);
    cmp.Bytes(where + ".model", &a.model, &e.model, sizeof a.model);
    cmp.Count(where + ".hostItems", a.hostItems.size(), e.hostItems.size());
    if (!cmp.failed() && !a.hostItems.empty())
        cmp.Bytes(where + ".hostItems", a.hostItems.data(), e.hostItems.data(), a.hostItems.size() * sizeof a.hostItems[0]);
    cmp.Double(where + ".k0", a.k0, e.k0);
    cmp.Double(where + ".k1", a.k1, e.k1);
    cmp.Double(where + ".k2", a.k2, e.k2);
    cmp.Double(where + ".k3", a.k3, e.k3);
    cmp.Double(where + ".extra", a.extra, e.extra);
    cmp.Double(where + ".hostDouble", a.hostDouble, e.hostDouble);
    cmp.Bytes(where + ".hostInt", &a.hostInt, &e.hostInt, sizeof a.hostInt);
    cmp.Text(where + ".hostText", a.hostText, e.hostText);
}

void ComparePeak(Comparison& cmp, const std::string& where, const host::AssayPeak& a, const host::AssayPeak& e) {
    cmp.Bytes(where + ".hostBytes1", a.hostBytes1, e.hostBytes1, sizeof a.hostBytes1);
    cmp.Double(where + ".valueA", a.valueA, e.valueA);
    cmp.Double(where + ".area", a.area, e.area);
    cmp.Double(where + ".valueB", a.valueB, e.valueB);
    cmp.Double(where + ".amount", a.amount, e.amount);
    cmp.Text(where + ".name", a.name.c_str(), e.name.c_str());
    cmp.Bytes(where + ".hostBytes2", a.hostBytes2, e.hostBytes2, sizeof a.hostBytes2);
}

::testing::AssertionResult Verdict(const Comparison& cmp) {
    if (!cmp.failed()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cmp.first();
}

}  // namespace

void TableSnapshot::SetCoefficients(std::size_t channel, std::size_t component, double k0, double k1) {
    host::CalibComponent& c = m_expected.channels[channel].components[component];
    c.k0 = k0;
    c.k1 = k1;
    c.k2 = 0.0;
    c.k3 = 0.0;
}

void TableSnapshot::Erase(std::size_t channel, std::size_t component) {
    host::HostVector<host::CalibComponent>& components = m_expected.channels[channel].components;
    components.erase(components.begin() + component);
}

::testing::AssertionResult TableSnapshot::Matches(const host::CalibTable& actual) const {
    Comparison cmp;
    cmp.Bytes("table.hostBytes1", actual.hostBytes1, m_expected.hostBytes1, sizeof actual.hostBytes1);
    cmp.Bytes("table.hostBytes2", actual.hostBytes2, m_expected.hostBytes2, sizeof actual.hostBytes2);
    cmp.Count("channels", actual.channels.size(), m_expected.channels.size());
    for (std::size_t i = 0; i < actual.channels.size() && !cmp.failed(); ++i) {
        const host::CalibChannel& a = actual.channels[i];
        const host::CalibChannel& e = m_expected.channels[i];
        const std::string where = "channels[" + std::to_string(i) + "]";
        cmp.Bytes(where + ".id", &a.id, &e.id, sizeof a.id);
        cmp.Bytes(where + ".hostBytes1", a.hostBytes1, e.hostBytes1, sizeof a.hostBytes1);
        cmp.Bytes(where + ".hostBytes2", a.hostBytes2, e.hostBytes2, sizeof a.hostBytes2);
        cmp.Count(where + ".components", a.components.size(), e.components.size());
        for (std::size_t j = 0; j < a.components.size() && !cmp.failed(); ++j)
            CompareComponent(cmp, where + ".components[" + std::to_string(j) + "]", a.components[j], e.components[j]);
    }
    return Verdict(cmp);
}

void ResultSnapshot::SetAmount(std::size_t channel, std::size_t peak, double amount) {
    m_expected.channels[channel].peaks[peak].amount = amount;
}

::testing::AssertionResult ResultSnapshot::Matches(const host::AssayResult& actual) const {
    Comparison cmp;
    cmp.Bytes("result.hostBytes1", actual.hostBytes1, m_expected.hostBytes1, sizeof actual.hostBytes1);
    cmp.Bytes("result.hostBytes2", actual.hostBytes2, m_expected.hostBytes2, sizeof actual.hostBytes2);
    cmp.Count("channels", actual.channels.size(), m_expected.channels.size());
    for (std::size_t i = 0; i < actual.channels.size() && !cmp.failed(); ++i) {
        const host::AssayChannel& a = actual.channels[i];
        const host::AssayChannel& e = m_expected.channels[i];
        const std::string where = "channels[" + std::to_string(i) + "]";
        cmp.Bytes(where + ".hostBytes1", a.hostBytes1, e.hostBytes1, sizeof a.hostBytes1);
        cmp.Bytes(where + ".hostBytes2", a.hostBytes2, e.hostBytes2, sizeof a.hostBytes2);
        cmp.Count(where + ".peaks", a.peaks.size(), e.peaks.size());
        for (std::size_t j = 0; j < a.peaks.size() && !cmp.failed(); ++j)
            ComparePeak(cmp, where + ".peaks[" + std::to_string(j) + "]", a.peaks[j], e.peaks[j]);
    }
    return Verdict(cmp);
}
