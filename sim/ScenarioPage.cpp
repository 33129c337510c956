/*
 * Turns the page the simulated host shows into short texts for a scenario's report. Elements are
 * looked up by their path below the page's root, and a missing page or element reads as null or
 * empty text. overlay() and built() describe the page as it stands, while changes() compares it
 * with the values kept in shown_ since the call before, so calling it moves that memory on.
 */
#include "sim/ScenarioPage.h"

#include <string_view>

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"

namespace sim {

namespace {

constexpr std::string_view kTipLookup = "localization_getString(\"LOADING_TIP_";

struct Watch {
    const char* label;
    const char* path; // below the page's root
};
constexpr Watch kTexts[] = {
    {"titan", "Screen.TitanButton.Bar.ProgressText"},
    {"energy", "Screen.EnergyButton.Bar.ProgressText"},
    {"crystals", "Screen.CrystalsButton.Bar.ProgressText"},
    {"experience", "Screen.ProfileButton.Bar.ProgressText"},
    {"trophies", "Screen.TrophiesButton.ValueText"},
    {"drones", "Screen.TopButtonsGroup.DronePodButton.ValueText"},
    {"shield", "Screen.TopButtonsGroup.ShieldButton.ValueText"},
};

SimElementPtr pageRoot(const SimHost& h) {
    const auto& page = h.pages.page();
    return page ? asSim(page->root) : nullptr;
}

SimElementPtr at(const SimHost& h, const std::string& path) {
    auto root = pageRoot(h);
    return root && root->valid ? asSim(root->getChildByPath(path)) : nullptr;
}

std::string names(const SimElementPtr& layer) {
    std::string out;
    if (!layer) return out;
    for (const auto& c : layer->children) out += (out.empty() ? "" : ", ") + c->name;
    return out;
}

} // namespace

std::string ScenarioPage::overlay() const {
    auto text = at(h_, "Screen.LoadingContainer.BarBg.ProgressBanner.ProgressText");
    if (!text || !text->textPart) return "";
    std::string tip = "?";
    const auto& lines = h_.journal.lines();
    // Searches from the newest line back, so the latest tip lookup wins; with none among the lines
    // the tip stays "?".
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (std::string_view(*it).starts_with(kTipLookup)) {
            tip = it->substr(std::string_view("localization_getString(\"").size());
            // Cuts the key at its closing quote: localization_getString("LOADING_TIP_3") gives
            // LOADING_TIP_3.
            tip = tip.substr(0, tip.find('"'));
            break;
        }
    return "tip " + tip + ", " + text->textPart->text;
}

std::string ScenarioPage::built() const {
    return "Screen holds " + names(at(h_, "Screen")) + "; World holds " + names(at(h_, "World"));
}

std::string ScenarioPage::changes() {
    std::string out;
    // An unseen label starts empty, so its first non-empty value is reported. A value that turns
    // empty is remembered but not printed, so the same text coming back is reported again.
    auto note = [&](const std::string& label, const std::string& value) {
        auto& last = shown_[label];
        if (value == last) return;
        last = value;
        if (!value.empty()) out += (out.empty() ? "" : "; ") + label + " " + value;
    };
    const bool overlay = at(h_, "Screen.LoadingContainer") != nullptr;
    // Reported only on the step from shown to gone; a first call just records the state.
    if (shown_.count("loading overlay") && !overlay && shown_["loading overlay"] == "shown")
        out += "loading overlay gone";
    shown_["loading overlay"] = overlay ? "shown" : "gone";
    for (const auto& w : kTexts) {
        auto e = at(h_, w.path);
        note(w.label, e && e->textPart ? e->textPart->text : "");
    }
    if (auto screen = at(h_, "Screen"))
        note("screen layer", "at " + screen->position.toString() + " size " + screen->size.toString());
    return out;
}

} // namespace sim
