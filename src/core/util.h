#pragma once
// General helpers: angles, thresholds, rounding, container and text helpers, a small dynamic value
// with a readable dump, and a printf-style formatter that never reads past its arguments.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/Vec2.h"

namespace starbase {

namespace util {

// --- angles and numbers ------------------------------------------------------------------
double getDistance(Vec2 a, Vec2 b);
double getAngle(Vec2 a, Vec2 b);  // direction from b to a, radians
double _getAngle(Vec2 a, Vec2 b); // direction from a to b, radians
double getAngleDegrees(Vec2 v);   // -180..180
double radToDeg(double r);
double clampCycled(double x, double lo, double hi);
double clampCycled(double x, double hi);
bool tresholdReached(double start, double length, double x);
bool reachedTreshold(double x, double start, double length);
bool reachedTresholdBefore(double x, double end, double length);
double round(double x, int digits = 0); // halves go up

// Plain decimal form of a number: integers without a fraction, others with up to 14 digits.
using starbase::numberToString;

// --- text --------------------------------------------------------------------------------
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
// The text with its ASCII letters in upper case (keys are ASCII; other bytes stay as they are).
std::string toUpper(std::string text);

// --- containers --------------------------------------------------------------------------
template <class C, class V>
bool contains(const C& c, const V& v) {
    for (const auto& e : c) {
        if constexpr (requires { e.second; }) {
            if (e.second == v) return true;
        } else {
            if (e == v) return true;
        }
    }
    return false;
}
template <class C>
bool empty(const C& c) { return c.begin() == c.end(); }
template <class C>
std::size_t length(const C& c) {
    std::size_t n = 0;
    for (auto it = c.begin(); it != c.end(); ++it) ++n;
    return n;
}
template <class C>
void clear(C& c) { c.clear(); }

// Closes the gaps of a list whose entries name their objects weakly, in one pass, keeping the order:
// an entry whose object is gone (lock answers none) is dropped, and each object kept is told its new
// place. The registries that let their objects know their entry use it.
template <class Entry, class Lock, class Place>
void closeGaps(std::vector<Entry>& list, Lock lock, Place place) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto object = lock(list[i]);
        if (!object) continue;
        place(*object, kept);
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

template <class T, class Rng>
std::optional<T> randomElement(const std::vector<T>& list, Rng& rng) {
    if (list.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(rng)];
}
template <class T, class Rng>
std::optional<T> popRandomElement(std::vector<T>& list, Rng& rng) {
    if (list.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    const std::size_t i = pick(rng);
    T v = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return v;
}

// --- a small dynamic value -----------------------------------------------------------------
struct Table;
using TablePtr = std::shared_ptr<Table>;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(unsigned long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long long n) : v_(static_cast<double>(n)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(TablePtr t) : v_(std::move(t)) {}

    bool isNil() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isTable() const { return std::holds_alternative<TablePtr>(v_); }

    bool asBool() const { return isBool() ? std::get<bool>(v_) : false; }
    double asNumber() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    const std::string& asString() const;
    const TablePtr& asTable() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, double, std::string, TablePtr> v_;
};

// A table keeps its entries in the order they were first set.
struct Table {
    std::vector<std::pair<Value, Value>> entries;

    static TablePtr make() { return std::make_shared<Table>(); }
    void set(const Value& key, const Value& value);
    Value get(const Value& key) const;
    // Appends under the next whole-number key, 1-based.
    void push(const Value& value);
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
};

// Whether every value is a table that passes the same test (an empty table passes).
bool emptyOrContainsOnlyEmptyTables(const Table& t);

std::string toString(const Value& v);
std::string tablePrint(const Value& t, int indent = 0);
std::string tablePrint(const Value& t, int indent, std::set<const Table*>& seen);

// printf-style formatting of %s %d %i %u %x %X %f %g %c %% (flags, width and precision allowed).
// Arguments are checked against the directives: a missing one prints as "nil".
std::string format(std::string_view fmt, std::initializer_list<Value> args);
std::string format(std::string_view fmt, const std::vector<Value>& args);

// A table with the same keys, each format filled with the values. No flow uses it.
template <class... A>
std::map<std::string, std::string> formatStrings(const std::map<std::string, std::string>& formats, const A&... values) {
    std::map<std::string, std::string> out;
    for (const auto& [k, f] : formats) out[k] = format(f, {Value(values)...});
    return out;
}

// Raises when the host is a debug test, logs with a prefix otherwise.
void debug_error(const std::string& message);

} // namespace util

// The game-generator forms of the random helpers.
std::mt19937& gameRandom();
// A random offset within a w by h box around 0, to scatter effects and aim points.
Vec2 getRandomOffsetVec2(double w, double h);
namespace util {
template <class T>
std::optional<T> randomElement(const std::vector<T>& list) { return randomElement(list, gameRandom()); }
template <class T>
std::optional<T> popRandomElement(std::vector<T>& list) { return popRandomElement(list, gameRandom()); }
} // namespace util

} // namespace starbase
