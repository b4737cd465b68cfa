#include "report.h"

#include <nlohmann/json.hpp>

#include "records_json.h"
#include "text.h"

namespace calibhost {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson Num(double value) { return JsonNumber(value); }
OrderedJson Num(const std::optional<double>& value) { return value ? JsonNumber(*value) : OrderedJson(nullptr); }

OrderedJson ComponentJson(const ComponentFigures& figures) {
    OrderedJson levels = OrderedJson::array();
    for (const LevelFigures& level : figures.levels) {
        OrderedJson l;
        l["index"] = level.index;
        l["used"] = level.used;
        l["area"] = Num(level.area);
        l["amount"] = Num(level.amount);
        l["predicted"] = Num(level.predicted);
        l["deviation"] = Num(level.deviation);
        levels.push_back(std::move(l));
    }
    OrderedJson groups = OrderedJson::array();
    for (const GroupFigures& group : figures.groups) {
        OrderedJson g;
        g["amount"] = Num(group.amount);
        g["n"] = group.n;
        g["rsd"] = Num(group.rsd);
        groups.push_back(std::move(g));
    }
    OrderedJson c;
    c["name"] = WideToUtf8(figures.name);
    c["model"] = figures.model;
    c["k0"] = Num(figures.k0);
    c["k1"] = Num(figures.k1);
    c["levels"] = std::move(levels);
    c["r2"] = Num(figures.r2);
    c["groups"] = std::move(groups);
    c["pass"] = figures.Pass();
    c["failures"] = figures.failures;
    return c;
}

}  // namespace

bool Report::Pass() const {
    for (const ComponentFigures& component : components)
        if (!component.Pass()) return false;
    return result == 0;
}

std::string FormatReportJson(const Report& report) {
    OrderedJson document;
    document["result"] = report.result;
    document["channel"] = report.channel;
    OrderedJson components = OrderedJson::array();
    for (const ComponentFigures& component : report.components) components.push_back(ComponentJson(component));
    document["components"] = std::move(components);
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

}  // namespace calibhost
