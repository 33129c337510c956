// The scene's script timers, set once the base has loaded; each firing is a line.

#include <vector>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace scenario {

namespace {

// Reads a list of timers from the scene, filling in names and delays left out, and on start
// creates a script timer for each entry in list order, with a line saying it was set. Each timer
// gets its own report callback, which writes a line at every firing and keeps its own count of
// them.
constexpr std::size_t kMaxTimers = 1'000;
constexpr double kMostDelay = 1e9; // seconds

class Timers final : public StepOf<Timers> {
public:
    explicit Timers(const Field& f) {
        f.r.array(f.value, f.path);
        if (f.value.size() > kMaxTimers) f.r.fail(f.path, "holds more than " + std::to_string(kMaxTimers) + " timers");
        for (std::size_t i = 0; i < f.value.size(); ++i) {
            const std::string field = f.path + "[" + std::to_string(i) + "]";
            const auto& o = f.r.object(f.value[i], field);
            f.r.only(o, field, "a timer", {"name", "delay", "looped"});
            Timer t;
            // An entry without a name is called by its place counted from 1, so the one at index 0
            // becomes "timer 1".
            if (auto* n = f.r.opt(o, "name")) t.name = f.r.text(*n, field + ".name");
            else t.name = "timer " + std::to_string(i + 1);
            // Left out, the delay stays at 1 second and passes the range check below, which
            // refuses 0, negatives and NaN.
            if (auto* d = f.r.opt(o, "delay")) t.delay = f.r.number(*d, field + ".delay");
            // a timer of no delay never fires
            if (!(t.delay > 0 && t.delay <= kMostDelay)) f.r.fail(field + ".delay", "must lie above 0 and at most 1000000000");
            if (auto* l = f.r.opt(o, "looped")) t.looped = f.r.flag(*l, field + ".looped");
            timers_.push_back(t);
        }
    }

    void numbers(std::vector<std::pair<std::string, double>>& out) const override {
        // Paths count from 0, unlike the default names: the first delay is /timers/0/delay, listed
        // even when it is the default.
        for (std::size_t i = 0; i < timers_.size(); ++i) out.emplace_back("/timers/" + std::to_string(i) + "/delay", timers_[i].delay);
    }

    void start(Run& run) override {
        for (const auto& t : timers_) {
            // the report reads the run's clock: a timer may outlive its scene until the next load drops its world
            auto report = [&run, name = t.name, fired = 0]() mutable {
                // The name and count are held by the callback, so it needs nothing from this step
                // when it fires. The count is tested before it is raised: 0 gives " fired", 1 and
                // up " fired again".
                run.out << run.when() << "timer " << name << (fired++ ? " fired again" : " fired") << "\n";
            };
            run.host.guard("createScriptTimer", [&] { exports::createScriptTimer(t.delay, t.looped, report); });
            run.out << "timer " << t.name << " set for " << numberToString(t.delay) << " s" << (t.looped ? ", repeating" : "")
                    << "\n";
        }
    }

private:
    struct Timer {
        std::string name;
        double delay = 1;
        bool looped = false;
    };
    std::vector<Timer> timers_;
};

} // namespace

namespace steps {
// In the expected lines frame 4 is at 1 s, a quarter second per frame, so 8 frames hold two
// firings of a 1 s timer.
extern const StepKind timers{
    .name = "timers",
    .place = StepKind::field,
    .read = make<Timers>,
    .sample = R"({"timers": [{"name": "heartbeat", "delay": 1.0, "looped": true}], "frames": 8})",
    .reports = "timer heartbeat set for 1 s, repeating\n"
                "frame 4 (1 s): timer heartbeat fired\nframe 8 (2 s): timer heartbeat fired again\n",
};
} // namespace steps

} // namespace scenario
