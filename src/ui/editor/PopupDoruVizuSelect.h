#pragma once
// The developer's base selection: a search for a player's base by one of four kinds of name, answered
// later by the host with the player's id, from which the developer visits the base or opens it in the
// editor; and every tutorial and campaign mission, each opening in the editor. Its texts are literals
// of its own.

#include <cstddef>
#include <string>

#include "host/Developer.h"
#include "uikit/Notification.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupDoruVizuSelect : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupDoruVizuSelect";
    static constexpr const char* RootName = "PopupDoruVizuSelect";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* SearchBox = "Body.SearchScaledBg";
    static constexpr const char* SearchEditPath = "Body.SearchScaledBg.SearchBaseText.TextEdit";
    static constexpr const char* SearchButtonPath = "Body.SearchScaledBg.GetMyBaseButton";
    static constexpr const char* FoundIdPath = "Body.SearchedBadeId.TextEdit";
    static constexpr const char* GuestPath = "Body.GuestButton";
    static constexpr const char* GoToBasePath = "Body.GoToBaseButton";
    static constexpr const char* ScrollerPath = "Body.SingleMissionsScaledBg.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.SingleMissionsScaledBg.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr const char* NoRight = Notification::NoPermission;

    // The search kinds' buttons, left to right.
    struct SearchKind {
        const char* button;
        const char* caption;
        host::DoruVizuSearchParam::Param kind;
    };
    static constexpr SearchKind SearchKinds[] = {
        {"GameCenterIDButton", "GameCenter", host::DoruVizuSearchParam::sbspGameCenter},
        {"EmailButton", "Email", host::DoruVizuSearchParam::sbspEmail},
        {"FaceBookButton", "FaceBook", host::DoruVizuSearchParam::sbspFBId},
        {"PlayerNameButton", "PlayerName", host::DoruVizuSearchParam::sbspPlayerName},
    };

    // The host's answer to a search, to the open selection: the id in the found-id field and both jumps
    // enabled, whichever search it answers.
    void onDoruVizuFound(const std::string& playerId);

    int mCurrentSearchType = host::DoruVizuSearchParam::sbspPlayerName;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { applyDisabled(); }
    void onShiftTopCallback() override { applyDisabled(); }

private:
    void buildSearchBox(const host::UIElementPtr& body);
    void buildMissionBox(const host::UIElementPtr& body);
    void buildJumps(const host::UIElementPtr& body);
    void selectSearchType(std::size_t index);
    void searchMyBaseButton();
    void jump(bool guest);
    void onGuest() { jump(true); }
    void onGoToBase() { jump(false); }
    void updateScrollerContainer();
    void openMission(const std::string& name);
    // The jumps stay off until the first answer, the list's slider always: the popup stack gives every
    // element back at its releases.
    void disableJumps();
    void applyDisabled();

    bool mFound = false; // an answer has come
};

} // namespace starbase
