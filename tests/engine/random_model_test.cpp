// Calibrate and Quantify on random tables against a small model written here from the
// rules: plain loops, linear name walks, a linear search for the pooled runs.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>
#include <cmath>
#include <cwchar>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "component_fit.h"
#include "crt_pow.h"
#include "engine.h"
#include "records_fixture.h"
#include "table_snapshot.h"

namespace {

const wchar_t* const kNames[] = {L"Метан", L"МЕТАН", L"метан", L"Этан", L"ЭТАН", L"Пропан", L"CO2", L"co2",
                                 L"СО2", L"Азот-длинное-имя"};

class RandomRecords {
public:
    explicit RandomRecords(unsigned seed) : m_random(seed) {}

    unsigned Below(unsigned n) { return static_cast<unsigned>(m_random() % n); }
    bool Chance(unsigned percent) { return Below(100) < percent; }

    double Value() {
        switch (Below(10)) {
            case 0: return 0.0;
            case 1: return -0.0;
            case 2: return Chance(50) ? DBL_EPSILON / 2 : -DBL_EPSILON / 2;
            case 3: return DBL_EPSILON;
            case 4: return -std::uniform_real_distribution<double>(0.1, 50.0)(m_random);
            default: return std::uniform_real_distribution<double>(0.001, 5000.0)(m_random);
        }
    }

    void Fill(void* bytes, std::size_t n) {
        auto* p = static_cast<unsigned char*>(bytes);
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(m_random());
    }

    void Text(CString& text) {
        switch (Below(3)) {
            case 0: text.Empty(); break;
            case 1: text = L"C:\\runs\\a.chr"; break;
            default: text.Format(L"C:\\calibration\\runs\\run-%08u-with-a-long-name.chr", static_cast<unsigned>(m_random()));
        }
    }

    host::CalibLevel Level() {
        host::CalibLevel level;
        Fill(&level, offsetof(host::CalibLevel, assayPath));  // every byte, then the fields
        Fill(level.padding2, sizeof level.padding2);
        level.used = Chance(85) ? 1 : 0;
        level.runId = Chance(90) ? Below(5) : static_cast<std::int64_t>(static_cast<std::uint64_t>(m_random()) << 33 | m_random());
        level.area = Value();
        level.amount = Value();
        Text(level.assayPath);
        return level;
    }

    host::CalibComponent Component(std::size_t levels) {
        host::CalibComponent c;
        c.name = kNames[Below(sizeof kNames / sizeof kNames[0])];
        for (std::size_t i = 0; i < levels; ++i) c.levels.push_back(Level());
        const std::int32_t models[] = {0, 0, 1, 1, 2, -1};
        c.model = models[Below(6)];
        for (unsigned i = Below(3); i > 0; --i) {
            host::HostItem16 item;
            Fill(item.bytes, sizeof item.bytes);
            c.hostItems.push_back(item);
        }
        for (double* k : {&c.k0, &c.k1, &c.k2, &c.k3, &c.extra, &c.hostDouble}) *k = Value();
        c.hostInt = static_cast<std::int32_t>(m_random());
        Text(c.hostText);
        return c;
    }

    host::CalibTable Table() {
        host::CalibTable table;
        Fill(table.hostBytes1, sizeof table.hostBytes1);
        Fill(table.hostBytes2, sizeof table.hostBytes2);
        for (unsigned n = 1 + Below(4); n > 0; --n) {
            host::CalibChannel channel;
            Fill(channel.hostBytes1, sizeof channel.hostBytes1);
            Fill(channel.hostBytes2, sizeof channel.hostBytes2);
            channel.id = static_cast<std::int32_t>(Below(4));
            const std::size_t rows = Below(7);
            for (unsigned c = Below(7); c > 0; --c) channel.components.push_back(Component(rows));
            table.channels.push_back(std::move(channel));
        }
        return table;
    }

    host::AssayResult Result() {
        host::AssayResult result;
        Fill(result.hostBytes1, sizeof result.hostBytes1);
        Fill(result.hostBytes2, sizeof result.hostBytes2);
        for (unsigned n = Below(5); n > 0; --n) {
            host::AssayChannel channel;
            Fill(channel.hostBytes1, sizeof channel.hostBytes1);
            Fill(channel.hostBytes2, sizeof channel.hostBytes2);
            for (unsigned p = Below(9); p > 0; --p) {
                host::AssayPeak peak;
                Fill(peak.hostBytes1, sizeof peak.hostBytes1);
                Fill(peak.hostBytes2, sizeof peak.hostBytes2);
                peak.name = host::HostWString(Chance(90) ? kNames[Below(sizeof kNames / sizeof kNames[0])] : L"Неизвестный");
                peak.valueA = Chance(50) ? 0.0 : Value();
                peak.area = Chance(30) ? 0.0 : Value();
                peak.valueB = Chance(50) ? 0.0 : Value();
                peak.amount = Value();
                channel.peaks.push_back(std::move(peak));
            }
            result.channels.push_back(std::move(channel));
        }
        return result;
    }

private:
    std::mt19937 m_random;
};

// ---- The model ----

bool IsMethaneName(const wchar_t* name) { return _wcsicmp(name, L"Метан") == 0; }

struct Pair {
    double x, y;
};

double SlopeThroughOrigin(const std::vector<Pair>& pairs) {
    double sxy = 0.0, sxx = 0.0;
    bool any = false;
    for (const Pair& p : pairs) {
        if (p.x == 0.0 || p.y == 0.0) continue;
        sxy += p.x * p.y;
        sxx += CrtPow(p.x, 2.0);
        any = true;
    }
    return any ? sxy / sxx : 0.0;
}

double MeanRatio(const std::vector<Pair>& pairs) {
    double sum = 0.0;
    int m = 0;
    for (const Pair& p : pairs) {
        if (p.x == 0.0) continue;
        sum += p.y / p.x;
        ++m;
    }
    return m ? sum / m : 0.0;
}

double ModelK1(std::int32_t model, const std::vector<Pair>& pairs) {
    return model == 0 ? MeanRatio(pairs) : SlopeThroughOrigin(pairs);
}

struct Place {
    std::size_t channel, component;
};

// What Calibrate should leave, and what it should return.
std::int32_t ExpectCalibrate(const host::CalibTable& table, std::int32_t id, TableSnapshot& expected) {
    std::size_t found = table.channels.size();
    for (std::size_t i = 0; i < table.channels.size() && found == table.channels.size(); ++i)
        if (table.channels[i].id == id) found = i;
    if (found == table.channels.size()) return -2;

    const host::CalibChannel& channel = table.channels[found];
    for (std::size_t j = 0; j < channel.components.size(); ++j) {
        const host::CalibComponent& c = channel.components[j];
        if (IsMethaneName(c.name)) continue;
        std::vector<Pair> pairs;
        for (const host::CalibLevel& level : c.levels)
            if (level.used && level.area != 0.0 && level.amount != 0.0) pairs.push_back({level.area, level.amount});
        expected.SetCoefficients(found, j, 0.0, ModelK1(c.model, pairs));
    }
    if (id != 0) return 0;

    std::vector<Place> methane;
    for (std::size_t i = 0; i < table.channels.size(); ++i)
        for (std::size_t j = 0; j < table.channels[i].components.size(); ++j)
            if (IsMethaneName(table.channels[i].components[j].name)) methane.push_back({i, j});
    if (methane.size() < 2) return 0;

    std::vector<Pair> points;
    std::vector<std::int64_t> runs;
    for (const Place& place : methane) {
        for (const host::CalibLevel& level : table.channels[place.channel].components[place.component].levels) {
            if (!level.used || std::fabs(level.area) < DBL_EPSILON || std::fabs(level.amount) < DBL_EPSILON) continue;
            std::size_t k = 0;
            while (k < runs.size() && runs[k] != level.runId) ++k;
            if (k < runs.size()) {
                points[k].x += level.area;
            } else if (points.size() < 128) {
                points.push_back({level.area, level.amount});
                runs.push_back(level.runId);
            }
        }
    }
    const Place first = methane.front();
    expected.SetCoefficients(first.channel, first.component, 0.0,
                             ModelK1(table.channels[first.channel].components[first.component].model, points));
    for (std::size_t k = methane.size(); k-- > 1;) expected.Erase(methane[k].channel, methane[k].component);
    return 0;
}

const host::CalibComponent* WalkFor(const host::CalibChannel& channel, const wchar_t* name) {
    for (const host::CalibComponent& c : channel.components)
        if (_wcsicmp(c.name, name) == 0) return &c;
    return nullptr;
}

double AmountOf(const host::CalibComponent& c, double area) { return c.model ? area * c.k1 + c.k0 : area * c.k1; }

std::int32_t ExpectQuantify(const host::AssayResult& result, const host::CalibTable& table, std::uint32_t index,
                            ResultSnapshot& expected) {
    if (index >= result.channels.size()) return -1;
    const host::CalibChannel* channel = nullptr;
    for (const host::CalibChannel& c : table.channels)
        if (!channel && c.id == static_cast<std::int32_t>(index)) channel = &c;
    if (!channel) return -2;
    const host::HostVector<host::AssayPeak>& peaks = result.channels[index].peaks;
    for (std::size_t p = 0; p < peaks.size(); ++p) {
        const host::AssayPeak& peak = peaks[p];
        if (IsMethaneName(peak.name.c_str())) continue;
        if (peak.valueA == 0.0 && peak.area == 0.0 && peak.valueB == 0.0) continue;
        if (const host::CalibComponent* c = WalkFor(*channel, peak.name.c_str()))
            expected.SetAmount(index, p, AmountOf(*c, peak.area));
    }
    if (index != 0 || result.channels.size() < 2) return 0;
    std::size_t methane[2];
    for (std::size_t ch = 0; ch < 2; ++ch) {
        const host::HostVector<host::AssayPeak>& list = result.channels[ch].peaks;
        methane[ch] = 0;
        while (methane[ch] < list.size() && !IsMethaneName(list[methane[ch]].name.c_str())) ++methane[ch];
        if (methane[ch] == list.size()) return 0;
    }
    const host::AssayPeak& peak0 = result.channels[0].peaks[methane[0]];
    const double total = peak0.area + result.channels[1].peaks[methane[1]].area;
    expected.SetAmount(0, methane[0], 0.0);
    expected.SetAmount(1, methane[1], 0.0);
    if (const host::CalibComponent* c = WalkFor(*channel, peak0.name.c_str()))
        expected.SetAmount(0, methane[0], AmountOf(*c, total));
    return 0;
}

void CheckCalibrate(host::CalibTable& table, std::int32_t id) {
    TableSnapshot expected(table);
    const std::int32_t code = ExpectCalibrate(table, id, expected);
    ASSERT_EQ(Calibrate(&table, id), code) << "channel " << id;
    ASSERT_TRUE(expected.Matches(table)) << "channel " << id;
}

// The level edits the dialog makes: a row added, removed or cleared in every component of a
// channel at once, a model switched.
void EditLevels(RandomRecords& random, host::CalibTable& table) {
    host::CalibChannel& channel = table.channels[random.Below(static_cast<unsigned>(table.channels.size()))];
    if (channel.components.empty()) return;
    const std::size_t rows = channel.components[0].levels.size();
    const unsigned edit = random.Below(10);
    const std::size_t row = random.Below(static_cast<unsigned>(rows + 1));
    for (host::CalibComponent& c : channel.components) {
        if (edit < 4) {
            host::CalibLevel added;
            added.used = 1;
            added.hostValue = 100.0;
            added.area = random.Value();
            added.amount = random.Value();
            c.levels.insert(c.levels.begin() + row, added);
        } else if (edit < 8) {
            if (row < c.levels.size()) c.levels.erase(c.levels.begin() + row);
        } else if (edit == 8) {
            c.levels.clear();
        } else {
            c.model = c.model ? 0 : 1;
        }
    }
}

}  // namespace

// In both encodings of the component fits.
TEST(RandomTables, CalibrateMatchesTheModel) {
    for (bool bSse2Only : {false, true}) {
        SCOPED_TRACE(bSse2Only ? "SSE2 only" : "the processor's best encoding");
        UseSse2OnlyForComponentFits(bSse2Only);
        for (unsigned seed = 1; seed <= 400; ++seed) {
            SCOPED_TRACE(seed);
            RandomRecords random(seed);
            host::CalibTable table = random.Table();
            ASSERT_NO_FATAL_FAILURE(CheckCalibrate(table, static_cast<std::int32_t>(random.Below(5))));
            ASSERT_NO_FATAL_FAILURE(CheckCalibrate(table, 0));
        }
    }
    UseSse2OnlyForComponentFits(false);
}

TEST(RandomTables, QuantifyMatchesTheModel) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        RandomRecords random(seed);
        host::CalibTable table = random.Table();
        host::AssayResult result = random.Result();
        const std::uint32_t index = random.Chance(5) ? 0xFFFFFFFFu : random.Below(5);
        const TableSnapshot tableBefore(table);
        ResultSnapshot expected(result);
        const std::int32_t code = ExpectQuantify(result, table, index, expected);
        ASSERT_EQ(Quantify(&result, &table, index), code) << "channel " << index;
        ASSERT_TRUE(expected.Matches(result)) << "channel " << index;
        ASSERT_TRUE(tableBefore.Matches(table)) << "Quantify leaves the calibration table as it was";
    }
}

TEST(RandomTables, LevelEditsAndCalibrationsKeepMatchingTheModel) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        RandomRecords random(seed);
        host::CalibTable table = random.Table();
        for (int step = 0; step < 12; ++step) {
            EditLevels(random, table);
            ASSERT_NO_FATAL_FAILURE(CheckCalibrate(table, static_cast<std::int32_t>(random.Below(4))));
        }
    }
}
