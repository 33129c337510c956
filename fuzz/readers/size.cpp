// The host's answer to the content size query: whatever number the host gives (8 bytes of a double, or a
// number written out: "1e400", "inf", "nan", "-0"), the download confirmation shows its sizes in one line
// each and leaves the host without an error.

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzReader.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimResources.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace {

constexpr const char* kConfirmation = "scripts/ui/PopupNeedDownload";
constexpr const char* kInfoButton = "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button";
constexpr const char* kChoices[] = {"Body.NeedContentButton.SmallText", "Body.AllContentButton.SmallText"};

double sizeOf(const std::uint8_t* data, std::size_t size) {
    if (size == sizeof(double)) {
        double d = 0;
        std::memcpy(&d, data, sizeof d);
        return d;
    }
    const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    return std::strtod(text.c_str(), nullptr);
}

// The own base with a machine shop whose next level comes in a package the device lacks, once.
bool loadBase(sim::SimHost& host) {
    host.guard("init", [] { init::run(); });
    host.state.headquartersLevel = 3;
    host.state.playerName = "Commander"; // the page asks none for one, and no popup covers the base
    host.state.scene.push_back({"headquarters", {20, 20}, 3});
    host.state.scene.push_back({"machine_shop", {30, 20}, 2});
    host.pages.gotoPageFromScript("scripts/ui/HUD", 10000);
    host.frames(2, 0.05);
    return host.pages.page() && host.pages.page()->screen;
}

// Its upgrade meets the download confirmation, which slides in and asks the host for its sizes.
bool openConfirmation(sim::SimHost& host) {
    for (const auto& c : host.world.containers())
        if (c->typeName() == "machine_shop") host.world.tap(c);
    host.frames(10, 0.05); // the action bar slides in
    if (!host.pages.tap(kInfoButton)) return false;
    host.frames(5, 0.05); // the popup takes input once it has slid in
    if (!host.pages.tap("Body.ParamScaledBg.UpgradeButton")) return false;
    host.frames(10, 0.05);
    return host.pages.isOpen(kConfirmation);
}

// Back to the base as it was loaded: the popups closed, nothing selected.
void closeAll(sim::SimHost& host) {
    while (!host.pages.popups().empty()) {
        host.pages.closePopupFromScript();
        host.frames(2, 0.05);
    }
    host.world.tap(nullptr);
    host.frame(0.05);
}

} // namespace

STARBASE_FUZZ_READER(size) {
    // one host and base for every input, the confirmation opened afresh: the page's load costs more than
    // all the rest
    static sim::SimHost host;
    static const bool loaded = loadBase(host);
    fuzz::check(loaded, "the own base is loaded");
    host.journal.clear(); // what this input does, alone
    fuzz::check(openConfirmation(host), "the download confirmation is open");
    const double bytes = sizeOf(data, size);
    host.content.answerSize(bytes);
    host.content.answerSize(bytes);
    host.frame(0.05);
    for (const auto& p : host.pages.popups()) {
        if (p.id != kConfirmation || !p.root) continue;
        for (const char* path : kChoices)
            if (auto text = sim::asSim(p.root->getChildByPath(path)); text && text->textPart)
                fuzz::checkOneLine(text->textPart->text);
    }
    fuzz::check(host.journal.errors().empty(), "no host error: " + (host.journal.errors().empty() ? "" : host.journal.errors()[0]));
    closeAll(host);
}
