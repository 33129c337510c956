#pragma once
// The corporate headquarters window of the early corporation design: for a player in a corporation
// seven tabs (battles, performance, resources, upgrade, chat, settings, applicants) built by four tab
// modules, otherwise the panels to found or join one. Whether the player has a corporation, and leads
// it, are the flags of BufferCorpInfo, which each opening turns over. Its texts are English as they stand.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/corporate_hq/CorporateTab.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupCorporateHQInformation : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupCorporateHQInformation";
    static constexpr const char* RootName = "PopupCorporateHQInfo";
    static constexpr Vec2 ContentLess{40, 95};

    bool onButtonClicked(const std::string& path) override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;
    void onDestroy() override;

    // A tab button's path, "Body.BattlesTabButton" ...: the tab it names is built afresh.
    void SelectTab(const std::string& path);
    // The current tab built again from nothing.
    void updateContent();

    Vec2 contentSize() const { return mContentSize; }
    const corporateTabs::Tables& tables() const { return mTables; }

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override;

private:
    void buildTabs();
    void buildNoCorporation();
    void reapplyDisabled();
    void addItem(const std::string& path, std::function<void()> fn);

    Vec2 mContentSize;
    host::UIElementPtr mContentElement;
    corporateTabs::Tables mTables;
    std::function<void()> currentTabCallback;
    std::vector<host::UIElementPtr> mDisabled; // of the current content
    bool mChatLoaded = false;
};

} // namespace starbase
