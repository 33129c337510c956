/*
 * Builds the settings tab and carries numbers from the value-entry popup back to its labels. A set
 * button opens the entry popup through a shared buffer; the entered text comes back to a static
 * callback, which stores the number and raises a flag. The label changes later, when the corporate
 * window returns to the top and runs the hook that createElem left with the host. The values live
 * in game state rather than in the tab object, so the static callbacks can reach them after the
 * build. The upgrade tab uses the same two number helpers for its deposit.
 */
#include "ui/corporate_hq/CorporateTabSettings.h"

#include <string>

#include "core/Game.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/widgets/PopupEnterValue.h"
#include "ui/corporate_hq/CorporateTabList.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace corporateTabs;

constexpr Vec2 kSmallButton{150, 56};
constexpr Vec2 kWideButton{230, 56};
constexpr Vec2 kStripSize{260, 40};
constexpr const char* kBlue300 = "popup_elem_btn_300_blue.png";
constexpr const char* kGrey300 = "popup_elem_btn_300_gray.png";
constexpr const char* kBlue471 = "popup_elem_btn_471_blue.png";
constexpr const char* kGrey471 = "popup_elem_btn_471_gray.png";

// A caption at the left with a figure at the right. When group is given it receives the figure's
// element, which lets a caller rewrite the number later; strips with fixed numbers leave it out.
host::UIElementPtr strip(const std::string& name, const std::string& caption, const std::string& value, double y,
                         host::UIElementPtr* group = nullptr) {
    auto e = UITools::createImage(name, "popup_elem_text_bg_509_blue.png", 1, {1, 0}, {1, 0}, {0, y});
    e->setSize(kStripSize);
    e->addChild(label("CaptionText", caption, "small", {0, 1}, {10, 0}, CorporateTabList::CorrectFontSize));
    auto f = figure("ValueCon", value, {2, 1}, {-10, 0});
    e->addChild(f);
    if (group) *group = f;
    return e;
}

// Hands the button back unchanged so it can wrap a creation call. The flag must be the one the
// button was created with, or its look and its place on the disabled list disagree.
host::UIElementPtr controlled(TabHost& host, host::UIElementPtr b, bool enabled) {
    if (!enabled) host.disabled.push_back(b);
    return b;
}

} // namespace

CorporateTabSettings::State& CorporateTabSettings::state() { return game().state<State>(); }

// The request travels through the shared buffer, so there is room for one at a time and a later
// call overwrites the earlier one. The buffer is filled before the popup is opened, since the
// popup is given only its id.
void openNumberEntry(const std::string& title, const std::string& desc, int value, TextAction result) {
    auto& p = game().state<UIBuffer::State>().BufferSetValuePopup;
    p.title = title;
    p.desc = desc;
    p.keyboardType = KeyboardType::ktNumbers;
    p.text = std::to_string(value);
    p.maxChar = 5;
    p.callback = std::move(result);
    game().host.pages->showPopupFromScript(PopupEnterValue::id, ScreenLayer::Popup, true);
}

// Stores the number and leaves the drawing to the tab's hook, which looks at the flag. With 100 on
// show, "250" makes the value 250 and raises the flag, and the hook then writes 250 to the label.
void takeNumber(const std::string& text, int& value, bool& isNeedUpdate) {
    // An empty entry, or one that digitsOf refuses, raises no flag, so the label keeps the number
    // it shows.
    if (text.empty() || !digitsOf(text, value)) return;
    isNeedUpdate = true;
}

host::UIElementPtr CorporateTabSettings::createElem(TabHost& host) {
    auto& s = state();
    // Read once for the whole build: the texts and the buttons' states stay as built until the
    // content is created again.
    const bool master = game().state<UIBuffer::State>().BufferCorpInfo.isMaster;
    auto content = UITools::createEmptyElement("TabContent", 2, host.size - Vec2{0, 5}, {1, 2}, {1, 2}, {0, -20});
    const Vec2 size = content->getSize();
    // Three equal columns with two gaps of 10: a width of 920 gives columns of 300. The panels are
    // pinned left, centre and right, which produces the gaps.
    const double column = (size.x - 20) / 3;
    const Vec2 wrap{column - 20, 90};

    auto about = panel("AboutInfoCon", {column, size.y}, {0, 0}, {0, 0});
    about->addChild(label("TitleText", "About Corporation", "middle", {1, 0}, {0, 10}));
    about->addChild(label("DescText", master ? "As a president you can change your corporation name, logo and motto."
                                             : "Corporation president can change corporate name, logo and motto.",
                          "small", {1, 0}, {0, 50}, 0, UITools::Color::White, wrap));
    auto name = UITools::createScaledBg("NameCon", "popup_txt_bkg_03_blue_%s.png", 1, {column - 40, 44}, {1, 0}, {1, 0}, {0, 150});
    name->addChild(label("Text", "Corp Name", "small", {1, 1}, {0, 0}));
    about->addChild(name);
    about->addChild(UITools::createScaledBg("LogoCon", "popup_txt_bkg_03_yellow_%s.png", 1, {100, 100}, {1, 0}, {1, 0}, {0, 205}));
    auto motto = UITools::createScaledBg("MottoCon", "popup_txt_bkg_03_blue_%s.png", 1, {column - 40, 44}, {1, 0}, {1, 0}, {0, 315});
    motto->addChild(label("Text", "Corp Motto", "small", {1, 1}, {0, 0}));
    about->addChild(motto);
    about->addChild(controlled(host, button("EditButton", kBlue300, "EDIT", kSmallButton, {0, 2}, {10, -10}, master, kGrey300), master));
    about->addChild(button("QuitButton", "popup_elem_btn_300_red.png", "QUIT", kSmallButton, {2, 2}, {-10, -10}));
    content->addChild(about);

    auto entry = panel("EntryInfoCon", {column, size.y}, {1, 0}, {0, 0});
    entry->addChild(label("TitleText", "Entry Requirements", "middle", {1, 0}, {0, 10}));
    entry->addChild(label("DescText", master ? "Set the fee to '0' if you don't wish to require fee and attract new members faster."
                                             : "Corporation president can change entry fee and trophies requirements.",
                          "small", {1, 0}, {0, 50}, 0, UITools::Color::White, wrap));
    // The reset has to come before the strips, which read the starting value and store their new
    // elements in these records. Done afterwards, it would drop the elements, and the hook would
    // have no label to write to. It also clears a flag left from an earlier build.
    s.FeeValue = Value{};
    s.MinTrophiesValue = Value{};
    entry->addChild(strip("CrystalsImage", "Current entry fee:", std::to_string(s.FeeValue.value), 150, &s.FeeValue.elem));
    entry->addChild(controlled(host, button("SetCrystalsButton", kBlue471, "SET CRYSTALS", kWideButton, {1, 0}, {0, 200}, master, kGrey471),
                               master));
    entry->addChild(strip("TrophiesImage", "Min. trophies:", std::to_string(s.MinTrophiesValue.value), 280, &s.MinTrophiesValue.elem));
    entry->addChild(controlled(host, button("SetTrophiesButton", kBlue471, "SET TROPHIES", kWideButton, {1, 0}, {0, 330}, master, kGrey471),
                               master));
    content->addChild(entry);

    // Half the height less 5, like the upkeep panel pinned to the bottom, so a gap of 10 stays
    // between the two.
    auto status = panel("StatusInfoCon", {column, size.y / 2 - 5}, {2, 0}, {0, 0});
    status->addChild(label("TitleText", "Corporate Status", "middle", {1, 0}, {0, 10}));
    double y = 55;
    // Only the first entry names the pair type; the braces after it take the same type. The
    // checkers stand 48 apart, at 55, 103 and 151.
    for (auto [checker, caption] : {std::pair{"OpenForAllChecker", "Open for all"}, {"ApproveRequiredChecker", "Approve required"},
                                    {"ClosedChecker", "Closed"}}) {
        auto c = UITools::createCheckerWithAddImage(checker, "popup_elem_corp_checker_off.png", "popup_elem_corp_checker_on.png", 2, {40, 40},
                                                    {0, 0}, {0, 0}, {20, y});
        c->addChild(label("Text", caption, "small", {0, 1}, {50, 0}, 0, UITools::Color::White));
        status->addChild(c);
        y += 48;
    }
    content->addChild(status);

    auto upkeep = panel("UpkeepInfoCon", {column, size.y / 2 - 5}, {2, 2}, {0, 0});
    upkeep->addChild(label("TitleText", "Upkeep", "middle", {1, 0}, {0, 10}));
    upkeep->addChild(label("Text", "Currently your corporation monthly upkeep is:", "small", {1, 0}, {0, 45}, 0, UITools::Color::White, wrap));
    upkeep->addChild(strip("TotalImage", "Total:", "9999", 110));
    upkeep->addChild(strip("PerMemberImage", "Per Member:", "9999", 160));
    content->addChild(upkeep);

    // Wrapped so that a number arriving after the corporate window has closed is dropped. The
    // wrappers are captured by value below because the host exists only during the build.
    const auto fee = host.whileOpen(SetFeeValueCallback), trophies = host.whileOpen(SetMinTrophiesValueCallback);
    host.tables.ItemCallback["Body.TabContent.AboutInfoCon.EditButton"] = [] {};
    host.tables.ItemCallback["Body.TabContent.AboutInfoCon.QuitButton"] = [] {};
    // The key spells out the names of the nested elements. Renaming a panel or button above
    // without changing its key leaves the touch with no callback.
    host.tables.ItemCallback["Body.TabContent.EntryInfoCon.SetCrystalsButton"] = [fee] {
        openNumberEntry("Crystals", "Set crystals value:", state().FeeValue.value, fee);
    };
    host.tables.ItemCallback["Body.TabContent.EntryInfoCon.SetTrophiesButton"] = [trophies] {
        openNumberEntry("Trophies", "Set trophies value:", state().MinTrophiesValue.value, trophies);
    };
    // The popup calls this hook when it comes back to the top, as it does after the entry popup
    // closes; without it a new number would be stored but not shown.
    host.currentTabCallback = shiftTopCallback;
    return content;
}

void CorporateTabSettings::SetFeeValueCallback(const std::string& text) {
    takeNumber(text, state().FeeValue.value, state().FeeValue.isNeedUpdate);
}

void CorporateTabSettings::SetMinTrophiesValueCallback(const std::string& text) {
    takeNumber(text, state().MinTrophiesValue.value, state().MinTrophiesValue.isNeedUpdate);
}

// Writes out just the records whose flag is raised, and lowers the flag so that the next return to
// the top does no work. The elements it writes to are those of the latest build.
void CorporateTabSettings::shiftTopCallback() {
    for (Value* v : {&state().FeeValue, &state().MinTrophiesValue}) {
        if (!v->isNeedUpdate) continue;
        v->isNeedUpdate = false;
        setFigure(v->elem, std::to_string(v->value));
    }
}

} // namespace starbase
