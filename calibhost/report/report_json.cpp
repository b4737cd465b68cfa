// The report as JSON: every figure of every component, with the names README documents.
#include <limits>

#include "json_writer.h"
#include "report.h"
#include "text.h"

namespace calibhost {
namespace {

const double kNull = std::numeric_limits<double>::quiet_NaN();  // written as null

void Number(JsonWriter& json, const char* key, const std::optional<double>& value) {
    json.Key(key);
    json.Number(value ? *value : kNull);
}

void Text(JsonWriter& json, const std::wstring& text) { json.Text(text.data(), text.size()); }
void Text(JsonWriter& json, const char* key, const std::string& text) {
    json.Key(key);
    Text(json, Utf8ToWide(text));
}
void Text(JsonWriter& json, const char* key, const std::optional<std::string>& text) {
    if (text) {
        Text(json, key, *text);
    } else {
        json.Key(key);
        json.Number(kNull);
    }
}

void WriteLevel(JsonWriter& json, const LevelFigures& level, bool pooled) {
    json.BeginObject();
    json.Key("index");
    json.Integer(level.index);
    json.Key("used");
    json.Bool(level.used);
    json.Key("runId");
    json.Integer(level.runId);
    json.Key("assayPath");
    Text(json, level.assayPath);
    Number(json, "area", level.area);
    if (pooled) {
        json.Key("channelAreas");
        json.BeginArray();
        for (double area : level.channelAreas) json.Number(area);
        json.EndArray();
    }
    Number(json, "amount", level.amount);
    Number(json, "predicted", level.predicted);
    Number(json, "deviation", level.deviation);
    json.EndObject();
}

void WriteGroup(JsonWriter& json, const GroupFigures& group) {
    json.BeginObject();
    Number(json, "amount", group.amount);
    json.Key("n");
    json.Integer(group.n);
    Number(json, "meanArea", group.meanArea);
    Number(json, "rsd", group.rsd);
    json.Key("grubbs");
    if (group.grubbs) {
        json.BeginObject();
        Number(json, "statistic", group.grubbs->statistic);
        Number(json, "critical", group.grubbs->critical5);
        json.Key("outlier");
        json.Bool(group.GrubbsOutlier());
        json.EndObject();
    } else {
        json.Number(kNull);
    }
    json.EndObject();
}

void WriteFit(JsonWriter& json, const FitFigures& fit) {
    json.Key("fit");
    json.BeginObject();
    json.Key("n");
    json.Integer(fit.n);
    Number(json, "s", fit.s);
    Number(json, "relativeS", fit.relativeS);
    Number(json, "standardError", fit.standardError);
    Number(json, "t", fit.t);
    Number(json, "ciLow", fit.ciLow);
    Number(json, "ciHigh", fit.ciHigh);
    json.EndObject();
}

// {"channel": id, "component": position in the channel as read, from 1}
void WriteSource(JsonWriter& json, const PooledSource& source) {
    json.BeginObject();
    json.Key("channel");
    json.Integer(source.channel);
    json.Key("component");
    json.Integer(static_cast<std::int64_t>(source.component));
    json.EndObject();
}

void WriteComponent(JsonWriter& json, const ComponentFigures& figures, Language language) {
    json.BeginObject();
    json.Key("name");
    Text(json, figures.name);
    json.Key("model");
    json.Integer(figures.model);
    Number(json, "k0", figures.k0);
    Number(json, "k1", figures.k1);
    json.Key("levels");
    json.BeginArray();
    for (const LevelFigures& level : figures.levels) WriteLevel(json, level, !figures.pooledSources.empty());
    json.EndArray();
    Number(json, "r2", figures.r2);
    json.Key("groups");
    json.BeginArray();
    for (const GroupFigures& group : figures.groups) WriteGroup(json, group);
    json.EndArray();
    json.Key("pass");
    json.Bool(figures.Pass());
    json.Key("failures");
    json.BeginArray();
    for (const std::string& failure : figures.failures) Text(json, Utf8ToWide(failure));
    json.EndArray();
    json.Key("recalculated");
    json.Bool(figures.Recalculated());
    const std::string reason = NotRecalculatedReason(figures, language);
    Text(json, "reason", reason.empty() ? std::optional<std::string>() : reason);
    json.Key("pooledChannels");
    json.BeginArray();
    for (const PooledSource& source : figures.pooledSources) json.Integer(source.channel);
    json.EndArray();
    json.Key("pooledSources");
    json.BeginArray();
    for (const PooledSource& source : figures.pooledSources) WriteSource(json, source);
    json.EndArray();
    json.Key("storedIn");
    if (figures.pooledSources.empty())
        json.Number(kNull);
    else
        WriteSource(json, figures.pooledSources.front());
    WriteFit(json, figures.fit);
    json.EndObject();
}

void WriteIdentity(JsonWriter& json, const ReportIdentity& identity) {
    json.Key("identity");
    json.BeginObject();
    Text(json, "created", identity.created);
    json.Key("methodFile");
    json.BeginObject();
    Text(json, "name", identity.method.name);
    json.Key("size");
    json.Integer(static_cast<std::int64_t>(identity.method.size));
    Text(json, "modified", identity.method.modified);
    Text(json, "sha256", identity.method.sha256);
    json.EndObject();
    Text(json, "pluginFile", identity.pluginFile);
    Text(json, "pluginName", identity.pluginName);
    Text(json, "pluginVersion", identity.pluginVersion);
    Text(json, "methodName", identity.methodName);
    Text(json, "methodId", identity.methodId);
    Text(json, "hostVersion", identity.hostVersion);
    Text(json, "title", identity.title);
    Text(json, "analyst", identity.analyst);
    Text(json, "instrument", identity.instrument);
    json.EndObject();
}

void WriteLimits(JsonWriter& json, const ReportLimits& limits) {
    json.Key("limits");
    json.BeginObject();
    Number(json, "maxDeviation", limits.maxDeviation);
    Number(json, "maxRsd", limits.maxRsd);
    json.Key("grubbs");
    json.Bool(limits.grubbs);
    json.EndObject();
}

}  // namespace

bool Report::Pass() const {
    for (const ComponentFigures& component : components)
        if (!component.Pass()) return false;
    return result == 0;
}

std::string FormatReportJson(const Report& report) {
    std::string text;
    StringSink sink(text);
    JsonWriter json(sink);
    json.BeginObject();
    json.Key("result");
    json.Integer(report.result);
    json.Key("channel");
    json.Integer(report.channel);
    json.Key("components");
    json.BeginArray();
    for (const ComponentFigures& component : report.components) WriteComponent(json, component, report.language);
    json.EndArray();
    json.Key("pass");
    json.Bool(report.Pass());
    Text(json, "lang", std::string(report.language == Language::kEnglish ? "en" : "ru"));
    WriteLimits(json, report.limits);
    WriteIdentity(json, report.identity);
    json.EndObject();
    json.Finish();
    return text;
}

}  // namespace calibhost
