#pragma once
// The own-base page shown over a base, with map objects the host makes on it: the action bar and the
// world overlays are read from the host's element tree.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseObjectPtr.h"
#include "core/objects.h"
#include "sim/SimGameState.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"
#include "ui/pages/HUDFixture.h"
#include "ui/objects/ObjectBaseUI.h"

namespace starbase {
class BaseBuilding;
} // namespace starbase

using namespace starbase;

class OverlayTest : public HUDTest {
protected:
    static constexpr const char* kBar = "Screen.ObjectBaseUIContainer";
    static constexpr const char* kRow = "Screen.ObjectBaseUIContainer.ButtonsContainer";

    void SetUp() override {
        HUDTest::SetUp();
        // each caption reads as its kind, so a row reads as the kinds it shows
        for (const auto& kind : ObjectBaseUI::ButtonType()) say(kind.captionKey, kind.name);
        say("BUILDING_BANNER_TEXT", "&building L&level");
        say("TIMEUNIT_HOUR", "h");
        for (const char* key : {"HEADQUARTERS", "TITAN_MINE", "STAR_PORT", "DRONE_POD", "GARBAGE", "ACADEMY"}) say(key, key);
        for (const char* key : {"BUILD_UPGRADING_PROCESS", "BUILD_BUILDING_PROCESS", "BUILD_UPGRADING_QUEUE",
                                "STARSHIP_UPGRADING_PROCESS", "STARSHIP_BUILDING_PROCESS", "UNITS_PRODUCTION_PROCESS",
                                "UNIT_UPGRADING_PROCESS"})
            say(key, key);
    }

    void say(const std::string& key, const std::string& text) { sim.localization.set(0, key, text); }
    // The toasts since the mark, by their error sounds: the not-enough-resources popup sounds one of its
    // own at each opening.
    std::size_t toastsSince(std::size_t mark) const {
        return countSince(mark, "GameSound_play(\"error\")") -
               countSince(mark, "showPopupFromScript(\"scripts/ui/PopupNoResources\"");
    }

    // A record the host adds to the loaded base, prepared, then its map object made and set up. (A
    // template, as recordOf is, so that only a test that calls the object compiles against its class.)
    template <class T = BaseBuilding>
    std::shared_ptr<T> build(const std::string& type, Vec2 cell, const std::function<void(sim::SimRecord&)>& prepare = {},
                             int level = 1) {
        const auto rt = sim::SimTables::get().recordType(type);
        if (!rt) return nullptr;
        auto record = sim.gameState.addRecord(rt->kind, rt->type, cell, level);
        if (prepare) prepare(*record);
        if (!sim.gameState.bind(record)) return nullptr;
        return std::dynamic_pointer_cast<T>(objects::getObjectByUID(record->uid));
    }
    template <class T>
    static sim::SimRecordPtr recordOf(const std::shared_ptr<T>& o) {
        return std::dynamic_pointer_cast<sim::SimRecord>(o->getAPI());
    }

    // The player taps the object on the map (none: taps the ground).
    void select(const std::shared_ptr<BaseObject>& o) { sim.world.tap(o ? sim.world.find(o.get()) : nullptr); }
    // Frames until every animation of the bar has run out.
    void settle() { sim.frames(20, 0.05); }

    // The row as the player reads it: each button's caption, "*" after a greyed one.
    std::string row() const {
        std::string out;
        auto container = el(kRow);
        if (!container) return "<none>";
        for (const auto& wall : container->children) {
            auto button = sim::asSim(wall->getChild("Button"));
            auto text = button ? sim::asSim(button->getChild("Text")) : nullptr;
            out += (out.empty() ? "" : ", ") + (text ? text->textPart->text : "?") + (button && button->disabled ? "*" : "");
        }
        return out;
    }
    bool barShown() const {
        auto bar = el(kBar);
        return bar && bar->visible && ObjectBaseUI::isVisible();
    }
    sim::SimElementPtr button(int n, const std::string& part = "") const {
        return el(std::string(kRow) + ".Wall_" + std::to_string(n) + ".Button" + (part.empty() ? "" : "." + part));
    }
    std::string banner(const char* name) const { return text(std::string(kBar) + "." + name + ".Text"); }

    // The children of a world overlay's container.
    std::vector<sim::SimElementPtr> overlay(const std::string& container) const {
        auto c = el("World." + container);
        return c ? c->children : std::vector<sim::SimElementPtr>{};
    }
};
