// The report as JSON: every figure of every component, with the names README documents.
#include <limits>

#include "json_writer.h"
#include "report.h"
#include "text.h"

namespace calibhost {
namespace {

void Number(JsonWriter& json, const char* key, const std::optional<double>& value) {
    json.Key(key);
    if (value)
        json.Number(*value);
    else
        json.Number(std::numeric_limits<double>::quiet_NaN());  // written as null
}

void Text(JsonWriter& json, const std::wstring& text) { json.Text(text.data(), text.size()); }

void WriteComponent(JsonWriter& json, const ComponentFigures& figures) {
    json.BeginObject();
    json.Key("name");
    Text(json, figures.name);
    json.Key("model");
    json.Integer(figures.model);
    Number(json, "k0", figures.k0);
    Number(json, "k1", figures.k1);
    json.Key("levels");
    json.BeginArray();
    for (const LevelFigures& level : figures.levels) {
        json.BeginObject();
        json.Key("index");
        json.Integer(level.index);
        json.Key("used");
        json.Bool(level.used);
        Number(json, "area", level.area);
        Number(json, "amount", level.amount);
        Number(json, "predicted", level.predicted);
        Number(json, "deviation", level.deviation);
        json.EndObject();
    }
    json.EndArray();
    Number(json, "r2", figures.r2);
    json.Key("groups");
    json.BeginArray();
    for (const GroupFigures& group : figures.groups) {
        json.BeginObject();
        Number(json, "amount", group.amount);
        json.Key("n");
        json.Integer(group.n);
        Number(json, "rsd", group.rsd);
        json.EndObject();
    }
    json.EndArray();
    json.Key("pass");
    json.Bool(figures.Pass());
    json.Key("failures");
    json.BeginArray();
    for (const std::string& failure : figures.failures) Text(json, Utf8ToWide(failure));
    json.EndArray();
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
    for (const ComponentFigures& component : report.components) WriteComponent(json, component);
    json.EndArray();
    json.EndObject();
    json.Finish();
    return text;
}

}  // namespace calibhost
