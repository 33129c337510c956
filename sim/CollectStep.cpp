/*
 * Reports a single mine, found once by start, and the effect of a tap on it. What was drawn or
 * said is not asked of the page but read from the journal: a mark is taken, something runs, and
 * the lines since the mark are searched for calls by name. If start finds no container, the later
 * frames stay silent. Otherwise afterFrame reports the sprites drawn in a frame, or at the chosen
 * frame hands over to tap.
 */
#include "sim/CollectStep.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

// In the order of the resource index, which also indexes the amounts in the host's state.
constexpr const char* kResourceNames[] = {"titan", "energy", "antimatter"};

const char* resourceName(int rt) { return rt >= 0 && rt < 3 ? kResourceNames[rt] : "nothing"; }

// The first quoted argument of the journal lines of a call since a mark: the pictures or texts drawn.
std::vector<std::string> firstArguments(const Journal& j, std::size_t mark, std::string_view call) {
    std::vector<std::string> out;
    // The opening quote is part of the prefix, so a call with a longer name or an unquoted first
    // argument does not match. From tools_createSprite("a.png", 5) this yields a.png.
    const std::string prefix = std::string(call) + "(\"";
    for (const auto& line : j.since(mark)) {
        if (!std::string_view(line).starts_with(prefix)) continue;
        const auto end = line.find('"', prefix.size());
        out.push_back(line.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size()));
    }
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}

} // namespace

CollectStep::CollectStep(SimHost& host, std::ostream& out, std::string type, int frame)
    : h_(host), out_(out), type_(std::move(type)), frame_(frame) {}

std::string CollectStep::holding() const {
    if (!record_) return "";
    return numberToString(record_->getCollected()) + " of " + numberToString(record_->getCapacity()) + " " +
           resourceName(record_->resourceType);
}

void CollectStep::start() {
    for (const auto& c : h_.scene.created)
        if (c.made && c.record->typeName == type_) {
            // The first object of the type that was really made is the one tapped, even if the
            // base has several.
            record_ = c.record;
            break;
        }
    // The record holds the amounts and the container takes the tap; the uid joins the two.
    if (record_)
        for (const auto& c : h_.world.containers())
            if (auto obj = c->getScriptObj(); obj && obj->getUID() == record_->uid) container_ = c;
    if (!container_) {
        out_ << "collect: no " << type_ << " on the base to tap\n";
        return;
    }
    out_ << "collect: " << type_ << " at " << record_->cell.toString() << " holds " << holding() << "; tapped at frame "
         << frame_ << "\n";
}

void CollectStep::afterFrame(int frame, double now, std::size_t frameMark) {
    if (!container_) return;
    // The frame of the tap gives the tap's report alone, without the usual line about what was
    // drawn.
    if (frame == frame_) {
        tap(frame, now);
        return;
    }
    const auto drawn = firstArguments(h_.journal, frameMark, "tools_createSprite");
    if (drawn.empty()) return;
    // a base loaded again (the page came back) has records of its own: the mine's is the one that fills now
    if (!h_.gameState.record(record_->uid))
        for (const auto& r : h_.gameState.records())
            if (r->typeName == type_) {
                record_ = r;
                break;
            }
    out_ << "frame " << frame << " (" << numberToString(now) << " s): drawn " << joined(drawn) << "; " << type_
         << " holds " << holding() << "\n";
}

void CollectStep::tap(int frame, double now) {
    const int rt = record_->resourceType;
    const bool resource = rt >= 0 && rt < 3;
    // Copied before the tap, to tell afterwards whether anything moved. An index outside the three
    // resources is not used to read the amounts, here or below.
    const long long before = resource ? h_.state.resources[rt] : 0;
    out_ << "frame " << frame << " (" << numberToString(now) << " s): the player taps " << type_ << ", which holds "
         << holding() << "\n";
    // Taken right before the tap, so that the searches below see what the tap caused and not what
    // the frame drew earlier.
    const std::size_t mark = h_.journal.mark();
    h_.world.tap(container_);
    // lifted by the tap, it is set down where it stood
    h_.world.tap(nullptr);

    const auto texts = firstArguments(h_.journal, mark, "tools_createTextSprite");
    if (!texts.empty()) out_ << "  rising over it: " << joined(texts) << "\n";
    if (resource && h_.state.resources[rt] != before)
        out_ << "  " << resourceName(rt) << " " << before << " -> " << h_.state.resources[rt] << " of "
             << numberToString(h_.gameState.resourceCapacity(rt)) << "; it now holds " << holding() << "\n";
    else
        out_ << "  nothing moved\n";
    // The count is also the condition: with no storage redrawn there is no line.
    if (const std::size_t storages = h_.journal.count("log: storage:onRefreshResources()", mark))
        out_ << "  storages redrawn: " << storages << "\n";
    // each picture once: the page redraws the storages again as it counts the take
    std::vector<std::string> drawn;
    // Searching the list already built drops repeats and keeps the order of first drawing: a, b, a
    // gives a, b.
    for (auto& picture : firstArguments(h_.journal, mark, "tools_createSprite"))
        if (!std::string_view(picture).starts_with("ground_") && std::find(drawn.begin(), drawn.end(), picture) == drawn.end())
            drawn.push_back(std::move(picture)); // not the move grid
    if (!drawn.empty()) out_ << "  drawn: " << joined(drawn) << "\n";
    // the page's bar reads its texts too; a toast's key names its kind
    for (const auto& key : firstArguments(h_.journal, mark, "localization_getString"))
        if (std::string_view(key).starts_with("NOTIFICATION_")) out_ << "  toast: " << key << "\n";
}

} // namespace sim
