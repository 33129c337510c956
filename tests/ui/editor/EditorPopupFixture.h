#pragma once
// The developer's popups over the open editor page: a developer on a developer base, the popup opened
// and shown, its elements by path, and the page's toast.

#include <string>

#include "host/GameStateTypes.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUDFixture.h"

class EditorPopupTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        sim.state.canManageOwnBase = true;
        sim.state.mode = DoruVizu::modeDeveloper;
        sim.state.scene = {{"headquarters", {20, 20}, 3}};
    }
    // The editor page, loaded and shown, with the popup opened over it by the page's button and shown.
    void openFromEditor(const char* button, const char* popup) {
        sim.pages.gotoPageFromScript(Editor::id, 10000);
        sim.frames(2, kFrame);
        ASSERT_TRUE(sim.pages.tap(button));
        sim.frames(10, kFrame);
        ASSERT_TRUE(sim.pages.isOpen(popup));
    }
    sim::SimElementPtr in(const char* popup, const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == popup) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    std::string toast() const { return text("NotificationBg.Text"); }
};
