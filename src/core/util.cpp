/*
 * Draws from the game's random generator, does angle and threshold arithmetic, and holds the value
 * table with its dump and the formatter. Nested tables are expanded by tablePrint alone; a scalar
 * in a dump, and an argument that does not fit its directive, go through plainText. Both public
 * format overloads hand their arguments to formatArgs, which checks an argument's type before
 * snprintf sees it.
 */
#include "core/util.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "core/Game.h"
#include "core/log.h"
#include "host/Device.h"

namespace starbase {

std::mt19937& gameRandom() { return game().random(); }

// Each call advances the game generator by two draws, x before y. With w = 10, a first draw of
// 0.25 gives x = -2.5.
Vec2 getRandomOffsetVec2(double w, double h) {
    std::uniform_real_distribution<double> r(0.0, 1.0);
    auto& rng = game().random();
    const double r1 = r(rng);
    const double r2 = r(rng);
    return {r1 * w - w / 2, r2 * h - h / 2};
}

namespace util {

double getDistance(Vec2 a, Vec2 b) { return (a - b).length(); }

double getAngle(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::atan2(d.y, d.x);
}

double _getAngle(Vec2 a, Vec2 b) { return getAngle(b, a); }

double getAngleDegrees(Vec2 v) { return radToDeg(std::atan2(v.y, v.x)); }

double radToDeg(double r) { return r * 180.0 / std::numbers::pi; }

// Wraps x into the range from lo up to, but not including, hi. For 0 to 360, -30 leaves a
// remainder of -30, which gains the span and becomes 330; 370 becomes 10.
double clampCycled(double x, double lo, double hi) {
    if (lo <= x && x < hi) return x;
    const double span = hi - lo;
    if (span == 0) return lo;
    // modulo with the sign of the divisor
    double m = std::fmod(x - lo, span);
    if (m != 0 && ((m < 0) != (span < 0))) m += span;
    const double cycled = lo + m;
    // A tiny negative remainder plus the span rounds to the span itself: the value just below the
    // bound is meant, never the bound (a facing there would have no sector, a frame no picture).
    if (span > 0 && cycled >= hi) return std::nextafter(hi, lo);
    // The same guard for a descending range, where hi lies below lo: the nearest value above hi is
    // returned.
    if (span < 0 && cycled <= hi) return std::nextafter(hi, lo);
    return cycled;
}

double clampCycled(double x, double hi) { return clampCycled(x, 0, hi); }

// The start is excluded and the end included, so steps that adjoin report a threshold once: from
// 10 with length 5, 15 counts and 10 belongs to the step before.
bool tresholdReached(double start, double length, double x) { return start < x && x <= start + length; }
bool reachedTreshold(double x, double start, double length) { return tresholdReached(start, length, x); }
bool reachedTresholdBefore(double x, double end, double length) { return end - length < x && x <= end; }

// Adding a half before floor sends negative halves up as well: -2.5 becomes -2, not -3.
double round(double x, int digits) {
    const double k = std::pow(10.0, digits);
    return std::floor(x * k + 0.5) / k;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: the unsigned subtraction would wrap for a shorter text, and
    // substr would throw.
    return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string toUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// --- Value and Table -----------------------------------------------------------------------

const std::string& Value::asString() const {
    // Static, because the accessor returns a reference that must outlive the call when the value
    // is no string.
    static const std::string kEmpty;
    return isString() ? std::get<std::string>(v_) : kEmpty;
}

const TablePtr& Value::asTable() const {
    static const TablePtr kNone;
    return isTable() ? std::get<TablePtr>(v_) : kNone;
}

// Keys match by type as well as content, so 1 and "1" are two entries. Overwriting keeps the
// entry's place, and setting nil stores nil instead of removing the entry.
void Table::set(const Value& key, const Value& value) {
    for (auto& e : entries) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    entries.emplace_back(key, value);
}

Value Table::get(const Value& key) const {
    for (const auto& e : entries)
        if (e.first == key) return e.second;
    return {};
}

// The key counts every entry, not only the numbered ones: with one text key present, the first
// push goes under 2.
void Table::push(const Value& value) { set(Value(static_cast<double>(entries.size() + 1)), value); }

bool emptyOrContainsOnlyEmptyTables(const Table& t) {
    for (const auto& [k, v] : t.entries) {
        if (!v.isTable() || !v.asTable() || !emptyOrContainsOnlyEmptyTables(*v.asTable())) return false;
    }
    return true;
}

// A table yields just its type word, so this never recurses.
static std::string plainText(const Value& v) {
    if (v.isNil()) return "nil";
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isNumber()) return numberToString(v.asNumber());
    if (v.isString()) return v.asString();
    return "table";
}

std::string toString(const Value& v) {
    if (v.isTable()) return tablePrint(v);
    return plainText(v);
}

std::string tablePrint(const Value& t, int indent) {
    std::set<const Table*> seen;
    return tablePrint(t, indent, seen);
}

// The seen set is shared by the whole dump: a table met again prints as "table", which ends
// cycles. The root is not entered at the start, so one that holds itself is expanded once more
// before that.
std::string tablePrint(const Value& t, int indent, std::set<const Table*>& seen) {
    if (!t.isTable() || !t.asTable()) return plainText(t) + "\n";
    std::string out;
    const std::string pad(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    for (const auto& [key, value] : t.asTable()->entries) {
        out += pad;
        const Table* child = value.isTable() ? value.asTable().get() : nullptr;
        if (child && !seen.count(child)) {
            seen.insert(child);
            out += "[\"" + plainText(key) + "\"] = {\n";
            out += tablePrint(value, indent + 2, seen);
            out += pad + "}\n";
        } else if (key.isNumber()) {
            // Entries under number keys print their value alone, without the key.
            out += "\"" + plainText(value) + "\"\n";
        } else {
            out += plainText(key) + " = \"" + plainText(value) + "\"\n";
        }
    }
    return out;
}

// --- format ---------------------------------------------------------------------------------

namespace {
// The arguments as given, read in place: formatting copies neither the list nor an argument.
std::string formatArgs(std::string_view fmt, const Value* args, std::size_t count) {
    static const Value kMissing;
    std::string out;
    // a long text gets its room at once; a short one may fit the string's own
    if (fmt.size() > 15) out.reserve(fmt.size() + 16);
    // Moves on only after a conversion that is handled, so "%%" and unknown letters use up no
    // argument.
    std::size_t next = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width][.precision]conversion, rebuilt from the characters we accept only
        std::string directive = "%";
        // Digits are capped to bound the directive. One digit too many is then taken for the
        // conversion letter, and the default case copies the directive as text.
        std::size_t j = i + 1;
        while (j < fmt.size() && std::string_view("-+ #0").find(fmt[j]) != std::string_view::npos) directive += fmt[j++];
        while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j])) && directive.size() < 8) directive += fmt[j++];
        if (j < fmt.size() && fmt[j] == '.') {
            directive += fmt[j++];
            while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j])) && directive.size() < 12)
                directive += fmt[j++];
        }
        while (j < fmt.size() && std::string_view("lhzjt").find(fmt[j]) != std::string_view::npos) ++j;
        // A directive cut off by the end of the text is copied as it stands: "50%" stays "50%".
        if (j >= fmt.size()) {
            out.append(fmt.substr(i));
            break;
        }
        const char conv = fmt[j];
        const Value& arg = next < count ? args[next] : kMissing;
        char buf[128];
        switch (conv) {
        case 'd':
        case 'i':
            // An argument of the wrong type prints as plain text, without width or flags, and
            // still counts as used.
            if (!arg.isNumber()) {
                out += plainText(arg);
            } else if (directive.size() == 1) {
                // a bare %d, the most common by far (picture and frame names), needs no printf
                const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(arg.asNumber())).ptr;
                out.append(buf, end);
            } else {
                // Length letters in the format were skipped, because the argument is always passed
                // as long long and needs exactly "ll". Output beyond 127 characters is cut.
                std::snprintf(buf, sizeof buf, (directive + "lld").c_str(), static_cast<long long>(arg.asNumber()));
                out += buf;
            }
            ++next;
            break;
        case 'u':
        case 'x':
        case 'X':
            if (!arg.isNumber()) {
                out += plainText(arg);
            } else {
                // The cast goes through the signed type first, since converting a negative double
                // straight to unsigned is undefined; -1 under %x gives sixteen f's.
                std::snprintf(buf, sizeof buf, (directive + "ll" + conv).c_str(),
                              static_cast<unsigned long long>(static_cast<long long>(arg.asNumber())));
                out += buf;
            }
            ++next;
            break;
        case 'f':
        case 'g':
        case 'e':
            if (!arg.isNumber()) {
                out += plainText(arg);
            } else {
                std::snprintf(buf, sizeof buf, (directive + conv).c_str(), arg.asNumber());
                out += buf;
            }
            ++next;
            break;
        case 'c':
            out += arg.isNumber() ? std::string(1, static_cast<char>(arg.asNumber())) : plainText(arg);
            ++next;
            break;
        case 's':
            // Text is appended straight from the argument, sparing plainText's copy. Width and
            // precision do not apply: "%5s" with "ab" gives "ab".
            if (arg.isString()) out += arg.asString();
            else out += plainText(arg);
            ++next;
            break;
        default:
            // An unknown conversion is copied as written: "%q %d" with 7 gives "%q 7".
            out.append(fmt.substr(i, j - i + 1));
            break;
        }
        // The loop's own increment then steps past the conversion letter.
        i = j;
    }
    return out;
}
} // namespace

std::string format(std::string_view fmt, std::initializer_list<Value> args) {
    return formatArgs(fmt, args.begin(), args.size());
}

std::string format(std::string_view fmt, const std::vector<Value>& args) {
    return formatArgs(fmt, args.data(), args.size());
}

// Callers must be ready for both outcomes: outside a debug test this returns, and the code after
// the call runs on.
void debug_error(const std::string& message) {
    if (game().host.device->isDebugTest()) throw ScriptError(message);
    print("DEBUG ERROR: " + message);
}

} // namespace util

} // namespace starbase
