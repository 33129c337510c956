/*
 * Prepares a page for tests of the download confirmation and gives them ways to read it. SetUp
 * registers the building type and the plain popup before it opens the page, so both are known by
 * then. The helpers look the confirmation up afresh among the open popups, so a closed one reads
 * as null, false or "<hidden>".
 */
#pragma once
// The own-base page with a building type whose art from level 5 on is a content package per level
// ("zip.tower.5" ...), which the device lacks until a test says otherwise, and a plain popup to stand
// under the download confirmation.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ObjectManager.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/BuildingStandIns.h"
#include "ui/objects/OverlayFixture.h"
#include "uikit/DownloadManager.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"
#include "uikit/UITools.h"

using namespace starbase;

class DownloadStandInPopup : public Popup {
protected:
    void build(Vec2) override { mRootElement = UITools::createPopupRoot("StandIn", 0, {300, 200}); }
};

class DownloadTest : public OverlayTest {
protected:
    static constexpr const char* kStandIn = "scripts/ui/PopupStandIn";
    static constexpr const char* kPopup = ScreenIds::PopupNeedDownload;

    void SetUp() override {
        OverlayTest::SetUp();
        ObjectClass tower = ObjectManager::classRow<stand_in::Building>(true);
        tower.getNormalModeAtlases = [](int level) {
            const std::string n = std::to_string(level);
            // Level 4 gives tower_4 from "textures/builds", level 5 gives tower_5 from
            // "zip/tower/5".
            return AtlasList{{"tower_" + n, level >= 5 ? "zip/tower/" + n : "textures/builds"}};
        };
        tower.getBattleModeAtlases = [](int) { return AtlasList{}; };
        ObjectManager::registerClass("gattling_tower", tower);
        sim.game().state<ScreenRegistry>().add(kStandIn, [] { return std::make_shared<DownloadStandInPopup>(); });
        // Last, so the page opens with the tower type already registered.
        openAndShow();
    }

    DownloadManager::State& manager() { return DownloadManager::state(); }
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == kPopup && p.root) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    bool sizeShown(const std::string& button) const {
        auto t = at("Body." + button + ".SmallText");
        return t && t->visible;
    }
    std::string sizeText(const std::string& button) const {
        auto t = at("Body." + button + ".SmallText");
        // The marker keeps a missing or hidden size apart from one that is shown but empty.
        return t && t->visible ? t->textPart->text : "<hidden>";
    }
    bool enabled(const std::string& button) const {
        auto b = at("Body." + button);
        // A button that isn't there counts as not enabled.
        return b && !b->disabled;
    }
};
