#include "report_command.h"

#include <windows.h>

#include "host_services.h"
#include "records_json.h"
#include "report.h"
#include "report_charts.h"
#include "text.h"

namespace calibhost {
namespace {

// Whether two paths name one existing file (through links and different spellings too).
bool SameFile(const std::wstring& a, const std::wstring& b) {
    auto identify = [](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool known = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    return identify(a, infoA) && identify(b, infoB) && infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
           infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

}  // namespace

ReportOutput MakeReport(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    if (!line.outputPath.empty() && SameFile(line.outputPath, line.files[0]))
        throw InputError(WideToUtf8(line.outputPath) + ": the report would overwrite the method file");
    Report report;
    report.methodFile = WideToUtf8(line.files[0]);
    report.channel = static_cast<std::int32_t>(*line.channel);
    report.limits.maxDeviation = line.maxDeviation;
    report.limits.maxRsd = line.maxRsd;
    const bool pooled = PoolsMethane(*inputs.table, report.channel);
    report.result = plugin.Method().calibrate(inputs.table.get(), report.channel);
    if (report.result == 0) report.components = MeasureChannel(*inputs.table, report.channel, report.limits, pooled);

    ReportOutput output;
    output.result = report.result;
    if (line.format == L"json") {
        output.text = FormatReportJson(report);
        return output;
    }
    std::vector<ComponentPictures> pictures;
    for (const ComponentFigures& component : report.components) pictures.push_back(DrawPictures(component));
    CNumberFormat format;
    format.LoadFromHost(HostServices::Instance().Table());
    output.text = FormatReportHtml(report, format, pictures);
    return output;
}

}  // namespace calibhost
