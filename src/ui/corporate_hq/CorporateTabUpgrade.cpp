/*
 * Builds the upgrade tab from the player's role and the state kept in the game, and handles its
 * two live actions. Enabling the booster sets a flag in that state and asks the popup to rebuild
 * the content, which then takes the other branch. Setting the deposit goes through the settings
 * tab's number entry: a static callback stores the number, and the hook left with the host redraws
 * it once the popup is on top again. The booster flag outlives rebuilds, while the deposit goes
 * back to its starting value with each one.
 */
#include "ui/corporate_hq/CorporateTabUpgrade.h"

#include <string>

#include "core/Game.h"
#include "host/UIElement.h"
#include "ui/corporate_hq/CorporateTabList.h"
#include "ui/corporate_hq/CorporateTabSettings.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace corporateTabs;

constexpr Vec2 kButtonSize{200, 56};
constexpr const char* kBlue = "popup_elem_btn_300_blue.png";
constexpr const char* kGrey = "popup_elem_btn_300_gray.png";

// Pinned to the top centre of its parent, with the caption at the left, which leaves the right
// side for the figures the caller adds.
host::UIElementPtr box(const std::string& name, const std::string& caption, Vec2 size, Vec2 position) {
    auto b = UITools::createScaledBg(name, "popup_txt_bkg_03_blue_%s.png", 1, size, {1, 0}, {1, 0}, position);
    b->addChild(label("CaptionText", caption, "small", {0, 1}, {10, 0}, CorporateTabList::CorrectFontSize));
    return b;
}

// The description starts at 45 and has a wrap area 100 high, ending by 145; that is why the boxes
// added to these panels start at 150.
host::UIElementPtr infoPanel(const std::string& name, const std::string& title, const std::string& desc, Vec2 size, Vec2 corner,
                             Vec2 position) {
    auto p = panel(name, size, corner, position);
    p->addChild(label("TitleText", title, "middle", {1, 0}, {0, 10}));
    p->addChild(label("DescText", desc, "small", {1, 0}, {0, 45}, 0, UITools::Color::White, {size.x - 20, 100}));
    return p;
}

} // namespace

// Held by the game, not by the tab object, so the booster flag and the deposit record can be
// reached from static callbacks and from later builds.
CorporateTabUpgrade::State& CorporateTabUpgrade::state() { return game().state<State>(); }

host::UIElementPtr CorporateTabUpgrade::createElem(TabHost& host) {
    auto& s = state();
    // Decides only whether the two UPGRADE buttons are enabled; the booster and deposit buttons
    // are the same for any member.
    const bool master = game().state<UIBuffer::State>().BufferCorpInfo.isMaster;
    auto content = UITools::createEmptyElement("TabContent", 2, host.size - Vec2{0, 5}, {1, 2}, {1, 2}, {0, -20});
    const Vec2 size = content->getSize();
    const double column = (size.x - 20) / 3;
    const double bottom = 90;
    // The height is divided from the bottom up: a 90 high row, a gap of 10, and the rest for the
    // upper panels. With a height of 500, upper is 400, the info panels take 290, and the upgrade
    // panels run from 300 to 400. The bottom row then covers 410 to 500.
    const double upper = size.y - bottom - 10;
    const Vec2 infoSize{column, upper - 110};
    const Vec2 upgSize{column, 100};

    auto core = infoPanel("CoreInfoCon", "Level " + std::to_string(1) + " Core",
                          "The core powers your corporations and require crystals to run. It also increases your member capacity.",
                          infoSize, {0, 0}, {0, 0});
    auto members = box("MembersCon", "Members:", {column - 30, 40}, {0, 150});
    members->addChild(figure("ValueCon", "99/99", {2, 1}, {-10, 0}));
    core->addChild(members);
    auto upkeep = box("UpkeepCon", "Upkeep:", {column - 30, 40}, {0, 200});
    upkeep->addChild(figure("ValueCon", "9999", {2, 1}, {-10, 0}));
    core->addChild(upkeep);
    content->addChild(core);
    auto coreUpg = panel("CoreUpgCon", upgSize, {0, 0}, {0, infoSize.y + 10});
    coreUpg->addChild(figure("CostCon", "9999", {0, 1}, {15, 0}));
    auto coreButton = button("UpgradeButton", kBlue, "UPGRADE", kButtonSize, {2, 1}, {-10, 0}, master, kGrey);
    // Besides being drawn grey, the button is listed for the popup, which disables it again when
    // it is shown or returns to the top.
    if (!master) host.disabled.push_back(coreButton);
    coreUpg->addChild(coreButton);
    content->addChild(coreUpg);

    auto treasury = infoPanel("TreasInfoCon", "Level " + std::to_string(1) + " Treasury",
                              "The treasury produces and stores resources. Each month resources are distributed among corporation members.",
                              infoSize, {1, 0}, {0, 0});
    double y = 150;
    for (const char* caption : {"Production:", "Capacity:"}) {
        // The caption is turned into a string because comparing two char pointers would compare
        // addresses, not text. The result picks the element's name, and the two boxes land at 150
        // and 200.
        auto b = box(std::string(caption) == "Production:" ? "ProductionCon" : "CapacityCon", caption, {column - 30, 40}, {0, y});
        // Both figures are measured from the right edge, titan 100 further in than energy, so they
        // share one box.
        b->addChild(figure("TitanIcon", "5000/h", {2, 1}, {-110, 0}));
        b->addChild(figure("EnergyIcon", "5000/h", {2, 1}, {-10, 0}));
        treasury->addChild(b);
        y += 50;
    }
    content->addChild(treasury);
    auto treasUpg = panel("TreasUpgCon", upgSize, {1, 0}, {0, infoSize.y + 10});
    treasUpg->addChild(figure("CostCon", "9999", {0, 1}, {15, 0}));
    auto treasButton = button("UpgradeButton", kBlue, "UPGRADE", kButtonSize, {2, 1}, {-10, 0}, master, kGrey);
    if (!master) host.disabled.push_back(treasButton);
    treasUpg->addChild(treasButton);
    content->addChild(treasUpg);

    content->addChild(infoPanel("BoosterInfoCon", "Quantum Booster",
                                "Quantum booster doubles damage of your own defensive buildings in corporate battles for 7 days.", infoSize,
                                {2, 0}, {0, 0}));
    auto booster = panel("BoosterEnabCon", upgSize, {2, 0}, {0, infoSize.y + 10});
    // An active booster gets a text and a time box but no button, and so no callback. The popup
    // empties its tables before each build, which means the enable callback does not survive from
    // the previous one.
    if (s.IsQuantumBooster) {
        booster->addChild(label("Text", "Your quantum booster is active and doubles your defense damage till:", "small", {1, 0}, {0, 6}, 0,
                                UITools::Color::White, {column - 20, 50}));
        auto end = box("TimeCon", "", {160, 36}, {0, 58});
        end->addChild(label("Text", "3d 24h 60m", "small", {1, 1}, {0, 0}, CorporateTabList::CorrectFontSize));
        booster->addChild(end);
    } else {
        booster->addChild(label("Text", "Quantum booster disabled!", "small", {1, 0}, {0, 6}, 0, UITools::getColor(255, 0, 0)));
        booster->addChild(figure("CostCon", "9999", {0, 2}, {15, -15}));
        booster->addChild(button("EnableButton", "popup_elem_btn_300_green.png", "ENABLE", {150, 50}, {2, 2}, {-10, -10}));
        // Copied out of the host, which is gone by the time the button is touched.
        const auto rebuild = host.updateContent;
        host.tables.ItemCallback["Body.TabContent.BoosterEnabCon.EnableButton"] = [rebuild] {
            // Set before the rebuild, because createElem reads the flag to choose its branch; the
            // other way round the panel would show the disabled state again.
            state().IsQuantumBooster = true;
            if (rebuild) rebuild();
        };
    }
    content->addChild(booster);

    auto titan = panel("TitanInfoCon", {column, bottom}, {0, 2}, {0, 0});
    titan->addChild(label("Text", "In treasury:", "small", {0, 1}, {15, 0}, CorporateTabList::CorrectFontSize));
    titan->addChild(figure("TitanIcon", "5000", {2, 1}, {-15, 0}));
    content->addChild(titan);
    // Covers two columns and the gap between them. With columns of 300 it is 610 wide, and with
    // the 300 of the titan panel and a gap of 10 it fills the 920 of the content.
    auto deposit = panel("DepositInfoCon", {2 * column + 10, bottom}, {2, 2}, {0, 0});
    // The value is reset before the figure is made from it, and the new element replaces the one
    // from the previous build, so the hook writes to the label now on the screen.
    s.DepositValue.value = StartValue;
    s.DepositValue.elem = figure("ValueCon", std::to_string(s.DepositValue.value), {0, 1}, {20, 0});
    deposit->addChild(s.DepositValue.elem);
    deposit->addChild(button("ValueButton", kBlue, "SET VALUE", kButtonSize, {1, 1}, {20, 0}));
    deposit->addChild(button("DepositButton", "popup_elem_btn_300_green.png", "DEPOSIT", kButtonSize, {2, 1}, {-15, 0}));
    content->addChild(deposit);

    // Guards the deposit callback: a number that arrives once the popup has closed is dropped.
    const auto entered = host.whileOpen(SetNumberValueCallback);
    // Both upgrade buttons have the same name; the panel's name in the path keeps their callbacks
    // apart.
    host.tables.ItemCallback["Body.TabContent.CoreUpgCon.UpgradeButton"] = [] {};
    host.tables.ItemCallback["Body.TabContent.TreasUpgCon.UpgradeButton"] = [] {};
    host.tables.ItemCallback["Body.TabContent.DepositInfoCon.ValueButton"] = [entered] {
        // The value is read when the button is touched, so the entry popup starts from the last
        // number entered, not from the one present at build time.
        openNumberEntry("Crystals", "Set crystals value:", state().DepositValue.value, entered);
    };
    host.tables.ItemCallback["Body.TabContent.DepositInfoCon.DepositButton"] = [] {};
    host.currentTabCallback = shiftTopCallback;
    return content;
}

// Only stores the number and raises the flag; the label is left to shiftTopCallback.
void CorporateTabUpgrade::SetNumberValueCallback(const std::string& text) {
    takeNumber(text, state().DepositValue.value, state().DepositValue.isNeedUpdate);
}

// With 100 on show and 300 entered, the first call writes 300 and lowers the flag, and further
// calls return at once until another number is entered.
void CorporateTabUpgrade::shiftTopCallback() {
    auto& d = state().DepositValue;
    if (!d.isNeedUpdate) return;
    d.isNeedUpdate = false;
    setFigure(d.elem, std::to_string(d.value));
}

} // namespace starbase
