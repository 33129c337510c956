/*
 * Records calls, logs and errors as lines of text that can be counted, searched and read back from
 * a mark. Calls, logs and errors meet in one list in the order they came, while logs and errors
 * also have lists of their own. Old lines are trimmed away, and their number is kept in dropped_.
 */
#include "sim/Journal.h"

#include "host/Vec2.h"

using namespace starbase;

namespace sim {

namespace {
// Drops the oldest entries once there are twice the limit, so that keeping costs little per entry.
std::size_t trim(std::vector<std::string>& entries, std::size_t limit) {
    // With a limit of 100 nothing happens up to 199 entries; at 200 the oldest 100 go and 100 is
    // returned. A limit of 0 keeps everything.
    if (limit == 0 || entries.size() < 2 * limit) return 0;
    const std::size_t excess = entries.size() - limit;
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(excess));
    return excess;
}
} // namespace

JArg JArg::raw(std::string_view s) {
    JArg a(Kind::raw);
    a.text_ = s;
    return a;
}

void JArg::appendTo(std::string& line) const {
    switch (kind_) {
    case Kind::quoted:
        line += '"';
        line += text_;
        line += '"';
        break;
    case Kind::raw: line += text_; break;
    // A boolean has no field of its own; it is held in the integer.
    case Kind::boolean: line += integer_ ? "true" : "false"; break;
    case Kind::integer: line += std::to_string(integer_); break;
    case Kind::natural: line += std::to_string(natural_); break;
    case Kind::real: line += numberToString(real_); break;
    case Kind::vector: line += vector_.toString(); break;
    }
}

std::string Journal::callLine(std::string_view name, std::initializer_list<JArg> args) {
    std::string text(name);
    text += '(';
    bool first = true;
    for (const auto& a : args) {
        if (!first) text += ", ";
        a.appendTo(text);
        first = false;
    }
    text += ')';
    return text;
}

void Journal::call(std::string_view name, std::initializer_list<JArg> args) {
    // The line is built only while recording, so a journal that is off spends nothing on
    // formatting.
    if (recording_) keep(callLine(name, args));
}

void Journal::keepLine(std::string text) {
    if (recording_) keep(std::move(text));
}

void Journal::keep(std::string text) {
    lines_.push_back(std::move(text));
    dropped_ += trim(lines_, limit_);
}

void Journal::log(std::string_view line) {
    if (!recording_) return;
    logs_.emplace_back(line);
    // The number trimmed is not added to dropped_, which counts the main list alone.
    trim(logs_, limit_);
    std::string kept = "log: ";
    kept += line;
    keep(std::move(kept));
}

void Journal::error(const std::string& what) {
    // Kept even when recording is off, and not trimmed.
    errors_.push_back(what);
    if (recording_) keep("error: " + what);
}

std::size_t Journal::count(std::string_view prefix, std::size_t fromMark) const {
    std::size_t n = 0;
    for (std::size_t i = indexOf(fromMark); i < lines_.size(); ++i)
        if (std::string_view(lines_[i]).starts_with(prefix)) ++n;
    return n;
}

bool Journal::containsLog(std::string_view line) const {
    for (const auto& l : logs_)
        if (l == line) return true;
    return false;
}

// Other lines may lie between the matches, and one line satisfies at most one prefix. Asked for a
// then b, the lines a, x, b pass and b, a do not; an empty list passes.
bool Journal::inOrder(std::initializer_list<std::string_view> prefixes) const {
    auto want = prefixes.begin();
    for (const auto& l : lines_) {
        if (want == prefixes.end()) break;
        if (std::string_view(l).starts_with(*want)) ++want;
    }
    return want == prefixes.end();
}

std::vector<std::string> Journal::since(std::size_t m) const {
    const std::size_t from = indexOf(m);
    if (from >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

void Journal::clear() {
    lines_.clear();
    logs_.clear();
    errors_.clear();
    dropped_ = 0;
}

std::string Journal::dump() const {
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}

} // namespace sim
