// starbase: runs a scenario headless through the simulated host and prints what happened.

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include <CLI/CLI.hpp>

#include "scenario/Scenario.h"

namespace {

// Takes the scenario from the file named on the command line or from the built-in default, and
// runs it with a report stream that writes straight to standard output. The stream's buffer object
// keeps the first write error, which main prints when the run or the final flush ends in a
// ReportError. Error messages go to standard error, apart from the report; otherwise the status
// runScenario returns becomes the program's.
constexpr const char* kExitStatuses = "Exit status:\n"
                                      "  0  the run went as asked\n"
                                      "  1  the run ended, but the logic misused the host (its 'host error' lines)\n"
                                      "  2  bad input (arguments, scenario, saved scene), a file that cannot be\n"
                                      "     read or written, or a report that cannot be written";

// The report goes out as it comes, so that a long run holds no more of it than a buffer; a write that
// fails is kept, and the run stops at the next frame.
class ReportOut : public std::streambuf {
public:
    ReportOut() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ReportOut(const ReportOut&) = delete;
    ReportOut& operator=(const ReportOut&) = delete;
    ~ReportOut() override { drain(); }

    // Why the last write failed: "" while none did.
    const std::string& failure() const { return failure_; }

protected:
    // Called when the buffer is full: the drain resets it, which makes room for ch. An eof
    // argument asks for the drain alone, and not_eof turns it into a value that does not read as
    // failure.
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    // Goes on after a partial write: of 65,536 bytes, a write that takes 4,096 leaves 61,440 for
    // the next turn. Zero bytes written counts as failure, or the loop could spin. After a failure
    // pending bytes are dropped, since the buffer is reset all the same.
    bool drain() {
        const char* at = pbase();
        while (failure_.empty() && at < pptr()) {
            const ssize_t n = ::write(STDOUT_FILENO, at, static_cast<std::size_t>(pptr() - at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) failure_ = n < 0 ? std::strerror(errno) : "nothing written";
            else at += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return failure_.empty();
    }

    std::array<char, 1 << 16> buffer_{};
    std::string failure_;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"starbase: the game logic of a space-strategy game, run headless on a simulated host"};
    app.footer(kExitStatuses);
    app.set_version_flag("--version", std::string("starbase ") + STARBASE_VERSION);
    std::string path;
    scenario::RunOptions options;
    app.add_option("scenario", path, "scenario file (JSON); the built-in default scenario when omitted");
    app.add_flag("--journal", options.journal, "print the host-call journal as well");
    auto* saveScene = app.add_option("--save-scene", options.saveScene, "save the scene at the end of the run to this property-list file");
    try {
        app.parse(argc, argv);
        // The count tells an empty name from an omitted option; ValidationError is a ParseError,
        // so this ends in status 2.
        if (saveScene->count() && options.saveScene.empty()) throw CLI::ValidationError("--save-scene", "names no file");
    } catch (const CLI::CallForHelp& e) {
        // Help and version are ParseErrors too, so their handlers must stand before the general
        // one.
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "starbase: " << e.what() << "\n";
        return 2;
    }

    // Declared outside the try because the handlers still need its failure text.
    ReportOut reportOut;
    std::ostream report(&reportOut);
    try {
        const scenario::Scenario scenario = path.empty()
                                                ? scenario::Scenario::parse(scenario::Scenario::defaultJson(), "default scenario")
                                                : scenario::Scenario::load(path);
        const int status = scenario::runScenario(scenario, report, options);
        // The report's tail may still be in the buffer, so a failed flush overrides the run's
        // status.
        if (!report.flush()) throw scenario::ReportError("");
        return status;
    } catch (const scenario::ReportError&) {
        std::cerr << "starbase: the report cannot be written: " << reportOut.failure() << "\n";
        return 2;
    } catch (const std::exception& e) { // a ScenarioError among them
        report.flush(); // what the run reported before it stopped
        std::cerr << "starbase: " << e.what() << "\n";
        return 2;
    }
}
