#include "scenario/ScenarioPage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/base_object.h"
#include "game/exports.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimResources.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

using namespace sim;

namespace {

constexpr const char* kNeedDownload = "scripts/ui/PopupNeedDownload";
constexpr const char* kNewApplications = "scripts/ui/corporation/PopupNewApplications";
struct CorporationList {
    const char* id;
    const char* rows;
    const char* label;
    std::array<const char*, 2> cells;
};
constexpr CorporationList kCorporationLists[] = {
    {"scripts/ui/PopupSearchCorporations", "Body.ScrollerScaledBg.Scroller._container", "directory rows",
     {"CorpNameText", "FameText"}},
    {"scripts/ui/PopupCorporationProfile", "Body.ScrollerScaledBg.Scroller._container", "profile rows",
     {"NameText", "StatusText"}},
};
constexpr const char* kApplicationRows = "Body.ScrollerScaledBg.Scroller._container";
// The screens whose tabs the report follows: the tab bar (its buttons "...TabButton", the selected one
// marked by its "SelectImage"), what the selected tab shows, and its list's rows one by one. Shown without
// its tabs, such a screen reports what its body shows.
struct TabbedScreen {
    const char* id;
    const char* bar;     // the tab buttons' parent
    const char* content; // the selected tab's content
    const char* rows;    // its list's rows, where it has one
};
constexpr TabbedScreen kTabbedScreens[] = {
    {"scripts/ui/PopupCorporateHQInformation", "Body", "Body.TabContent", "Body.TabContent.ScrollerScaledBg.Scroller._container"},
};

constexpr std::pair<const char*, const char*> kDownloadChoices[] = {{"needed", "Body.NeedContentButton"},
                                                                     {"all", "Body.AllContentButton"}};

// the developer's troop groups, attack and base search, and the page switches the search leads to (the page's
// own request is the load's news)
constexpr const char* kDeveloperCalls[] = {"dev_confUnits", "dev_requestDoruVizuForAttack(", "searchDoruVizu(", "gotoPageFromScriptWithParam(\"scripts/ui/Editor\"",
                                           "gotoPageFromScriptWithParam(\"scripts/ui/HUD\""};
constexpr std::string_view kTipLookup = "localization_getString(\"LOADING_TIP_";

struct Watch {
    const char* label;
    const char* path;              // below the page's root
    const char* onlyOn = nullptr;  // the one page where the path holds this figure; none: every page
    const char* shownBy = nullptr; // the element whose visibility the text waits for
    bool bare = false;             // a text that names itself, printed without its label
};
constexpr Watch kTexts[] = {
    {"titan", "Screen.TitanButton.Bar.ProgressText"},
    {"energy", "Screen.EnergyButton.Bar.ProgressText"},
    {"crystals", "Screen.CrystalsButton.Bar.ProgressText"},
    {"experience", "Screen.ProfileButton.Bar.ProgressText"},
    {"trophies", "Screen.TrophiesButton.ValueText"},
    {"drones", "Screen.TopButtonsGroup.DronePodButton.ValueText"},
    {"shield", "Screen.TopButtonsGroup.ShieldButton.ValueText"},
    {"owner", "Screen.PlayerButton.PlayerNameText"},
    {"owner's rank", "Screen.PlayerButton.PlayerLevelText"},
    // the attack page's banner of that name holds the stakes, which its step reports
    {"owner's trophies", "Screen.TrophieButton.ValueText", "scripts/ui/GuestHUD"},
    // the editor's, under its one root
    {"editor's titan", "TitanCurrentText", nullptr, nullptr, true},
    {"editor's energy", "EnergyCurrentText", nullptr, nullptr, true},
    {"editor's antimatter", "AntimatterCurrentText", nullptr, nullptr, true},
    {"editor's crystals", "CrystalsCurrentText", nullptr, nullptr, true},
    {"name bar", "MapName.Text"},
    {"level", "ChangeLevelBg.LevelText", nullptr, "ChangeLevelBg"},
    {"notice", "NotificationBg.Text", nullptr, "NotificationBg"},
};

// The badges: their number while shown, "none" while hidden.
constexpr Watch kBadges[] = {
    {"shop badge", "Screen.LeftButtonsGroup.ButtonBottom.NewBannerImage"},
    {"ratings badge", "Screen.RightButtonsGroup.ButtonTop.NewBannerImage"},
};
constexpr Watch kExtraButtons[] = {
    {"battle logs", "Screen.LeftButtonsGroup.ButtonSmall1"},
    {"settings", "Screen.LeftButtonsGroup.ButtonSmall2"},
    {"developer launcher", "Screen.LeftButtonsGroup.ButtonSmall3"},
};

SimElementPtr pageRoot(const SimHost& h) {
    const auto& page = h.pages.page();
    return page ? asSim(page->root) : nullptr;
}

SimElementPtr at(const SimHost& h, const std::string& path) { return pageElement(h, path); }

// Where a page's widgets lie: under "Screen" of a split root, else under the root itself.
std::string screenPath(const SimHost& h, const std::string& path) { return (at(h, "Screen") ? "Screen." : "") + path; }

std::string names(const SimElementPtr& layer) {
    std::string out;
    if (!layer) return out;
    for (const auto& c : layer->children) out += (out.empty() ? "" : ", ") + c->name;
    return out;
}

std::string textOf(const SimElementPtr& e, const char* child) {
    auto t = e ? asSim(e->getChild(child)) : nullptr;
    return t && t->textPart ? t->textPart->text : "";
}

// What an element shows, in the order it was built: each text, and a button as its caption, "(greyed)" while
// disabled; a button without one (a picture) says nothing. A highlight drawn over part of a text before it
// (a chat row's sender in its colour) is no text of its own. The subtree `skip` is reported apart.
void shownTexts(const SimElementPtr& e, std::vector<std::string>& out, const SimElement* skip = nullptr) {
    if (!e || !e->visible || e.get() == skip) return;
    if (e->buttonPart) {
        std::vector<std::string> caption;
        for (const auto& c : e->children) shownTexts(c, caption, skip);
        if (caption.empty()) return;
        std::string line;
        for (const auto& c : caption) line += (line.empty() ? "" : " ") + c;
        out.push_back(line + (e->disabled ? " (greyed)" : ""));
        return;
    }
    if (e->textPart && !e->textPart->text.empty()) out.push_back(sim::escaped(e->textPart->text, false));
    std::vector<std::string> siblings;
    for (const auto& c : e->children) {
        if (c->textPart && !c->buttonPart && c->visible) {
            const std::string& text = c->textPart->text;
            const bool over = std::any_of(siblings.begin(), siblings.end(), [&](const std::string& s) { return s.find(text) != s.npos; });
            siblings.push_back(text);
            if (over) {
                for (const auto& g : c->children) shownTexts(g, out, skip);
                continue;
            }
        }
        shownTexts(c, out, skip);
    }
}

// The bar as the player reads it: the object's title, its work, and each button's caption.
std::string barText(const SimHost& h) {
    auto bar = at(h, "Screen.ObjectBaseUIContainer");
    if (!bar || !bar->shownOnScreen()) return "";
    auto lower = asSim(bar->getChild("BuildingBanner")), upper = asSim(bar->getChild("BuildingBanner2"));
    const bool status = upper && upper->tag == 1;
    std::string out = "bar for " + textOf(status ? upper : lower, "Text");
    if (status) out += " (" + textOf(lower, "Text") + ")";
    std::string buttons;
    if (auto row = asSim(bar->getChild("ButtonsContainer")))
        for (const auto& wall : row->children) {
            auto button = asSim(wall->getChild("Button"));
            if (!button) continue;
            buttons += (buttons.empty() ? "" : ", ") + textOf(button, "Text") + (button->disabled ? " (greyed)" : "");
        }
    return out + ": " + buttons;
}

struct OverlayKind {
    const char* container;
    const char* what;
    Vec2 anchor; // the point of the element over the object's overlay point
    Vec2 offset; // from the object's overlay point
};
constexpr OverlayKind kOverlays[] = {
    {"World.BuildingInfoUIContainer", "bubble", {1, 2}, {0, 0}},
    {"World.BuildingProgressUIContainer", "plate", {1, 2}, {0, 0}},
    {"World.BuildingHealthUIContainer", "health bar", {1, 0}, {0, 0}},
    {"World.BuildingBoostUIContainer", "boost icon", {1, 1}, {0, 100}},
};

// The map object an overlay element stands over, the nearest within reach; none beyond it.
SimContainerPtr ownerOf(const SimHost& h, Vec2 point) {
    constexpr double kReach = 40; // pixels: a unit moves a little in the frame it is hit
    SimContainerPtr owner;
    double best = kReach * kReach;
    for (const auto& c : h.world.containers()) {
        auto obj = c->getScriptObj();
        if (!obj) continue;
        const Vec2 d = obj->getPosForHud() - point;
        const double distance = d.x * d.x + d.y * d.y;
        if (distance >= best) continue;
        best = distance;
        owner = c;
    }
    return owner;
}

// A map object as the report names it, where it stands now: "academy at (24, 8)".
std::string nameOf(const SimContainerPtr& c) {
    auto obj = c ? c->getScriptObj() : nullptr;
    return obj ? c->typeName() + " at " + cellText(obj->getPosition()) : "nothing";
}

// The bar of an overlay: a plate's work or a health bar's health.
SimElementPtr barOf(const std::string& what, const SimElementPtr& e) {
    if (what == "plate") {
        auto plate = asSim(e->getChild("ProcessImage"));
        return plate ? asSim(plate->getChild("Bar")) : nullptr;
    }
    return what == "health bar" ? asSim(e->getChild("Bar")) : nullptr;
}

std::string details(const std::string& what, const SimElementPtr& e) {
    if (what == "bubble") {
        const std::string& picture = e->buttonPart->pictures[ButtonState::NORMAL].picture;
        std::string out = picture.substr(picture.rfind('_') + 1);
        out = out.substr(0, out.find('.'));
        if (auto icon = asSim(e->getChild("Icon")); icon && icon->imagePart) out += ", " + icon->imagePart->picture;
        if (auto place = textOf(e, "Text"); !place.empty()) out += ", place " + place;
        return out;
    }
    const auto bar = barOf(what, e);
    const std::string percent = bar ? wholePercent(bar->barPart->progress) : "?%";
    if (what == "plate") return percent + ", " + textOf(asSim(e->getChild("ProcessImage")), "TimeText");
    if (what == "health bar") return percent + ", " + (bar && bar->barPart->color == 0xFFFF0000 ? "red" : "green");
    return "shown";
}

// What tells a change of an overlay worth a line: for a bar, the quarter it stands in (100% apart) and its
// colour, since a running work's plate changes its time every second and a health bar at every hit.
std::string markOf(const std::string& what, const SimElementPtr& e, const std::string& shown) {
    const auto bar = barOf(what, e);
    if (!bar) return what == "plate" || what == "health bar" ? "?" : shown;
    const double progress = bar->barPart->progress;
    return (progress >= 100 ? std::string("done") : std::to_string(static_cast<int>(std::floor(progress / 25)))) + " " +
           std::to_string(bar->barPart->color);
}

// What an information popup shows, as the player reads it: its heading, each row shown ("Hit points:
// 290 [+40], bar 61% to 70%"), the upgrade's level, time and price, or the warning; "" for another popup.
// The older create popup and the war result as the player reads them: the heading, the entries, the
// caption, each logo's name and centre, the winner and the answer offered.
std::string corporationTexts(const SimElementPtr& root) {
    if (!root || !root->valid) return "";
    auto text = [&](const std::string& path) {
        auto e = asSim(root->getChildByPath(path));
        return e && e->textPart ? e->textPart->text : std::string();
    };
    if (root->name == "PopupCreateCorpRoot")
        return text("Head.HeadText") + "; name " + text("Body.InfoCon.NameCon.Bg.ValueText") + ", motto " +
               text("Body.InfoCon.MottoCon.Bg.ValueText");
    if (root->name != "PopupWarEndedRoot") return "";
    std::string out = text("Head.HeadText") + "; " + text("Body.BodyFon.CaptionText") + "; logos ";
    std::string winner, sep;
    if (auto row = asSim(root->getChildByPath("Body.BodyFon.LogosContainer"))) {
        for (const auto& logo : row->children) {
            const double centre = logo->localLT().x + logo->size.x / 2 - row->size.x / 2;
            out += sep + textOf(logo, "Text") + " at " + numberToString(centre);
            sep = ", ";
            if (logo->getChild("WinLabelImage")) winner = textOf(logo, "Text");
        }
    }
    out += "; winner " + winner;
    if (root->getChildByPath("Body.BodyFon.ClaimButton")) out += "; reward " + text("Body.BodyFon.RewardBg.ValueText") + ", " +
                                                            text("Body.BodyFon.ClaimButton.Text");
    if (root->getChildByPath("Body.BodyFon.OKButton")) out += "; " + text("Body.BodyFon.OKButton.Text");
    return out;
}

// The parameter area of an information popup as the player reads it: "; " before each part shown.
std::string paramTexts(const SimElementPtr& root) {
    auto shown = [&](const std::string& path) -> SimElementPtr {
        auto e = asSim(root->getChildByPath(path));
        return e && e->shownOnScreen() ? e : nullptr;
    };
    auto text = [&](const std::string& path) {
        auto e = shown(path);
        return e && e->textPart ? e->textPart->text : "";
    };
    std::string out;
    for (int i = 1; i <= 4; ++i) {
        const std::string row = "Body.ParamScaledBg.Container" + std::to_string(i);
        if (!shown(row)) continue;
        out += "; " + text(row + ".Text") + " " + text(row + ".BarBgImage.Text");
        auto bar = shown(row + ".BarBgImage.Bar");
        auto shadow = shown(row + ".BarBgImage.ShadowBar");
        if (bar) out += ", bar " + wholePercent(bar->barPart->progress);
        if (bar && shadow && shown(row + ".BarBgImage.SplitImage")) out += " to " + wholePercent(shadow->barPart->progress);
    }
    if (const auto upgrade = text("Body.ParamScaledBg.UpgradeText"); !upgrade.empty()) out += "; " + upgrade;
    if (shown("Body.ParamScaledBg.TimeBg")) out += ", time " + text("Body.ParamScaledBg.TimeBg.AlignContainer.Text");
    if (shown("Body.ParamScaledBg.ResourceBg")) {
        out += ", price " + text("Body.ParamScaledBg.ResourceBg.AlignContainer.Text");
        if (shown("Body.ParamScaledBg.ResourceBg.AlignContainer.IconTitan")) out += " titan";
        if (shown("Body.ParamScaledBg.ResourceBg.AlignContainer.IconEnergy")) out += " energy";
    }
    if (const auto warning = text("Body.ParamScaledBg.WarningContainer.WarningText"); !warning.empty()) out += "; " + warning;
    // the upgrade layout: its time and price rows, the lower box's caption and its tiles
    if (shown("Body.ParamScaledBg.ContainerTime"))
        out += "; time " + text("Body.ParamScaledBg.ContainerTime.ValueBgImage.Text");
    if (shown("Body.ParamScaledBg.ContainerCost")) {
        out += ", price " + text("Body.ParamScaledBg.ContainerCost.ValueBgImage.Text");
        if (shown("Body.ParamScaledBg.ContainerCost.IconTitan")) out += " titan";
        if (shown("Body.ParamScaledBg.ContainerCost.IconEnergy")) out += " energy";
    }
    if (const auto caption = text("Body.UpgradeScaledBg.CaptionText"); !caption.empty()) out += "; " + caption;
    if (auto list = shown("Body.UpgradeScaledBg.ScrollCon.Scroller._container")) {
        std::string tiles;
        for (const auto& tile : list->children) {
            // a tile's kind is in its icon's name, "icon_<kind>_1.png"
            auto icon = asSim(tile->getChild("IconImage"));
            std::string kind = icon ? icon->imagePart->picture : "?";
            if (kind.starts_with("icon_") && kind.ends_with("_1.png")) kind = kind.substr(5, kind.size() - 11);
            tiles += (tiles.empty() ? "" : ", ") + kind + " " + textOf(asSim(tile->getChild("CountBgImage")), "CountText");
        }
        out += tiles.empty() ? "; no tiles" : "; tiles " + tiles;
    }
    return out;
}

std::string popupTexts(const SimElementPtr& root) {
    if (!root || !root->valid || !root->getChildByPath("Body.ParamScaledBg")) return "";
    return textOf(asSim(root->getChild("Head")), "HeadText") + paramTexts(root);
}

// What a troop research popup shows: the tab selected of the tabs and its unit, the unit's figures, the
// research panel and its warnings; "" for another popup.
std::string researchTexts(const SimElementPtr& root) {
    if (!root || !root->valid) return "";
    auto tabs = asSim(root->getChildByPath("Body.TabContainer"));
    if (!tabs) return "";
    std::string out = "tab ?";
    for (const auto& tab : tabs->children) {
        auto mark = asSim(tab->getChildByPath("UnitEnableButton.SelectImage"));
        auto unit = asSim(tab->getChildByPath("UnitEnableButton.UnitImage"));
        if (mark && mark->visible && unit)
            out = tab->name + " of " + std::to_string(tabs->children.size()) + " (" + unit->imagePart->picture + ")";
    }
    if (auto stats = asSim(root->getChildByPath("Body.ImageScaledBg.StatsContainer"))) {
        std::string figures;
        for (const auto& row : stats->children) figures += (figures.empty() ? "" : ", ") + row->name + " " + textOf(row, "Value");
        out += "; " + figures;
    }
    out += paramTexts(root);
    for (const char* warning : {"Body.ParamScaledBg.WarningText", "Body.ParamScaledBg.UpgardeWarningContainer.WarningText"}) {
        auto e = asSim(root->getChildByPath(warning));
        if (e && e->shownOnScreen() && e->textPart) out += "; " + e->textPart->text;
    }
    return out;
}

// What the hire advisors popup shows, card by card: the advisor, hired or its price, and its time.
std::string advisorTexts(const SimElementPtr& root) {
    if (!root || !root->valid || root->name != "PopupHireAdvisors") return "";
    std::string out;
    for (int k = 1; k <= 4; ++k) {
        auto card = asSim(root->getChildByPath("Body.Item_" + std::to_string(k)));
        if (!card) continue;
        auto hired = asSim(card->getChild("HiredText"));
        auto info = asSim(card->getChildByPath("HireInfo.AlignContainer"));
        std::string line = textOf(card, "NameText") + " " +
                           (hired && hired->visible ? textOf(card, "HiredText") : "for " + counted(textOf(info, "PriceText"), "crystal"));
        if (const auto time = textOf(info, "TimeText"); !time.empty()) line += ", " + time;
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

// The corporate headquarters' defend-base switch at rest: the knob shown at its home; "" while it moves
// or for another popup.
std::string switchShown(const SimElementPtr& root) {
    if (!root || !root->valid || root->name != "PopupCorpHQInfoRoot") return "";
    auto on = asSim(root->getChildByPath("Body.DownPanel.SwitcherBg.On"));
    auto off = asSim(root->getChildByPath("Body.DownPanel.SwitcherBg.Off"));
    if (!on || !off || on->visible == off->visible) return "";
    const auto& knob = on->visible ? on : off;
    return knob->position.x != 0 ? "" : on->visible ? "ON" : "OFF";
}

// What a shop popup shows: the shortage's heading, description and Buy; a list's heading, its cards (greyed
// ones counted), where it is scrolled to and its counters; "" for another popup.
std::string shopTexts(const SimElementPtr& root) {
    if (!root || !root->valid) return "";
    auto text = [&](const std::string& path) {
        auto e = asSim(root->getChildByPath(path));
        return e && e->textPart ? e->textPart->text : "";
    };
    if (root->name == "PopupNoResourcesRoot")
        return text("Head.HeadText") + "; " + text("Body.Bkg.Text") + "; " + text("ButtonBuy.Text");
    if (root->name != "PopupShopList" && root->name != "PopupShopListClon") return "";
    auto scroller = asSim(root->getChildByPath("Body.ScrollCon.Scroller"));
    if (!scroller || !scroller->scrollerPart) return "";
    const auto& cards = scroller->scrollerPart->container()->children;
    const auto greyed = std::count_if(cards.begin(), cards.end(), [](const SimElementPtr& c) {
        auto grey = asSim(c->getChild("DisImage"));
        return grey && grey->visible;
    });
    return text("Head.HeadText") + ", " + counted(static_cast<long long>(cards.size()), "card") + " (" + std::to_string(greyed) +
           " greyed), scrolled to " + numberToString(scroller->scrollerPart->position.x) + " px; titan " +
           text("Body.ResCon.ResCon_1.Text") + ", energy " + text("Body.ResCon.ResCon_2.Text") + ", crystals " +
           text("Body.ResCon.ResCon_4.Text");
}

// What the hire troops screen shows, as the player reads it: the tab, the room, the strip newest first
// (a training unit's badge in brackets), the time box and the finish panel; "" for another popup.
std::string hireTexts(const SimElementPtr& root) {
    if (!root || !root->valid || root->name != "PopupHireTroops") return "";
    auto shown = [&](const std::string& path) -> SimElementPtr {
        auto e = asSim(root->getChildByPath(path));
        return e && e->shownOnScreen() ? e : nullptr;
    };
    auto text = [&](const std::string& path) {
        auto e = shown(path);
        std::string t = e && e->textPart ? e->textPart->text : "";
        std::replace(t.begin(), t.end(), '\n', ' ');
        return t;
    };
    std::string tab = "?";
    for (int n = 1; n <= 5; ++n)
        if (shown("Body.Starport_" + std::to_string(n) + "_TabButton.SelectImage")) tab = std::to_string(n);
    std::string strip;
    if (auto items = asSim(root->getChildByPath("Body.QueueScaledBg.Scroller._container"))) {
        for (const auto& item : items->children) {
            strip += (strip.empty() ? "" : ", ") + textOf(item, "CntText");
            auto badge = asSim(item->getChild("TimeImage"));
            if (badge && badge->visible) strip += " (" + textOf(badge, "TimeText") + ")";
        }
    }
    std::string finish = text("Body.FinishScaledBg.WaitingText");
    if (finish.empty()) {
        auto button = shown("Body.FinishScaledBg.FinishButton");
        finish = "finish now " + counted(text("Body.FinishScaledBg.FinishCostAlignCon.Text"), "crystal") +
                 (button && button->disabled ? " (greyed)" : "");
    }
    const std::string time = text("Body.QueueScaledBg.TimeInfoScaledBg.CaptionText");
    return "tab " + tab + ", " + text("Body.FinishScaledBg.RoomInfoText") + "; queue " + (strip.empty() ? "empty" : strip) +
           (time.empty() ? "" : "; " + time) + "; " + finish;
}

// What the starships screen shows, card by card: its texts and figures in order, its button ("greyed"
// while disabled); "" for another popup.
std::string starshipTexts(const SimElementPtr& root) {
    if (!root || !root->valid || root->name != "PopupStarships") return "";
    auto body = asSim(root->getChild("Body"));
    std::string out;
    for (int n = 1; body && n <= 4; ++n) {
        auto card = asSim(body->getChild("Item_" + std::to_string(n)));
        if (!card) continue;
        std::string line;
        for (const auto& part : card->children) {
            std::string what;
            if (part->textPart && part->name != "CaptionText") what = part->textPart->text;
            else if (auto icon = asSim(part->getChild("IconImage")); icon && icon->getChild("Text"))
                what = textOf(icon, "Text") + (part->name == "CostBgImage" ? " " + icon->imagePart->picture : "");
            else if (part->buttonPart) what = part->name + (part->disabled ? " (greyed)" : "");
            if (!what.empty()) line += (line.empty() ? "" : ", ") + what;
        }
        out += (out.empty() ? "" : "; ") + std::to_string(n) + ": " + line;
    }
    return out;
}

} // namespace

SimElementPtr pageElement(const SimHost& h, const std::string& path) {
    auto root = pageRoot(h);
    return root && root->valid ? asSim(root->getChildByPath(path)) : nullptr;
}

std::string pageText(const SimHost& h, const std::string& path) {
    auto e = pageElement(h, path);
    return e && e->textPart ? e->textPart->text : "";
}

SimElementPtr popupElement(const SimHost& h, const std::string& id, const std::string& path) {
    for (const auto& p : h.pages.popups())
        if (p.id == id && p.root && p.root->isValid()) return asSim(p.root->getChildByPath(path));
    return nullptr;
}

std::string popupText(const SimHost& h, const std::string& id, const std::string& path) {
    auto e = popupElement(h, id, path);
    return e && e->textPart ? e->textPart->text : "";
}

// The host's base and journal outlive the scenes: an earlier scene's stores, sends and calls are not this one's.
ScenarioPage::ScenarioPage(SimHost& h)
    : h_(h), wanted_(h.content.wanted.size()),
      saved_(dynamic_cast<const SimStarBase&>(*h.doruVizu.getDoruVizu()).savedChanges),
      developerMark_(h.journal.mark()), tutorial_(h), sent_(h.chat.sent.size()) {}

std::vector<std::string> ScenarioPage::overlays() {
    std::map<std::string, std::string> now, marks, names;
    if (const auto bar = barText(h_); !bar.empty()) now["bar"] = marks["bar"] = bar;
    std::erase_if(owners_, [](const Owner& o) { return o.element.expired(); });
    auto owner = [&](const SimElementPtr& e, const OverlayKind& kind) -> const Owner& {
        for (const auto& o : owners_)
            if (o.element.lock() == e) return o;
        const auto c = ownerOf(h_, e->mapPoint(kind.anchor) - kind.offset);
        owners_.push_back({e, c, std::string(kind.what) + " over " + nameOf(c)});
        return owners_.back();
    };
    for (const auto& kind : kOverlays) {
        auto container = at(h_, kind.container);
        if (!container) continue;
        for (const auto& e : container->children) {
            // known by where it first showed, named by where its object stands: a troop walks on hit
            const Owner& o = owner(e, kind);
            const auto c = o.object.lock();
            names[o.key] = c ? std::string(kind.what) + " over " + nameOf(c) : o.key;
            now[o.key] = details(kind.what, e);
            marks[o.key] = markOf(kind.what, e, now[o.key]);
        }
    }
    std::vector<std::string> out;
    for (const auto& [key, was] : overlays_)
        if (!now.count(key)) out.push_back(key == "bar" ? "bar hidden" : names_[key] + " gone");
    for (const auto& [key, text] : now) {
        auto it = overlayMarks_.find(key);
        if (it != overlayMarks_.end() && it->second == marks[key]) continue;
        out.push_back(key == "bar" ? text : names[key] + ": " + text);
    }
    overlays_ = std::move(now);
    overlayMarks_ = std::move(marks);
    for (auto& [key, name] : names) names_[key] = std::move(name);
    std::erase_if(names_, [&](const auto& n) { return !overlays_.count(n.first); });
    return out;
}

std::string ScenarioPage::overlay() const {
    auto text = at(h_, screenPath(h_, "LoadingContainer.BarBg.ProgressBanner.ProgressText"));
    if (!text || !text->textPart) return "";
    std::string tip = "?";
    const auto& lines = h_.journal.lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (std::string_view(*it).starts_with(kTipLookup)) {
            tip = it->substr(std::string_view("localization_getString(\"").size());
            tip = tip.substr(0, tip.find('"'));
            break;
        }
    return "tip " + tip + ", " + text->textPart->text;
}

std::string ScenarioPage::built() const {
    if (!at(h_, "Screen")) return "the root holds " + names(pageRoot(h_));
    return "Screen holds " + names(at(h_, "Screen")) + "; World holds " + names(at(h_, "World"));
}

std::string ScenarioPage::badges() const {
    std::string out;
    for (const auto& w : kBadges) {
        auto e = at(h_, w.path);
        if (!e) continue;
        const std::string label(w.label);
        out += (out.empty() ? "" : ", ") + label.substr(0, label.find(' ')) + " " + (e->visible ? textOf(e, "NewText") : "none");
    }
    return out;
}

std::vector<std::string> ScenarioPage::settled(const Run& run, bool all) {
    // rolls that came to rest, in the order of the counters, those of the same frames on one line
    std::vector<std::pair<std::pair<int, int>, std::string>> lines;
    for (const auto& w : kTexts) {
        auto it = rolls_.find(w.label);
        if (it == rolls_.end() || (!all && !it->second.resting && it->second.last >= run.frame)) continue;
        const Roll r = it->second;
        rolls_.erase(it);
        // a single change was printed as it came
        if (r.steps == 1) continue;
        const std::string body = std::string(w.label) + " rolled from " + r.from + " to " + r.to;
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == std::pair(r.first, r.last); });
        if (line == lines.end()) {
            const std::string when = r.first == r.last
                                         ? "frame " + std::to_string(r.first) + " (" + run.seconds(r.firstAt) + " s): "
                                         : "frames " + std::to_string(r.first) + " to " + std::to_string(r.last) + " (" +
                                               run.seconds(r.firstAt) + " to " + run.seconds(r.lastAt) + " s): ";
            lines.emplace_back(std::pair(r.first, r.last), when + body);
        } else {
            line->second += "; " + body;
        }
    }
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(std::move(l.second));
    return out;
}

std::vector<std::string> ScenarioPage::settle(const Run& run) { return settled(run, true); }

std::vector<std::string> ScenarioPage::changes(const Run& run) {
    std::vector<std::string> out;
    const auto& page = h_.pages.page();
    const std::shared_ptr<void> screen = page ? page->screen : nullptr;
    if (screen != countersPage_.lock()) {
        // a page of its own: what the last one rolled has come to rest, and every figure appears anew
        out = settled(run, true);
        for (const auto& w : kTexts) shown_.erase(w.label);
        countersPage_ = screen;
    }
    std::string now;
    auto note = [&](const std::string& label, const std::string& value, bool bare = false) {
        auto& last = shown_[label];
        if (value == last) return;
        last = value;
        if (!value.empty()) now += (now.empty() ? "" : "; ") + (bare ? value : label + " " + value);
    };
    const bool overlay = at(h_, screenPath(h_, "LoadingContainer")) != nullptr;
    if (shown_.count("loading overlay") && !overlay && shown_["loading overlay"] == "shown")
        now += "loading overlay gone";
    shown_["loading overlay"] = overlay ? "shown" : "gone";
    for (const auto& w : kTexts) {
        // under the overlay a page shows the placeholders it was built with
        if (overlay) break;
        if (w.onlyOn && (!page || page->id != w.onlyOn)) continue;
        auto e = at(h_, w.path);
        std::string value = e && e->textPart ? e->textPart->text : "";
        if (w.shownBy)
            if (auto gate = at(h_, w.shownBy); !gate || !gate->shownOnScreen()) value.clear();
        // a notice of two lines on one
        std::replace(value.begin(), value.end(), '\n', ' ');
        auto& last = shown_[w.label];
        if (value == last) continue;
        auto roll = rolls_.find(w.label);
        if (last.empty() || value.empty()) {
            // a figure that appears or goes is no roll
            if (roll != rolls_.end()) roll->second.resting = true;
            note(w.label, value, w.bare);
            continue;
        }
        if (roll != rolls_.end() && !roll->second.resting) {
            // the frame after its last change: the roll goes on, unprinted
            roll->second.to = value;
            roll->second.last = run.frame;
            roll->second.lastAt = run.now;
            ++roll->second.steps;
            last = value;
            continue;
        }
        // a change after a rest shows at once, and starts a roll if the next frame changes it again
        rolls_[w.label] = Roll{last, value, run.frame, run.frame, run.now, run.now, 1, false};
        note(w.label, value, w.bare);
    }
    for (auto& line : settled(run, false)) out.push_back(std::move(line));
    for (const auto& w : kBadges) {
        auto e = at(h_, w.path);
        note(w.label, !e ? "" : e->visible ? textOf(e, "NewText") : "none");
    }
    if (at(h_, "Screen.LeftButtonsGroup")) {
        // the extra panel as the player sees it, a lit highlight marked
        std::string panel;
        for (const auto& w : kExtraButtons) {
            auto e = at(h_, w.path);
            if (!e || !e->visible) continue;
            auto lit = asSim(e->getChild("AddImage"));
            panel += (panel.empty() ? "" : ", ") + std::string(w.label) + (lit && lit->visible ? " (lit)" : "");
        }
        note("extra panel", panel.empty() ? "folded" : panel);
    } else {
        note("extra panel", "");
    }
    if (auto screenLayer = at(h_, "Screen"))
        note("screen layer", "at " + screenLayer->position.toString() + " size " + screenLayer->size.toString());
    if (!now.empty()) out.push_back(run.when() + now);
    return out;
}

std::vector<std::string> ScenarioPage::screens() {
    std::vector<std::string> out;
    const auto& page = h_.pages.page();
    std::shared_ptr<void> screen = page ? page->screen : nullptr;
    if (screen != page_.lock()) {
        if (pageSeen_ && page) out.push_back("page " + page->id + " opened");
        pageSeen_ = true;
        page_ = screen;
    }

    std::vector<std::string> now;
    for (const auto& p : h_.pages.popups()) now.push_back(p.id);
    for (const auto& id : popups_)
        if (std::find(now.begin(), now.end(), id) == now.end()) out.push_back("popup " + id + " closed");
    for (const auto& p : h_.pages.popups()) {
        if (std::find(popups_.begin(), popups_.end(), p.id) != popups_.end()) continue;
        std::string line = "popup " + p.id + " opened at layer " + std::to_string(p.layer);
        if (!researchTexts(asSim(p.root)).empty()) {
            // its own line follows, as it changes
        } else if (const auto cards = advisorTexts(asSim(p.root)); !cards.empty()) {
            line += ": " + cards;
        } else if (const auto shop = shopTexts(asSim(p.root)); !shop.empty()) {
            line += ": " + shop;
        } else if (const auto texts = popupTexts(asSim(p.root)); !texts.empty()) {
            line += ": " + texts;
        } else if (const auto corp = corporationTexts(asSim(p.root)); !corp.empty()) {
            line += ": " + corp;
        } else if (const auto state = switchShown(asSim(p.root)); !state.empty()) {
            line += ": " + textOf(asSim(p.root->getChild("Head")), "HeadText") + "; defend-base switch " + state;
        }
        out.push_back(line);
    }
    popups_ = std::move(now);

    std::string defend;
    for (const auto& p : h_.pages.popups())
        if (const auto state = switchShown(asSim(p.root)); !state.empty()) defend = state;
    if (!defend.empty() && !switch_.empty() && defend != switch_) out.push_back("defend-base switch " + defend);
    if (!defend.empty() || h_.pages.popups().empty()) switch_ = defend;

    std::string choices;
    for (const auto& p : h_.pages.popups()) {
        if (p.id != kNeedDownload || !p.root) continue;
        for (const auto& [label, path] : kDownloadChoices) {
            auto button = asSim(p.root->getChildByPath(path));
            auto size = button ? asSim(button->getChild("SmallText")) : nullptr;
            if (!button) continue;
            choices += std::string(choices.empty() ? "" : ", ") + label + " " +
                       (size && size->visible ? size->textPart->text : "-") + (button->disabled ? " (greyed)" : "");
        }
    }
    if (choices != choices_ && !choices.empty()) out.push_back("download choices: " + choices);
    choices_ = choices;

    std::string hire;
    for (const auto& p : h_.pages.popups())
        if (const auto texts = hireTexts(asSim(p.root)); !texts.empty()) hire = texts;
    if (hire != hire_ && !hire.empty()) out.push_back("hire troops: " + hire);
    hire_ = hire;
    std::string ships;
    for (const auto& p : h_.pages.popups())
        if (const auto texts = starshipTexts(asSim(p.root)); !texts.empty()) ships = texts;
    if (ships != ships_ && !ships.empty()) out.push_back("starships: " + ships);
    ships_ = ships;
    std::string research;
    for (const auto& p : h_.pages.popups())
        if (const auto texts = researchTexts(asSim(p.root)); !texts.empty()) research = texts;
    if (research != research_ && !research.empty()) out.push_back("research: " + research);
    research_ = research;

    const auto& wanted = h_.content.wanted;
    if (wanted.size() > wanted_) {
        std::string list;
        for (std::size_t i = wanted_; i < wanted.size(); ++i) list += (list.empty() ? "" : ", ") + wanted[i];
        out.push_back("packages queued for download: " + list);
    }
    wanted_ = wanted.size();

    const auto& base = dynamic_cast<const SimStarBase&>(*h_.doruVizu.getDoruVizu());
    if (base.savedChanges > saved_) out.push_back("the base stored (dev_saveChanges)");
    saved_ = base.savedChanges;
    // the developer screens' calls as the host was asked them: the troop groups, a developer
    // attack's base, the base search and the jumps to a base or a mission
    for (const auto& line : h_.journal.since(developerMark_))
        for (const char* call : kDeveloperCalls)
            if (line.starts_with(call)) out.push_back("the host is asked " + line);
    developerMark_ = h_.journal.mark();
    corporationLines(out);
    tabLines(out);
    for (auto& line : tutorial_.lines()) out.push_back(std::move(line));
    return out;
}

void ScenarioPage::tabLines(std::vector<std::string>& out) {
    // what the player's screens sent to the corporation chat room, before what they show of it
    const auto& sent = h_.chat.sent;
    for (std::size_t i = sent_; i < sent.size(); ++i)
        out.push_back("sent to the corporation chat (" + sent[i].type + "): " + sim::escaped(sent[i].text, false));
    sent_ = sent.size();

    for (const auto& screen : kTabbedScreens) {
        SimElementPtr root;
        for (const auto& p : h_.pages.popups())
            if (p.id == screen.id && p.root && p.root->isValid()) root = asSim(p.root);
        TabsShown& last = tabs_[screen.id];
        if (!root) {
            last = {};
            continue;
        }
        auto bar = asSim(root->getChildByPath(screen.bar));
        std::string tabs;
        if (bar)
            for (const auto& tab : bar->children) {
                if (!tab->name.ends_with("TabButton")) continue;
                auto mark = asSim(tab->getChild("SelectImage"));
                tabs += (tabs.empty() ? "" : ", ") + textOf(tab, "Text") + (mark && mark->visible ? " (selected)" : "");
            }
        if (tabs != last.tabs && !tabs.empty()) out.push_back("tabs: " + tabs);
        last.tabs = tabs;

        // without tabs the body is the content
        auto content = asSim(root->getChildByPath(tabs.empty() ? screen.bar : screen.content));
        auto rows = tabs.empty() ? nullptr : asSim(root->getChildByPath(screen.rows));
        std::vector<std::string> parts;
        if (content && content->shownOnScreen()) shownTexts(content, parts, rows.get());
        const std::string shows = joined(parts, "; ");
        if (shows != last.shows && !shows.empty()) out.push_back((tabs.empty() ? "shows: " : "tab shows: ") + shows);
        last.shows = shows;

        // a row that joins the list is one line more; a list built anew is said whole
        std::vector<std::string> now;
        if (rows && rows->shownOnScreen())
            for (const auto& row : rows->children) {
                std::vector<std::string> cells;
                shownTexts(row, cells);
                const std::string n = row->name.starts_with("Item_") ? row->name.substr(5) : row->name;
                now.push_back("tab row " + n + ": " + joined(cells, "; "));
            }
        const bool grown = now.size() >= last.rows.size() && std::equal(last.rows.begin(), last.rows.end(), now.begin());
        for (std::size_t i = grown ? last.rows.size() : 0; i < now.size(); ++i) out.push_back(now[i]);
        last.rows = std::move(now);
    }
}

void ScenarioPage::corporationLines(std::vector<std::string>& out) {
    // the applications' rows as they stand: "Item_1 Vega, Item_3 Deneb"
    std::string rows;
    bool listed = false;
    for (const auto& p : h_.pages.popups()) {
        auto list = p.id == kNewApplications && p.root ? asSim(p.root->getChildByPath(kApplicationRows)) : nullptr;
        if (!list) continue;
        listed = true;
        for (const auto& row : list->children) rows += (rows.empty() ? "" : ", ") + row->name + " " + textOf(row, "NameText");
    }
    if (listed && rows != applications_) out.push_back("applications: " + (rows.empty() ? std::string("none left") : rows));
    applications_ = listed ? rows : "";

    // the directory's and a profile's rows as they stand: "3 Zeta 900", "1 Vega President"
    for (const auto& [id, rowsPath, label, cells] : kCorporationLists) {
        std::string shownRows;
        bool open = false;
        for (const auto& p : h_.pages.popups()) {
            auto list = p.id == id && p.root ? asSim(p.root->getChildByPath(rowsPath)) : nullptr;
            if (!list) continue;
            open = true;
            for (const auto& row : list->children) {
                shownRows += (shownRows.empty() ? "" : ", ") + row->name.substr(5);
                for (const char* c : cells) shownRows += " " + textOf(row, c);
            }
        }
        std::string& last = lists_[id];
        if (open && shownRows != last && !shownRows.empty()) out.push_back(std::string(label) + ": " + shownRows);
        last = open ? shownRows : "";
    }

    auto toast = at(h_, "Screen.NotificationBg");
    const std::string shown = toast && toast->visible ? textOf(toast, "Text") : "";
    if (!shown.empty() && shown != toast_) out.push_back("toast: " + shown);
    toast_ = shown;

    // the corporation panel once a slide has ended: open, its right edge at its width, or closed, at its
    // handle's; where it stands as the page is built is no news
    auto panel = at(h_, "Screen.PanelCorporationRoot");
    auto handle = panel ? asSim(panel->getChild("MarkButton")) : nullptr;
    std::string rest;
    if (panel && panel->position.x == panel->size.x) rest = "open";
    else if (panel && handle && panel->position.x == handle->size.x) rest = "closed";
    if (!rest.empty() && !panelX_.empty() && rest != panelX_)
        out.push_back("corporation panel " + rest + " (x " + grouped(panel->position.x) + ")");
    if (!panel || !rest.empty()) panelX_ = rest;

    // the open tab's list as it stands: a chat row's sender, text and time, a rating row's rank, name,
    // role and value
    auto list = panel ? asSim(panel->getChildByPath("ContentContainer.Container.ListScaledBg.Scroller._container")) : nullptr;
    std::string tabRows;
    const char* kind = "";
    if (list) {
        for (const auto& row : list->children) {
            std::string line;
            if (auto item = asSim(row->getChild("Item"))) {
                kind = "chat";
                line = textOf(item, "FromText") + " " + textOf(item, "MessageText") + " (" + textOf(item, "TimeText") + ")";
            } else if (row->getChild("NumText")) {
                kind = "rating";
                auto icon = asSim(row->getChild("IconImage"));
                line = textOf(row, "NumText") + " " + textOf(row, "NameText") + " " + textOf(row, "StatusText") + " " + textOf(icon, "ValueText");
            } else continue;
            tabRows += (tabRows.empty() ? "" : "; ") + line;
        }
    }
    if (!tabRows.empty() && tabRows != panelRows_) out.push_back(std::string("corporation ") + kind + ": " + tabRows);
    panelRows_ = tabRows;
}

} // namespace scenario
