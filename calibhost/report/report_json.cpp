// The report as JSON: every figure of every component, with the names README documents.
#include <limits>

#include "json_writer.h"
#include "report.h"
#include "report_trail.h"
#include "text.h"

namespace calibhost {
namespace {

const double kNull = std::numeric_limits<double>::quiet_NaN();  // written as null

void Null(JsonWriter& json, const char* key) {
    json.Key(key);
    json.Number(kNull);
}

void Number(JsonWriter& json, const char* key, const std::optional<double>& value) {
    json.Key(key);
    json.Number(value ? *value : kNull);
}

void Integer(JsonWriter& json, const char* key, std::int64_t value) {
    json.Key(key);
    json.Integer(value);
}

void Bool(JsonWriter& json, const char* key, const std::optional<bool>& value) {
    json.Key(key);
    if (value)
        json.Bool(*value);
    else
        json.Number(kNull);
}

void Text(JsonWriter& json, const std::wstring& text) { json.Text(text.data(), text.size()); }
void Text(JsonWriter& json, const char* key, const std::string& text) {
    json.Key(key);
    Text(json, Utf8ToWide(text));
}
void Text(JsonWriter& json, const char* key, const std::optional<std::string>& text) {
    if (text)
        Text(json, key, *text);
    else
        Null(json, key);
}

const char* StateName(StatisticState state) {
    switch (state) {
    case StatisticState::kComputed: return "computed";
    case StatisticState::kValueNotFinite: return "valueNotFinite";
    case StatisticState::kNoSpread: return "noSpread";
    }
    return "";
}

void Verdict(JsonWriter& json, const std::optional<OutlierVerdict>& verdict) {
    if (!verdict) return Null(json, "verdict");
    Text(json, "verdict",
         std::string(*verdict == OutlierVerdict::kOutlier     ? "outlier"
                     : *verdict == OutlierVerdict::kStraggler ? "straggler"
                                                              : "correct"));
}

void WriteLevel(JsonWriter& json, const LevelFigures& level, bool pooled, const AuditTrail& trail) {
    json.BeginObject();
    Integer(json, "index", level.index);
    json.Key("used");
    json.Bool(level.used);
    Integer(json, "runId", level.runId);
    json.Key("assayPath");
    Text(json, level.assayPath);
    Number(json, "time", level.time);
    Number(json, "height", level.height);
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
    json.Key("mixture");
    if (level.mixture)
        Text(json, level.mixture->id);
    else
        json.Number(kNull);
    json.Key("switchedOut");
    if (level.switchedOutBy) {
        const TrailEntry& entry = trail.entries[*level.switchedOutBy];
        json.BeginObject();
        Integer(json, "seq", entry.seq);
        json.Key("time");
        Text(json, entry.time);
        json.Key("user");
        Text(json, entry.user);
        json.Key("reason");
        Text(json, entry.reason);
        json.EndObject();
    } else {
        json.Number(kNull);
    }
    json.EndObject();
}

void WriteGrubbs(JsonWriter& json, const GroupFigures& group, const ComponentFigures& component) {
    json.Key("grubbs");
    const std::optional<GrubbsFigures>& g = group.replicates.grubbs;
    if (!g) return json.Number(kNull);
    json.BeginObject();
    Text(json, "state", std::string(StateName(g->state)));
    Number(json, "statistic", g->statistic);
    Number(json, "critical5", g->critical5);
    Number(json, "critical1", g->critical1);
    Verdict(json, g->verdict);
    json.Key("outlier");
    json.Bool(g->verdict == OutlierVerdict::kOutlier);
    json.Key("suspect");
    if (const std::optional<std::size_t> suspect = group.SuspectLevel()) {
        json.BeginObject();
        Integer(json, "index", component.levels[*suspect].index);
        Integer(json, "runId", component.levels[*suspect].runId);
        json.EndObject();
    } else {
        json.Number(kNull);
    }
    json.EndObject();
}

void WriteGroup(JsonWriter& json, const GroupFigures& group, const ComponentFigures& component) {
    json.BeginObject();
    Number(json, "amount", group.amount);
    Integer(json, "n", group.n);
    Number(json, "meanArea", group.meanArea);
    Number(json, "rsd", group.rsd);
    Number(json, "injectionRsd", group.replicates.injectionRsd);
    Number(json, "relativeRange", group.replicates.relativeRange);
    WriteGrubbs(json, group, component);
    json.EndObject();
}

void WriteCochran(JsonWriter& json, const ComponentFigures& component) {
    json.Key("cochran");
    const std::optional<CochranFigures>& c = component.cochran;
    if (!c) return json.Number(kNull);
    json.BeginObject();
    Integer(json, "groups", c->groups);
    Integer(json, "n", c->n);
    Text(json, "state", std::string(StateName(c->state)));
    Number(json, "statistic", c->statistic);
    Number(json, "critical5", c->critical5);
    Number(json, "critical1", c->critical1);
    Verdict(json, c->verdict);
    if (c->largest)
        Number(json, "largestAmount", component.groups[component.cochranGroups[*c->largest]].amount);
    else
        Null(json, "largestAmount");
    json.EndObject();
}

void WriteTest(JsonWriter& json, const char* key, const std::optional<SignificanceTest>& test) {
    json.Key(key);
    if (!test) return json.Number(kNull);
    json.BeginObject();
    Text(json, "state", std::string(StateName(test->state)));
    Number(json, "statistic", test->statistic);
    Integer(json, "degrees", test->degrees);
    if (test->degrees2 != 0) Integer(json, "degrees2", test->degrees2);
    Number(json, "p", test->p);
    json.EndObject();
}

void WriteAdequacy(JsonWriter& json, const AdequacyFigures& a) {
    json.Key("adequacy");
    json.BeginObject();
    Integer(json, "n", a.n);
    Integer(json, "amounts", a.amounts);
    json.Key("line");
    if (a.line) {
        json.BeginObject();
        Number(json, "intercept", a.line->intercept);
        Number(json, "slope", a.line->slope);
        Number(json, "sy", a.line->sy);
        Integer(json, "degrees", a.line->degrees);
        Number(json, "sx0", a.line->sx0);
        Number(json, "vx0", a.line->vx0);
        Number(json, "meanAmount", a.line->meanAmount);
        json.EndObject();
    } else {
        json.Number(kNull);
    }
    WriteTest(json, "intercept", a.intercept);
    WriteTest(json, "mandel", a.mandel);
    if (a.secondOrder) {
        Number(json, "sy2", a.secondOrder->sy);
        Number(json, "ds2", a.secondOrder->ds2);
    } else {
        Null(json, "sy2");
        Null(json, "ds2");
    }
    WriteTest(json, "lackOfFit", a.lackOfFit);
    Number(json, "pureError", a.lackOfFitSquares ? std::optional<double>(a.lackOfFitSquares->pureError) : std::nullopt);
    Number(json, "lackOfFitSquares",
           a.lackOfFitSquares ? std::optional<double>(a.lackOfFitSquares->lackOfFit) : std::nullopt);
    json.EndObject();
}

void WriteFit(JsonWriter& json, const FitFigures& fit) {
    json.Key("fit");
    json.BeginObject();
    Integer(json, "n", fit.n);
    Number(json, "s", fit.s);
    Number(json, "relativeS", fit.relativeS);
    Number(json, "standardError", fit.standardError);
    Number(json, "t", fit.t);
    Number(json, "ciLow", fit.ciLow);
    Number(json, "ciHigh", fit.ciHigh);
    json.EndObject();
}

const char* PlaceName(RangePlace place) {
    switch (place) {
    case RangePlace::kSmallest: return "smallest";
    case RangePlace::kMean: return "mean";
    case RangePlace::kLargest: return "largest";
    }
    return "";
}

void WriteUncertainty(JsonWriter& json, const ComponentUncertainty& u, Language language) {
    json.Key("uncertainty");
    json.BeginObject();
    const std::string reason = u.Reason(language);
    Text(json, "reason", reason.empty() ? std::optional<std::string>() : reason);
    const bool fitted = u.prediction && u.prediction->Fit().n >= 2;
    Number(json, "k", fitted ? u.prediction->Fit().t : std::nullopt);
    json.Key("dof");
    if (fitted)
        json.Integer(u.prediction->Fit().n - 1);
    else
        json.Number(kNull);
    Number(json, "relativeStandard", u.relativeStandard);
    json.Key("points");
    json.BeginArray();
    for (const UncertaintyAt& at : u.points) {
        json.BeginObject();
        Text(json, "at", std::string(PlaceName(at.place)));
        Number(json, "amount", at.amount);
        Number(json, "area", at.area);
        Number(json, "ucal", at.figures.ucal);
        Number(json, "ustd", at.figures.ustd);
        Number(json, "u", at.figures.u);
        Number(json, "U", at.figures.U);
        Number(json, "relative", at.relative);
        json.EndObject();
    }
    json.EndArray();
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

void WriteComponent(JsonWriter& json, const ComponentFigures& figures, Language language, const AuditTrail& trail) {
    json.BeginObject();
    json.Key("name");
    Text(json, figures.name);
    Integer(json, "model", figures.model);
    Number(json, "k0", figures.k0);
    Number(json, "k1", figures.k1);
    json.Key("levels");
    json.BeginArray();
    for (const LevelFigures& level : figures.levels)
        WriteLevel(json, level, !figures.pooledSources.empty(), trail);
    json.EndArray();
    Number(json, "r2", figures.r2);
    json.Key("groups");
    json.BeginArray();
    for (const GroupFigures& group : figures.groups) WriteGroup(json, group, figures);
    json.EndArray();
    Bool(json, "pass", figures.Verdict());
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
    json.Key("pooledFromTrail");
    if (figures.pooledFromTrail)
        json.Integer(*figures.pooledFromTrail);
    else
        json.Number(kNull);
    WriteFit(json, figures.fit);
    WriteUncertainty(json, figures.uncertainty, language);
    WriteCochran(json, figures);
    WriteAdequacy(json, figures.adequacy);
    json.EndObject();
}

// The trail's check: whether it holds (null without a trail), why not (or that changes were
// not recorded), and its entries as the method file holds them.
void WriteTrailCheck(JsonWriter& json, const Report& report) {
    json.Key("auditTrail");
    json.BeginObject();
    Bool(json, "verified", report.trail.entries.empty() ? std::optional<bool>() : report.trailVerdict.Verified());
    Text(json, "reason", report.TrailHolds() && !report.trail.entries.empty()
                             ? std::optional<std::string>()
                             : TrailStatus(report.language, report.trail, report.trailVerdict));
    json.Key("entries");
    WriteTrail(json, report.trail);
    json.EndObject();
}

void WriteFile(JsonWriter& json, const char* key, const std::optional<FileIdentity>& file) {
    json.Key(key);
    if (!file) return json.Number(kNull);
    json.BeginObject();
    Text(json, "name", file->name);
    Integer(json, "size", static_cast<std::int64_t>(file->size));
    Text(json, "modified", file->modified);
    Text(json, "sha256", file->sha256);
    json.EndObject();
}

void WriteIdentity(JsonWriter& json, const ReportIdentity& identity) {
    json.Key("identity");
    json.BeginObject();
    Text(json, "number", identity.number);
    Text(json, "created", identity.created);
    WriteFile(json, "methodFile", identity.method);
    WriteFile(json, "standardsFile", identity.standards);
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
    Number(json, "maxInjectionRsd", limits.maxInjectionRsd);
    json.Key("grubbs");
    json.Bool(limits.grubbs);
    json.Key("adequacy");
    json.Bool(limits.adequacy);
    json.Key("standards");
    json.Bool(limits.standardsDay.has_value());
    json.EndObject();
}

// The reference mixtures as the file gives them, each with whether it has expired on the day
// they are judged on; null without them.
void WriteStandards(JsonWriter& json, const Report& report) {
    json.Key("standards");
    if (!report.standards || !report.limits.standardsDay) return json.Number(kNull);
    const CalendarDate& day = *report.limits.standardsDay;
    json.BeginObject();
    Text(json, "date", DayText(day));
    json.Key("mixtures");
    json.BeginArray();
    for (const GasMixture& mixture : report.standards->Mixtures()) {
        json.BeginObject();
        json.Key("id");
        Text(json, mixture.id);
        Text(json, "expires", mixture.expiresText);
        json.Key("expired");
        json.Bool(mixture.ExpiredOn(day));
        json.Key("runs");
        json.BeginArray();
        for (std::int64_t run : mixture.runs) json.Integer(run);
        json.EndArray();
        json.Key("components");
        json.BeginArray();
        for (const MixtureComponent& component : mixture.components) {
            json.BeginObject();
            json.Key("name");
            Text(json, component.name);
            Number(json, "value", component.certified.value);
            Number(json, "U", component.certified.expanded);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteUnits(JsonWriter& json, const ReportUnits& units) {
    json.Key("units");
    json.BeginObject();
    Text(json, "amount", units.amount);
    Text(json, "area", units.area);
    json.EndObject();
}

}  // namespace

std::optional<bool> Report::Verdict() const {
    if (result != 0 || !TrailHolds()) return false;
    bool assessed = false;
    for (const ComponentFigures& component : components) {
        const std::optional<bool> verdict = component.Verdict();
        if (verdict == false) return false;
        assessed = assessed || verdict.has_value();
    }
    if (!assessed) return std::nullopt;
    return true;
}

std::string FormatReportJson(const Report& report) {
    std::string text;
    StringSink sink(text);
    JsonWriter json(sink);
    json.BeginObject();
    Integer(json, "result", report.result);
    Integer(json, "channel", report.channel);
    json.Key("components");
    json.BeginArray();
    for (const ComponentFigures& component : report.components)
        WriteComponent(json, component, report.language, report.trail);
    json.EndArray();
    Bool(json, "pass", report.Verdict());
    Text(json, "lang", std::string(report.language == Language::kEnglish ? "en" : "ru"));
    WriteLimits(json, report.limits);
    WriteUnits(json, report.units);
    WriteStandards(json, report);
    WriteIdentity(json, report.identity);
    WriteTrailCheck(json, report);
    json.EndObject();
    json.Finish();
    return text;
}

}  // namespace calibhost
