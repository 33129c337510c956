/*
 * Puts a known base state and known texts under the shop tests, then gives them ways to open
 * popups and to read the result. SetUp fills the texts and the stock before the own-base page
 * opens, and clears the marks of new kinds after it. Popups go through the host's stack, and a
 * list learns its category from the shared UI buffer. The readers build on one another: root()
 * finds a popup's tree, at() walks a path in it, and the text and card helpers go through at(), so
 * a closed popup gives an empty answer and not a crash.
 */
#pragma once
// The own-base page over a base, with the shop's popups opened through the host as their openers do,
// and their trees read by popup.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimStore.h"
#include "sim/SimUI.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/shop/PopupShopList.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

class ShopTest : public OverlayTest {
protected:
    using Shop = UIBuffer::BufferShopTypeRecord;
    using Const = UIBuffer::BufferNoResourcesConst;

    // The order matters: texts and stock have to stand before openAndShow() builds the page, while
    // the new marks are cleared after it, so whatever opening put there is gone too.
    void SetUp() override {
        OverlayTest::SetUp();
        // The texts keep their &placeholders so that a test sees what was filled in. The _II and
        // _IU forms differ by an apostrophe, "titan" against "titan'", which shows which form a
        // message picked.
        for (auto [key, text] :
             {std::pair{"NOT_ENOUGH_RESOURCE_HEADER", "Not enough &resource"},
              {"NOT_ENOUGH_RESOURCE_DESCRIPTION", "&value more &resource to &action"},
              {"NOT_ENOUGH_RESOURCE_BUTTON_BUY", "Buy &resource"}, {"TITAN_II", "titan"}, {"TITAN_IU", "titan'"},
              {"ENERGY_II", "energy"}, {"ENERGY_IU", "energy'"}, {"ANTIMATTER", "antimatter"},
              {"CRYSTALS_II", "crystals"}, {"CRYSTALS_IU", "crystals'"},
              {"NOT_ENOUGH_RESOURCE_ACTION_5", "build"}, {"NOT_ENOUGH_RESOURCE_ACTION_6", "protect"},
              {"NOT_ENOUGH_RESOURCE_ACTION_9", "buy resources"}, {"SHOP_MAXIMUM_REACHED", "maximum"},
              {"BUILDING_LEVEL_REQUIRED", "&building &level"}, {"ALL_STORAGES_ARE_FULL", "full"},
              {"SHOP_SHIELD_ACTIVATE", "running"}, {"SHOP_ANOTHER_SHIELD_ACTIVATE", "another running"},
              {"SHOP_SHIELD_RECHARGING", "recharging"}, {"SHOP_DEFENSE_BUILDINGS", "Defence"},
              {"SHOP_CIVIL_BUILDINGS", "Civil"}, {"SHOP_RESOURCES", "Resources"}, {"NEW", "new"},
              {"NOTIFICATION_ALL_DRONES_ARE_BUSY", "All drones are busy"}})
            say(key, text);
        sim.state.headquartersLevel = 3;
        sim.state.resources[0] = 1000;
        sim.state.resources[1] = 1000;
        sim.state.crystals = 250;
        openAndShow();
        // no kind is new unless a test says so
        for (auto& [category, row] : buffer().BufferShopType.info) row.countNew.clear();
    }

    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }

    // Settles before returning, so callers read the popup after its opening has run its course.
    void open(const char* id) {
        sim.pages.showPopupFromScript(id, 15000, true);
        settle();
    }
    void openList(int category) {
        // The category is written first because the opening call carries only the popup's id;
        // tapping a tile of the category page leaves the same value in the buffer.
        buffer().BufferShopType.currentType = category;
        open(PopupShopList::id);
    }

    // Null when no popup of that id is open, which the readers below pass on; with two of the same
    // id, the first in the host's order is taken.
    sim::SimElementPtr root(const std::string& id) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == id) return sim::asSim(p.root);
        return nullptr;
    }
    sim::SimElementPtr at(const std::string& id, const std::string& path) const {
        auto r = root(id);
        return r ? sim::asSim(r->getChildByPath(path)) : nullptr;
    }
    std::string textAt(const std::string& id, const std::string& path) const {
        auto e = at(id, path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    static std::string cardPath(int n) { return PopupShopList::CardPrefix + std::to_string(n); }
    sim::SimElementPtr card(const std::string& id, int n) const { return at(id, cardPath(n)); }
    // Returns a copy of the child list, so a test can keep it and compare it with the cards after
    // a refresh.
    std::vector<sim::SimElementPtr> cards(const std::string& id) const {
        auto scroller = at(id, PopupShopList::ScrollerPath);
        return scroller ? scroller->scrollerPart->container()->children : std::vector<sim::SimElementPtr>{};
    }
    std::string cardText(const std::string& id, int n, const std::string& part) const {
        return textAt(id, cardPath(n) + "." + part);
    }
    // Reads the element's own flag; a hidden parent does not make the answer false.
    bool shown(const std::string& id, int n, const std::string& part) const {
        auto e = at(id, cardPath(n) + "." + part);
        return e && e->visible;
    }
    // A greyed card shows its grey picture (the element's own disabled state also follows the popup stack).
    bool greyed(const std::string& id, int n) const { return shown(id, n, "DisImage"); }
    // A list that is not open gives -1.
    double scrollX(const std::string& id) const {
        auto scroller = at(id, PopupShopList::ScrollerPath);
        return scroller ? scroller->scrollerPart->position.x : -1;
    }
    // Joins the three counters with single spaces so that one string compares them all; the third
    // one read is ResCon_4, not ResCon_3.
    std::string counters(const std::string& id) const {
        return textAt(id, "Body.ResCon.ResCon_1.Text") + " " + textAt(id, "Body.ResCon.ResCon_2.Text") + " " +
               textAt(id, "Body.ResCon.ResCon_4.Text");
    }
    // Keeps the host's order, so a popup opened over another comes after it.
    std::vector<std::string> openPopups() const {
        std::vector<std::string> out;
        for (const auto& p : sim.pages.popups()) out.push_back(p.id);
        return out;
    }
    // The host's packs as a test lists them: name, resource, size.
    void packs(const std::vector<std::tuple<std::string, int, int>>& list) {
        // The packs of an earlier call are dropped first. The last two values are the same in each
        // pack, so packs differ only by what the test lists.
        sim.store.packs.clear();
        for (const auto& [name, resource, size] : list) sim.store.packs.push_back({name, resource, size, 100, 10});
    }
};
