#pragma once
// The strict reading of a scenario's JSON: every value checked against its kind and range before it is
// taken, and a fault named by its field in one line (a ScenarioError).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Vec2.h"

using namespace starbase;

namespace scenario {

// The largest figure a scenario gives (a count, an amount, a size in bytes).
inline constexpr int kMaxFigure = 1'000'000'000;

struct Reader {
    std::string source; // escaped

    [[noreturn]] void fail(const std::string& field, const std::string& what) const;
    [[noreturn]] void outOfRange(const std::string& field, long long lo, long long hi) const;
    // The value at the key, or none.
    const nlohmann::json* opt(const nlohmann::json& obj, const char* key) const;
    // The whole value is checked against the range before anything narrows or casts it.
    long long integer(const nlohmann::json& v, const std::string& field, long long lo, long long hi) const;
    int smallInteger(const nlohmann::json& v, const std::string& field, int lo, int hi) const;
    double number(const nlohmann::json& v, const std::string& field) const;
    std::string text(const nlohmann::json& v, const std::string& field) const;
    // A text that names a file: a NUL would cut it short where the system opens it.
    std::string fileName(const nlohmann::json& v, const std::string& field) const;
    bool flag(const nlohmann::json& v, const std::string& field) const;
    const nlohmann::json& object(const nlohmann::json& v, const std::string& field) const;
    const nlohmann::json& array(const nlohmann::json& v, const std::string& field) const;
    // Refuses a key of the object that is none of the keys given, naming it and them: "is not a <what>
    // field (a, b, c)". A typo is never passed over as a field left out.
    void only(const nlohmann::json& obj, const std::string& field, const std::string& what,
              const std::vector<const char*>& keys) const;
    // A cell of the map.
    Vec2 cell(const nlohmann::json& v, const std::string& field, int width, int height) const;
};

} // namespace scenario
