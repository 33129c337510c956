// The collect step: while the frames run it reports what the mines draw as they fill, and at the end of
// its frame the player taps the first object of its type; a mine collects into the storages.

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base_object.h"
#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

constexpr const char* kResourceNames[] = {"titan", "energy", "antimatter"};

const char* resourceName(int rt) { return rt >= 0 && rt < 3 ? kResourceNames[rt] : "nothing"; }

// The first quoted argument of the journal lines of a call since a mark: the pictures or texts drawn.
std::vector<std::string> firstArguments(const Journal& j, std::size_t mark, std::string_view call) {
    std::vector<std::string> out;
    const std::string prefix = std::string(call) + "(\"";
    for (const auto& line : j.since(mark)) {
        if (!std::string_view(line).starts_with(prefix)) continue;
        const auto end = line.find('"', prefix.size());
        out.push_back(line.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size()));
    }
    return out;
}

class Collect final : public StepOf<Collect> {
public:
    // The step names an object of the base and a frame of the run.
    explicit Collect(const Field& f) {
        const Reader& r = f.r;
        const Scenario& s = f.scene;
        r.object(f.value, "collect");
        r.only(f.value, "collect", "a collect", {"type", "frame"});
        auto* type = r.opt(f.value, "type");
        if (!type) r.fail("collect.type", "is missing");
        type_ = r.text(*type, "collect.type");
        if (std::none_of(s.objects.begin(), s.objects.end(), [&](const Scenario::Object& o) { return o.type == type_; }))
            r.fail("collect.type", "names no object of the base: '" + escaped(type_) + "'");
        frame_ = frameOf(r, r.opt(f.value, "frame"), "collect.frame", s);
    }

    // Before the first frame: the object the step taps, and what it holds.
    void start(Run& run) override;
    void afterFrame(Run& run) override;

private:
    void tap(Run& run);
    std::string holding() const;

    std::string type_;
    int frame_ = 1;
    std::shared_ptr<SimRecord> record_;
    std::shared_ptr<SimContainer> container_;
};

std::string Collect::holding() const {
    if (!record_) return "";
    return grouped(record_->getCollected()) + " of " + grouped(record_->getCapacity()) + " " +
           resourceName(record_->resourceType);
}

void Collect::start(Run& run) {
    auto& h = run.host;
    auto& out = run.out;
    for (const auto& c : h.scene.created)
        if (c.made && c.record->typeName == type_) {
            record_ = c.record;
            break;
        }
    if (record_)
        for (const auto& c : h.world.containers())
            if (auto obj = c->getScriptObj(); obj && obj->getUID() == record_->uid) container_ = c;
    if (!container_) {
        out << "collect: no " << type_ << " on the base to tap\n";
        return;
    }
    out << "collect: " << type_ << " at " << record_->cell.toString() << " holds " << holding() << "; tapped at frame "
         << frame_ << "\n";
}

void Collect::afterFrame(Run& run) {
    if (!container_) return;
    if (run.frame == frame_) {
        tap(run);
        return;
    }
    auto& h = run.host;
    const auto drawn = firstArguments(h.journal, run.frameMark, "tools_createSprite");
    if (drawn.empty()) return;
    // a base loaded again (the page came back) has records of its own: the mine's is the one that fills now
    if (!h.gameState.record(record_->uid))
        for (const auto& r : h.gameState.records())
            if (r->typeName == type_) {
                record_ = r;
                break;
            }
    run.out << run.when() << "drawn " << joined(drawn) << "; " << type_ << " holds " << holding() << "\n";
}

void Collect::tap(Run& run) {
    auto& h = run.host;
    auto& out = run.out;
    const int rt = record_->resourceType;
    const bool resource = rt >= 0 && rt < 3;
    const long long before = resource ? h.state.resources[rt] : 0;
    out << run.when() << "the player taps " << type_ << ", which holds " << holding() << "\n";
    const std::size_t mark = h.journal.mark();
    if (!reachedMap(run, h.world.tap(container_))) return;
    // lifted by the tap, it is set down where it stood
    h.world.tap(nullptr);

    const auto texts = firstArguments(h.journal, mark, "tools_createTextSprite");
    if (!texts.empty()) out << "  rising over it: " << joined(texts) << "\n";
    if (resource && h.state.resources[rt] != before)
        out << "  " << resourceName(rt) << " " << grouped(static_cast<double>(before)) << " -> "
             << grouped(static_cast<double>(h.state.resources[rt])) << " of " << grouped(h.gameState.resourceCapacity(rt))
             << "; it now holds " << holding() << "\n";
    else
        out << "  nothing moved\n";
    if (const std::size_t storages = h.journal.count("log: storage:onRefreshResources()", mark))
        out << "  storages redrawn: " << storages << "\n";
    // each picture once: the page redraws the storages again as it counts the take
    std::vector<std::string> drawn;
    for (auto& picture : firstArguments(h.journal, mark, "tools_createSprite"))
        if (!std::string_view(picture).starts_with("ground_") && std::find(drawn.begin(), drawn.end(), picture) == drawn.end())
            drawn.push_back(std::move(picture)); // not the move grid
    if (!drawn.empty()) out << "  drawn: " << joined(drawn) << "\n";
    // the page's bar reads its texts too; a toast's key names its kind
    for (const auto& key : firstArguments(h.journal, mark, "localization_getString"))
        if (std::string_view(key).starts_with("NOTIFICATION_")) out << "  toast: " << key << "\n";
}

} // namespace

namespace steps {
extern const StepKind collect{
    .name = "collect",
    .place = StepKind::field,
    .read = make<Collect>,
    .sample = R"({"objects": [{"type": "titan_storage", "cell": [30, 20], "level": 2},
                  {"type": "titan_mine", "cell": [10, 20], "level": 4, "collected": 400}],
                  "frames": 8, "collect": {"type": "titan_mine", "frame": 8}})",
    .reports = "frame 8 (2 s): the player taps titan_mine, which holds 400 of 2,000 titan\n  rising over it: +400\n"
                "  titan 0 -> 400 of 3,000",
};
} // namespace steps

} // namespace scenario
