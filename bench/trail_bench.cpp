// edit-trail: what the audit trail adds to an edit of a large method, measured in one run. A
// method of 10^5 levels is read from a file, one level's area changed, and the method written
// to a file: once with what `edit` does for its trail (the records as read kept, the changes
// found, the hash of the records before, the hash after taken from the text as it is written,
// the entry chained to the trail) and once without the trail.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "output_file.h"
#include "record_changes.h"
#include "records_json.h"

namespace bench {
namespace {

constexpr int kComponents = 10;
constexpr int kLevelsEach = 10000;
constexpr int kRounds = 9;

std::wstring TempPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"calib_bench-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + name;
}

// A method as the stand-in writes it: 10 components of 10^4 levels, each level with its run,
// time, height, area, amount and data file, and a trail of one entry.
void WriteMethodFile(const std::wstring& path) {
    host::CalibTable table;
    table.channels.push_back({});
    for (int c = 0; c < kComponents; ++c) {
        host::CalibComponent component;
        component.name.Format(L"Компонент %d", c + 1);
        component.model = c % 2;
        component.k1 = 1.0 / (1000.0 + c);
        component.levels.reserve(kLevelsEach);
        for (int i = 0; i < kLevelsEach; ++i) {
            host::CalibLevel level;
            level.used = i % 10 != 9 ? 1 : 0;
            level.runId = 100000 + i;
            level.time = 0.5 + c * 0.125 + i * 1e-6;
            level.height = 10.0 + (i % 97) * 0.37;
            level.area = 1500.0 + (i % 977) * 3.7 + c;
            level.amount = 2.5 + (i % 13) * 0.25;
            level.hostValue = 100.0;
            level.assayPath.Format(L"C:\\Хроматограммы\\ПГ\\калибр-%06d.chr", i);
            component.levels.push_back(level);
        }
        table.channels[0].components.push_back(std::move(component));
    }
    calibhost::AuditTrail trail;
    calibhost::TrailEntry first;
    first.time = L"2026-12-25T09:15:02.123Z";
    first.command = L"calibrate";
    const std::string hash = calibhost::RecordsHash(table);
    first.before = first.after = std::wstring(hash.begin(), hash.end());
    calibhost::AppendToTrail(trail, first);
    calibhost::WriteOutputFile(path, [&](calibhost::ByteSink& sink) { calibhost::WriteMethod(sink, table, 1, &trail); });
}

// What the dialog does: one typed area.
void ChangeOneLevel(host::CalibTable& table) { table.channels[0].components[7].levels[6543].area = 83000.0; }

void EditTrail() {
    const std::wstring method = TempPath(L"method.json"), output = TempPath(L"out.json");
    WriteMethodFile(method);
    const auto plain = [&] {
        host::CalibTable table;
        calibhost::ReadMethodFile(method, table);
        ChangeOneLevel(table);
        calibhost::WriteOutputFile(output, [&](calibhost::ByteSink& sink) { calibhost::WriteMethod(sink, table, 1); });
    };
    std::size_t changes = 0;
    const auto traced = [&] {
        host::CalibTable table;
        calibhost::AuditTrail trail;
        calibhost::ReadMethodFile(method, table, &trail);
        const host::CalibTable asRead = table;
        ChangeOneLevel(table);
        calibhost::TrailEntry entry;
        entry.time = L"2026-12-25T10:00:00.000Z";
        entry.command = L"edit";
        entry.result = 1;
        entry.changes = calibhost::ChangesBetween(asRead, table);
        changes = entry.changes.size();
        const std::string before = calibhost::RecordsHash(asRead);
        entry.before.assign(before.begin(), before.end());
        // The hash after from the text as it is written, and the entry chained then, as edit does.
        calibhost::WriteOutputFile(output, [&](calibhost::ByteSink& sink) {
            calibhost::WriteMethod(sink, table, 1, &trail, [&](const std::string& after) {
                entry.after.assign(after.begin(), after.end());
                calibhost::AppendToTrail(trail, std::move(entry));
            });
        });
    };
    const std::vector<double> medians = InterleavedMedians({traced, plain}, kRounds);
    ::DeleteFileW(method.c_str());
    ::DeleteFileW(output.c_str());
    const double levels = kComponents * kLevelsEach;
    PrintMedian("edit-trail reading, changing one level and writing with the trail entry", medians[0], levels, "level");
    PrintMedian("edit-trail the same without the trail", medians[1], levels, "level");
    std::printf("edit-trail: %zu change recorded\n", changes);
    PrintRatio("edit-trail", medians[0] / medians[1], 1.5);
}

}  // namespace
}  // namespace bench

const bench::Registration kEditTrail{"edit-trail", bench::EditTrail};
