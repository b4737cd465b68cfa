#include "report_command.h"

#include <windows.h>

#include "host_services.h"
#include "output_file.h"
#include "records_json.h"
#include "report.h"
#include "report_charts.h"
#include "report_judgement.h"
#include "report_trail.h"
#include "text.h"
#include "trail_methane.h"

namespace calibhost {
namespace {

std::string FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return WideToUtf8(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> Optional(const std::optional<std::wstring>& text) {
    if (!text) return std::nullopt;
    return WideToUtf8(*text);
}

FileIdentity IdentityOf(const std::wstring& name, const FileDigest& digest) {
    FileIdentity file;
    file.name = WideToUtf8(name);
    file.size = digest.size;
    if (digest.modified) file.modified = IsoTime(*digest.modified, true);
    file.sha256 = digest.sha256;
    return file;
}

ReportIdentity Identify(const PluginHost& plugin, const CommandLine& line, const Inputs& inputs) {
    const FileDigest& methodFile = inputs.methodDigest;
    ReportIdentity identity;
    identity.created = ReportTime();
    identity.method = IdentityOf(line.files[0], methodFile);
    if (inputs.standards) identity.standards = IdentityOf(line.standardsPath, inputs.standardsDigest);
    identity.number = line.number ? WideToUtf8(*line.number) : ReportNumber(methodFile, identity.created);
    identity.pluginFile = FileName(plugin.Path());
    identity.pluginName = WideToUtf8(plugin.Descriptor().name);
    identity.pluginVersion = FormatHostVersion(plugin.Descriptor().version);
    const host::CalibMethodDescriptor& method = plugin.Method();
    wchar_t name[256] = L"";
    if (plugin.GetName(name, 256)) identity.methodName = WideToUtf8(name);
    identity.methodId = WideToUtf8(method.id);
    identity.hostVersion = FormatHostVersion(line.hostVersion);
    identity.title = Optional(line.title);
    identity.analyst = Optional(line.analyst);
    identity.instrument = Optional(line.instrument);
    return identity;
}

}  // namespace

ReportOutput MakeReport(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    if (!line.outputPath.empty() && SameFile(line.outputPath, line.files[0], FileUse::kRead))
        throw InputError(WideToUtf8(line.outputPath) + ": the report would overwrite the method file");
    Report report;
    report.methodFile = WideToUtf8(line.files[0]);
    report.channel = static_cast<std::int32_t>(*line.channel);
    report.limits.maxDeviation = line.maxDeviation;
    report.limits.maxRsd = line.maxRsd;
    report.limits.maxInjectionRsd = line.maxInjectionRsd;
    report.limits.grubbs = line.grubbs;
    report.limits.adequacy = line.adequacy;
    report.units.amount = Optional(line.amountUnit);
    report.units.area = Optional(line.areaUnit);
    report.language = line.language == L"en" ? Language::kEnglish : Language::kRussian;
    report.identity = Identify(plugin, line, inputs);
    // The trail is checked against the records as read, before anything is put back.
    report.trail = std::move(inputs.trail);
    if (!report.trail.entries.empty()) report.trailVerdict = VerifyTrail(report.trail, RecordsHash(*inputs.table));
    // Methane pooled earlier pools again with the levels of the other channels that the trail
    // kept when the pooling removed them.
    std::optional<std::int32_t> pooledFromTrail;
    if (report.channel == 0)
        if (const std::optional<std::size_t> entry =
                RestorePooledMethane(*inputs.table, report.trail, report.trailVerdict))
            pooledFromTrail = report.trail.entries[*entry].seq;
    if (inputs.standards) {
        report.standards = &*inputs.standards;
        report.limits.standardsDay = ReportDay(report.identity.created);
        if (!report.limits.standardsDay)
            throw InputError("the report's time " + report.identity.created + " gives no day to judge the mixtures on");
    }
    // The pooled methane points come from the records as read: the calibration erases the
    // methane components it pools.
    const std::optional<MethanePool> pool = PoolMethane(*inputs.table, report.channel);
    report.result = plugin.Calibrate(inputs.table.get(), report.channel);
    CNumberFormat format;
    format.LoadFromHost(HostServices::Instance().Table());
    if (report.result == 0)
        report.components = MeasureChannel(*inputs.table, report.channel, pool, pooledFromTrail, report.standards);
    const ReportNumbers numbers(format, report.language);
    for (ComponentFigures& component : report.components) JudgeComponent(component, report.limits, numbers);
    // Who switched each injection out of use, from a trail that holds.
    if (!report.trail.entries.empty() && report.TrailHolds())
        FindSwitchedOut(report.components, report.trail, report.channel);

    ReportOutput output;
    output.result = report.result;
    if (line.format == L"json") {
        output.text = FormatReportJson(report);
        return output;
    }
    std::vector<ComponentPictures> pictures;
    for (const ComponentFigures& component : report.components)
        pictures.push_back(DrawPictures(component, report.limits, report.units, report.language));
    output.text = FormatReportHtml(report, format, pictures);
    return output;
}

}  // namespace calibhost
