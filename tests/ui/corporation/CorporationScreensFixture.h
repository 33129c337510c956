/*
 * Opens popups by identifier over a plain page, runs them to rest, and reads or taps their
 * elements. Lookups go through the open popups anew on each call, so results follow every opening
 * and closing.
 */
#pragma once
// Screens the host opens by identifier over a plain page, found again by that identifier.

#include <memory>
#include <string>

#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"

class CorporationScreensTest : public UiTest {
protected:
    void SetUp() override {
        addPage("TestPage");
        openPage();
        settle();
    }
    void openScreen(const char* id) {
        sim.pages.showPopupFromScript(id, 15000, true);
        sim.frames(10, 0.1);
    }
    template <class T>
    std::shared_ptr<T> screen() const {
        // A popup with the right identifier but another type gives null, just as a closed one
        // does.
        for (const auto& p : sim.pages.popups())
            if (p.id == T::id) return std::dynamic_pointer_cast<T>(p.screen);
        return nullptr;
    }
    sim::SimElementPtr at(const char* id, const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == id && p.root) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    std::string textAt(const char* id, const std::string& path) const {
        auto e = at(id, path);
        // A missing element yields readable text, so a comparison fails with a message instead of
        // a crash.
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    void tapAndSettle(const char* id, const std::string& path) {
        ASSERT_TRUE(sim.pages.tapIn(id, path));
        sim.frames(10, 0.1);
    }
};
