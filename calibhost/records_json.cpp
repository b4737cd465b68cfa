#include "records_json.h"

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "text.h"

namespace calibhost {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Walks one input document and reports faults with the file name and the JSON path.
class Reader {
public:
    explicit Reader(std::string fileName) : m_fileName(std::move(fileName)) {}

    Json Parse(const std::string& text) const {
        try {
            return Json::parse(text);
        } catch (const Json::parse_error& e) {
            std::string what = e.what();
            const std::size_t start = what.find("] ");
            Fail("", start == std::string::npos ? what : what.substr(start + 2));
        }
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw InputError(m_fileName + ": " + (path.empty() ? std::string() : "at " + path + ": ") + what);
    }

    const Json& Object(const Json& value, const std::string& path, std::initializer_list<const char*> members) const {
        if (!value.is_object()) Fail(path.empty() ? "/" : path, "expected an object, found " + TypeName(value));
        for (const auto& item : value.items()) {
            bool known = false;
            for (const char* member : members) known = known || item.key() == member;
            if (!known) Fail(path + "/" + item.key(), "unknown member \"" + item.key() + "\"");
        }
        return value;
    }

    const Json& Array(const Json& object, const char* key, const std::string& path) const {
        const Json& value = Required(object, key, path);
        if (!value.is_array()) Fail(path + "/" + key, "expected an array, found " + TypeName(value));
        return value;
    }

    const Json& Required(const Json& object, const char* key, const std::string& path) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(path.empty() ? "/" : path, std::string("missing member \"") + key + "\"");
        return *it;
    }

    double Number(const Json& object, const char* key, const std::string& path, double fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_null()) return std::numeric_limits<double>::quiet_NaN();  // how a non-finite value is written
        if (!it->is_number()) Fail(path + "/" + key, "expected a number, found " + TypeName(*it));
        return it->get<double>();
    }

    std::int64_t Int64(const Json& object, const char* key, const std::string& path, std::int64_t fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            Fail(path + "/" + key, "integer out of the 64-bit range");
        if (!it->is_number_integer()) Fail(path + "/" + key, "expected an integer, found " + TypeName(*it));
        return it->get<std::int64_t>();
    }

    std::int32_t Int32(const Json& object, const char* key, const std::string& path, std::int32_t fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        const std::int64_t value = Int64(object, key, path, fallback);
        if (value < INT32_MIN || value > INT32_MAX) Fail(path + "/" + key, "integer out of the 32-bit range");
        return static_cast<std::int32_t>(value);
    }

    bool Bool(const Json& object, const char* key, const std::string& path, bool fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) Fail(path + "/" + key, "expected true or false, found " + TypeName(*it));
        return it->get<bool>();
    }

    std::wstring Text(const Json& object, const char* key, const std::string& path, bool required) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Required(object, key, path);
            return std::wstring();
        }
        if (!it->is_string()) Fail(path + "/" + key, "expected a string, found " + TypeName(*it));
        try {
            return Utf8ToWide(it->get<std::string>());
        } catch (const std::invalid_argument&) {
            Fail(path + "/" + key, "ill-formed UTF-8");
        }
    }

private:
    static std::string TypeName(const Json& value) { return value.type_name(); }
    std::string m_fileName;
};

std::string Index(const std::string& path, const char* member, std::size_t i) {
    return path + "/" + member + "/" + std::to_string(i);
}

// Reads the array member `key` of an object into a host vector, one element at a time.
template <class T, class ReadElement>
void ReadElements(const Reader& r, const Json& object, const char* key, const std::string& path,
                  host::HostVector<T>& out, ReadElement readElement) {
    const Json& array = r.Array(object, key, path);
    out.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        T element;
        readElement(array[i], Index(path, key, i), element);
        out.push_back(std::move(element));
    }
}

void ReadLevel(const Reader& r, const Json& j, const std::string& path, host::CalibLevel& level) {
    r.Object(j, path, {"used", "runId", "time", "height", "area", "amount", "hostValue", "assayPath"});
    level.used = r.Bool(j, "used", path, false) ? 1 : 0;
    level.runId = r.Int64(j, "runId", path, 0);
    level.time = r.Number(j, "time", path, 0.0);
    level.height = r.Number(j, "height", path, 0.0);
    level.area = r.Number(j, "area", path, 0.0);
    level.amount = r.Number(j, "amount", path, 0.0);
    level.hostValue = r.Number(j, "hostValue", path, 100.0);
    level.assayPath = r.Text(j, "assayPath", path, false).c_str();
}

void ReadComponent(const Reader& r, const Json& j, const std::string& path, host::CalibComponent& component) {
    r.Object(j, path, {"name", "model", "k0", "k1", "k2", "k3", "extra", "levels"});
    component.name = r.Text(j, "name", path, true).c_str();
    component.model = r.Int32(j, "model", path, 0);
    component.k0 = r.Number(j, "k0", path, 0.0);
    component.k1 = r.Number(j, "k1", path, 0.0);
    component.k2 = r.Number(j, "k2", path, 0.0);
    component.k3 = r.Number(j, "k3", path, 0.0);
    component.extra = r.Number(j, "extra", path, 0.0);
    ReadElements(r, j, "levels", path, component.levels,
                 [&](const Json& e, const std::string& p, host::CalibLevel& level) { ReadLevel(r, e, p, level); });
}

void ReadPeak(const Reader& r, const Json& j, const std::string& path, host::AssayPeak& peak) {
    r.Object(j, path, {"name", "valueA", "area", "valueB", "amount"});
    const std::wstring name = r.Text(j, "name", path, true);
    peak.name.assign(name.data(), name.size());
    peak.valueA = r.Number(j, "valueA", path, 0.0);
    peak.area = r.Number(j, "area", path, 0.0);
    peak.valueB = r.Number(j, "valueB", path, 0.0);
    peak.amount = r.Number(j, "amount", path, 0.0);
}

// Numbers are written in their shortest round-trip form; a non-finite value becomes null.
OrderedJson Num(double value) { return std::isfinite(value) ? OrderedJson(value) : OrderedJson(nullptr); }

std::string Dump(const OrderedJson& document) {
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

}  // namespace

std::string ReadFileBytes(const std::wstring& path) {
    const std::string name = WideToUtf8(path);
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) throw InputError(name + ": cannot open the file (" + std::string(std::strerror(errno)) + ")");
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw InputError(name + ": cannot read the file");
    return bytes;
}

void ParseMethod(const std::string& text, const std::string& fileName, host::CalibTable& table) {
    const Reader r(fileName);
    const Json document = r.Parse(text);
    r.Object(document, "", {"result", "channels"});
    ReadElements(r, document, "channels", "", table.channels,
                 [&](const Json& j, const std::string& path, host::CalibChannel& channel) {
                     r.Object(j, path, {"id", "components"});
                     r.Required(j, "id", path);
                     channel.id = r.Int32(j, "id", path, 0);
                     ReadElements(r, j, "components", path, channel.components,
                                  [&](const Json& e, const std::string& p, host::CalibComponent& component) {
                                      ReadComponent(r, e, p, component);
                                  });
                 });
}

void ParseAssay(const std::string& text, const std::string& fileName, host::AssayResult& result) {
    const Reader r(fileName);
    const Json document = r.Parse(text);
    r.Object(document, "", {"result", "channels"});
    ReadElements(r, document, "channels", "", result.channels,
                 [&](const Json& j, const std::string& path, host::AssayChannel& channel) {
                     r.Object(j, path, {"peaks"});
                     ReadElements(r, j, "peaks", path, channel.peaks,
                                  [&](const Json& e, const std::string& p, host::AssayPeak& peak) {
                                      ReadPeak(r, e, p, peak);
                                  });
                 });
}

std::map<std::string, std::int32_t> ParseConfig(const std::string& text, const std::string& fileName) {
    const Reader r(fileName);
    const Json document = r.Parse(text);
    if (!document.is_object()) r.Fail("/", "expected an object of integer settings");
    std::map<std::string, std::int32_t> settings;
    for (const auto& item : document.items()) {
        settings[item.key()] = r.Int32(document, item.key().c_str(), "", 0);
        try {
            Utf8ToWide(item.key());
        } catch (const std::invalid_argument&) {
            r.Fail("/" + item.key(), "ill-formed UTF-8 in the key");
        }
    }
    return settings;
}

std::string FormatMethod(const host::CalibTable& table, std::int32_t result) {
    OrderedJson document;
    document["result"] = result;
    OrderedJson channels = OrderedJson::array();
    for (const host::CalibChannel& channel : table.channels) {
        OrderedJson components = OrderedJson::array();
        for (const host::CalibComponent& component : channel.components) {
            OrderedJson levels = OrderedJson::array();
            for (const host::CalibLevel& level : component.levels) {
                OrderedJson l;
                l["used"] = level.used != 0;
                l["runId"] = level.runId;
                l["time"] = Num(level.time);
                l["height"] = Num(level.height);
                l["area"] = Num(level.area);
                l["amount"] = Num(level.amount);
                l["hostValue"] = Num(level.hostValue);
                l["assayPath"] = WideToUtf8(level.assayPath.GetString());
                levels.push_back(std::move(l));
            }
            OrderedJson c;
            c["name"] = WideToUtf8(component.name.GetString());
            c["model"] = component.model;
            c["k0"] = Num(component.k0);
            c["k1"] = Num(component.k1);
            c["k2"] = Num(component.k2);
            c["k3"] = Num(component.k3);
            c["extra"] = Num(component.extra);
            c["levels"] = std::move(levels);
            components.push_back(std::move(c));
        }
        OrderedJson ch;
        ch["id"] = channel.id;
        ch["components"] = std::move(components);
        channels.push_back(std::move(ch));
    }
    document["channels"] = std::move(channels);
    return Dump(document);
}

std::string FormatAssay(const host::AssayResult& assay, std::int32_t result) {
    OrderedJson document;
    document["result"] = result;
    OrderedJson channels = OrderedJson::array();
    for (const host::AssayChannel& channel : assay.channels) {
        OrderedJson peaks = OrderedJson::array();
        for (const host::AssayPeak& peak : channel.peaks) {
            OrderedJson p;
            p["name"] = WideToUtf8(peak.name.c_str(), peak.name.size());
            p["valueA"] = Num(peak.valueA);
            p["area"] = Num(peak.area);
            p["valueB"] = Num(peak.valueB);
            p["amount"] = Num(peak.amount);
            peaks.push_back(std::move(p));
        }
        OrderedJson ch;
        ch["peaks"] = std::move(peaks);
        channels.push_back(std::move(ch));
    }
    document["channels"] = std::move(channels);
    return Dump(document);
}

OrderedJson JsonNumber(double value) { return Num(value); }

}  // namespace calibhost
