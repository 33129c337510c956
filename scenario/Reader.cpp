/*
 * Turns parsed JSON values into checked C++ values and stops at the first bad one with a
 * ScenarioError made of the source, the field and the complaint. Each refusal ends in fail,
 * directly or through outOfRange; neither returns, so the code after a check can rely on it. Whole
 * numbers and cell coordinates pass through integer, which compares the full value with its range
 * before a caller narrows it.
 */
#include "scenario/Reader.h"

#include <cmath>
#include <cstdint>

#include "scenario/Scenario.h"
#include "sim/InputText.h"

using namespace starbase;

namespace scenario {

using nlohmann::json;

void Reader::fail(const std::string& field, const std::string& what) const {
    throw ScenarioError(source + ": field '" + field + "' " + what);
}

void Reader::outOfRange(const std::string& field, long long lo, long long hi) const {
    fail(field, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
}

// The pointer refers into obj and must not outlive it. A key given as JSON null is found, so it
// does not count as left out.
const json* Reader::opt(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

long long Reader::integer(const json& v, const std::string& field, long long lo, long long hi) const {
    long long n = 0;
    // Asked first because is_number_integer also holds for unsigned values, and 2^63 read as
    // signed would turn negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // A negative hi cast to unsigned becomes huge and would let every value through, so it is
        // refused before the cast.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) outOfRange(field, lo, hi);
        n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 and 1e3 pass as 3 and 1000; 2.5 is refused.
        if (d != std::trunc(d)) fail(field, "must be a whole number");
        // -2^63 is the least long long; 2^63 the first double past the greatest
        if (!(d >= -0x1p63 && d < 0x1p63)) outOfRange(field, lo, hi);
        n = static_cast<long long>(d);
    } else {
        fail(field, "must be a whole number");
    }
    if (n < lo || n > hi) outOfRange(field, lo, hi);
    return n;
}

int Reader::smallInteger(const json& v, const std::string& field, int lo, int hi) const {
    return static_cast<int>(integer(v, field, lo, hi));
}

double Reader::number(const json& v, const std::string& field) const {
    if (!v.is_number()) fail(field, "must be a number");
    return v.get<double>();
}

std::string Reader::text(const json& v, const std::string& field) const {
    if (!v.is_string()) fail(field, "must be a text");
    return v.get<std::string>();
}

std::string Reader::fileName(const json& v, const std::string& field) const {
    std::string name = text(v, field);
    if (name.find('\0') != std::string::npos) fail(field, "must not hold a NUL byte");
    return name;
}

bool Reader::flag(const json& v, const std::string& field) const {
    if (!v.is_boolean()) fail(field, "must be true or false");
    return v.get<bool>();
}

const json& Reader::object(const json& v, const std::string& field) const {
    if (!v.is_object()) fail(field, "must be an object");
    return v;
}

const json& Reader::array(const json& v, const std::string& field) const {
    if (!v.is_array()) fail(field, "must be a list");
    return v;
}

void Reader::only(const json& obj, const std::string& field, const std::string& what,
                  const std::vector<const char*>& keys) const {
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (known) continue;
        std::string list;
        for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        // With field "map", what "a map" and keys width and height, the key "widht" gives: field
        // 'map.widht' is not a map field (width, height).
        fail((field.empty() ? "" : field + ".") + sim::escaped(key), "is not " + what + " field (" + list + ")");
    }
}

Vec2 Reader::cell(const json& v, const std::string& field, int width, int height) const {
    if (!v.is_array() || v.size() != 2) fail(field, "must be a cell [x, y]");
    // A width of 44 admits x from 0 to 43.
    return {static_cast<double>(smallInteger(v[0], field + "[0]", 0, width - 1)),
            static_cast<double>(smallInteger(v[1], field + "[1]", 0, height - 1))};
}

} // namespace scenario
