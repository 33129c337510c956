#include "sim/Journal.h"

#include "host/Vec2.h"

namespace sim {

JArg::JArg(const char* s) : text("\"" + std::string(s) + "\"") {}
JArg::JArg(const std::string& s) : text("\"" + s + "\"") {}
JArg::JArg(std::string_view s) : text("\"" + std::string(s) + "\"") {}
JArg::JArg(bool b) : text(b ? "true" : "false") {}
JArg::JArg(int n) : text(std::to_string(n)) {}
JArg::JArg(long n) : text(std::to_string(n)) {}
JArg::JArg(long long n) : text(std::to_string(n)) {}
JArg::JArg(unsigned n) : text(std::to_string(n)) {}
JArg::JArg(unsigned long n) : text(std::to_string(n)) {}
JArg::JArg(unsigned long long n) : text(std::to_string(n)) {}
JArg::JArg(double d) : text(numberToString(d)) {}
JArg::JArg(Vec2 v) : text(v.toString()) {}

JArg JArg::raw(std::string s) {
    JArg a;
    a.text = std::move(s);
    return a;
}

std::string Journal::callLine(std::string_view name, std::initializer_list<JArg> args) {
    std::string line(name);
    line += '(';
    bool first = true;
    for (const auto& a : args) {
        if (!first) line += ", ";
        line += a.text;
        first = false;
    }
    line += ')';
    return line;
}

void Journal::call(std::string_view name, std::initializer_list<JArg> args) { lines_.push_back(callLine(name, args)); }

void Journal::log(const std::string& line) {
    logs_.push_back(line);
    lines_.push_back("log: " + line);
}

void Journal::error(const std::string& what) {
    errors_.push_back(what);
    lines_.push_back("error: " + what);
}

std::size_t Journal::count(std::string_view prefix, std::size_t fromMark) const {
    std::size_t n = 0;
    for (std::size_t i = fromMark; i < lines_.size(); ++i)
        if (std::string_view(lines_[i]).starts_with(prefix)) ++n;
    return n;
}

bool Journal::containsLog(std::string_view line) const {
    for (const auto& l : logs_)
        if (l == line) return true;
    return false;
}

bool Journal::inOrder(std::initializer_list<std::string_view> prefixes) const {
    auto want = prefixes.begin();
    for (const auto& l : lines_) {
        if (want == prefixes.end()) break;
        if (std::string_view(l).starts_with(*want)) ++want;
    }
    return want == prefixes.end();
}

std::vector<std::string> Journal::since(std::size_t m) const {
    if (m >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(m), lines_.end()};
}

void Journal::clear() {
    lines_.clear();
    logs_.clear();
    errors_.clear();
}

std::string Journal::dump() const {
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}

} // namespace sim
