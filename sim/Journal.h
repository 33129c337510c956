#pragma once
// The host-call journal: one line per host call the logic makes, `name(arg, arg)`, in call order,
// with every log line among them as `log: text`. Tests assert on it; the program prints it.
//
// A host that does not read it (a benchmark) switches it off: it then keeps no lines and formats no
// arguments, and only the misuses of the host still count. A long run bounds it instead: it keeps the
// latest lines, and a mark still names the same place, since marks count every line written.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/Vec2.h"

using namespace starbase;

namespace sim {

// One argument of a journal line: strings quoted, numbers plain, vectors as (x, y). It refers to the
// text it was given, so it lives only as long as the call it is an argument of; it is formatted only
// when the journal keeps the line.
class JArg {
public:
    JArg(const char* s) : kind_(Kind::quoted), text_(s) {}
    JArg(const std::string& s) : kind_(Kind::quoted), text_(s) {}
    JArg(std::string_view s) : kind_(Kind::quoted), text_(s) {}
    JArg(bool b) : kind_(Kind::boolean), integer_(b) {}
    JArg(int n) : kind_(Kind::integer), integer_(n) {}
    JArg(long n) : kind_(Kind::integer), integer_(n) {}
    JArg(long long n) : kind_(Kind::integer), integer_(n) {}
    JArg(unsigned n) : kind_(Kind::natural), natural_(n) {}
    JArg(unsigned long n) : kind_(Kind::natural), natural_(n) {}
    JArg(unsigned long long n) : kind_(Kind::natural), natural_(n) {}
    JArg(double d) : kind_(Kind::real), real_(d) {}
    JArg(Vec2 v) : kind_(Kind::vector), vector_(v) {}
    static JArg raw(std::string_view s); // as given, unquoted

    void appendTo(std::string& line) const;

private:
    enum class Kind : unsigned char { quoted, raw, boolean, integer, natural, real, vector };
    explicit JArg(Kind kind) : kind_(kind) {}
    Kind kind_;
    std::string_view text_;
    long long integer_ = 0;
    unsigned long long natural_ = 0;
    double real_ = 0;
    Vec2 vector_;
};

class Journal {
public:
    void call(std::string_view name, std::initializer_list<JArg> args = {});
    // The line a call makes: `name(arg, arg)`.
    static std::string callLine(std::string_view name, std::initializer_list<JArg> args = {});
    // Such a line, made beforehand by a host that keeps it itself.
    void keepLine(std::string line);
    void log(std::string_view line);
    void error(const std::string& what); // a misuse of the host, as `error: what`

    // Off, it keeps nothing but the errors.
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    // Keeps at least the latest `lines` lines and log lines (at most twice as many); 0 keeps them all.
    void setLimit(std::size_t lines) { limit_ = lines; }

    // The lines kept.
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
    std::size_t mark() const { return dropped_ + lines_.size(); }
    std::vector<std::string> since(std::size_t mark) const;
    void clear();
    std::string dump() const;

private:
    void keep(std::string text);
    // The index in lines_ of a mark; the first kept line for a mark of a line no longer kept.
    std::size_t indexOf(std::size_t mark) const { return mark > dropped_ ? mark - dropped_ : 0; }

    bool recording_ = true;
    std::size_t limit_ = 0;
    std::size_t dropped_ = 0; // lines no longer kept
    std::vector<std::string> lines_;
    std::vector<std::string> logs_;
    std::vector<std::string> errors_;
};

} // namespace sim
