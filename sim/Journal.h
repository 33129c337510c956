#pragma once
// The host-call journal: one line per host call the logic makes, `name(arg, arg)`, in call order,
// with every log line among them as `log: text`. Tests assert on it; the program prints it.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/Vec2.h"

namespace sim {

// One argument of a journal line: strings quoted, numbers plain, vectors as (x, y).
struct JArg {
    std::string text;
    JArg(const char* s);
    JArg(const std::string& s);
    JArg(std::string_view s);
    JArg(bool b);
    JArg(int n);
    JArg(long n);
    JArg(long long n);
    JArg(unsigned n);
    JArg(unsigned long n);
    JArg(unsigned long long n);
    JArg(double d);
    JArg(Vec2 v);
    static JArg raw(std::string s); // as given, unquoted
private:
    JArg() = default;
};

class Journal {
public:
    void call(std::string_view name, std::initializer_list<JArg> args = {});
    // The line a call makes: `name(arg, arg)`.
    static std::string callLine(std::string_view name, std::initializer_list<JArg> args = {});
    void log(const std::string& line);
    void error(const std::string& what); // a misuse of the host, as `error: what`

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& logLines() const { return logs_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Lines that start with the prefix (a call name with or without its arguments), from a mark on.
    std::size_t count(std::string_view prefix, std::size_t fromMark = 0) const;
    bool contains(std::string_view prefix) const { return count(prefix) > 0; }
    bool containsLog(std::string_view line) const;
    // The prefixes stand in the journal in this order (other lines may lie between).
    bool inOrder(std::initializer_list<std::string_view> prefixes) const;
    // Lines since a mark, for tests that look at one step.
    std::size_t mark() const { return lines_.size(); }
    std::vector<std::string> since(std::size_t mark) const;
    void clear();
    std::string dump() const;

private:
    std::vector<std::string> lines_;
    std::vector<std::string> logs_;
    std::vector<std::string> errors_;
};

} // namespace sim
