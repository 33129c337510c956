#pragma once
// The corporation side panel of the own-base page: a strip that slides in from the screen's left edge
// with the corporation's trophies and level, its settings and directory buttons and three tabs (chat,
// level bonuses, member ratings), or, without a corporation, the way to join or found one. Its handle
// is built hidden, so only the page's calls and the corporation events reach it; those it hears from
// its create to its destroy, open or not. It also holds the applications poll and the one hint bubble
// its tabs open beside list rows.
//
// It is no screen: the own-base page calls create, destroy, onUpdate, onButtonClicked and
// onCustomPropEvent, and its state lives in the Game. The tabs are namespaces of their own
// (PanelCorporationTabs.h).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "corporation_client/records.h"
#include "host/Host.h"
#include "host/Vec2.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "uikit/Screen.h"

namespace starbase {

namespace PanelCorporation {

inline constexpr const char* RootName = "PanelCorporationRoot";
inline constexpr double Width = 427;    // open, the root's right edge stands here
inline constexpr double MarkWidth = 46; // closed, only the handle shows
inline constexpr double ContentWidth = Width - MarkWidth;
inline constexpr double CommonInfoHeight = 80;
inline constexpr double TabsHeight = 64;

// The tab buttons' paths under the content, the names SelectTab takes.
namespace TabName {
inline constexpr const char* Chat = "TabsCon.ChatTabButton";
inline constexpr const char* Bonus = "TabsCon.BonusTabButton";
inline constexpr const char* Rating = "TabsCon.RatingTabButton";
inline constexpr const char* War = "TabsCon.WarTabButton"; // no button is built for it
} // namespace TabName

// Full click paths as the page hands them on: its "Screen" element, then the panel's root.
namespace Path {
inline constexpr const char* Root = "Screen.PanelCorporationRoot";
inline constexpr const char* Content = "Screen.PanelCorporationRoot.ContentContainer";
// The tab container; the rows of a tab's scrolled list and the bubble's buttons lie under the next two.
inline constexpr const char* Container = "Screen.PanelCorporationRoot.ContentContainer.Container";
inline constexpr const char* List = "Screen.PanelCorporationRoot.ContentContainer.Container.ListScaledBg.Scroller._container";
inline constexpr const char* HintBody = "Screen.PanelCorporationRoot.ContentContainer.Container.HintContainer.HintScaledBg";
} // namespace Path

// The slide: linear from a fixed start over timeMax seconds.
struct AnimRecord {
    bool isUse = false;  // a slide runs
    bool isShow = false; // opening rather than closing
    double startX = 0;
    double shiftX = 0;
    double timeFlag = 0; // seconds elapsed
    static constexpr double timeMax = 0.25;
};

// Where the tab container lies under the content: its top middle at pos from the content's top middle.
struct TabContentInfoRecord {
    Vec2 size;
    Vec2 pos;
};

struct TabRecord {
    std::string currentTabName; // "" while none is selected
};

// A tab's bubble filler: fills the bubble's body for the id; false drops the bubble.
using HintContent = std::function<bool(const host::UIElementPtr& body, int id)>;

struct HintRecord {
    int id = -1;    // -1: no bubble
    Vec2 globalPos; // the screen point the arrow points at
    host::UIElementPtr elem;
    HintContent contentCreator;
};

// A scroller's full path to its own path and its slider's, both under the tab container.
using SlideLinks = std::map<std::string, std::pair<std::string, std::string>>;

struct State {
    host::UIElementPtr mRootElement;       // "PanelCorporationRoot"
    host::UIElementPtr mMarkElement;       // the handle "MarkButton"
    host::UIElementPtr mContentElement;    // "ContentContainer", from an opening's start to a closing's end
    host::UIElementPtr mTabContentElement; // the current tab's "Container"
    TabContentInfoRecord TabContentInfo;
    AnimRecord Anim;
    TabRecord Tab;
    HintRecord Hint;
    ButtonTable ButtonsCallback;     // the fixed paths; the handle's action changes at each slide's end
    ButtonTable ListButtonsCallback; // the tabs' rows and bubble buttons, emptied at each tab selection
    SlideLinks SlideLink;
    CodeTable TextEditCallback;
    // The rating tab's wait banner while it is up; the panel's frame advances it.
    host::UIElementPtr ratingWaitPanel;
    // What outlives a showing of its tab: the chat's member list (the client's cached list itself, so
    // the client's own edits show in it) and its request under way, the war mode, the bonus texts.
    MemberListPtr CashedMembersList;
    bool isWaitMemberListResponse = false;
    bool IsWar = false;
    std::vector<Bonus::Entry> BonusInfo;
    // Move on when the panel is destroyed, and when a tab ends: late answers check them.
    std::uint64_t generation = 0;
    std::uint64_t tabGeneration = 0;
};
State& state();

// An answer that may come after the panel, or the tab, that asked for it has ended: it runs only while
// the same panel (whilePanel) or the same showing of the tab (whileTab) is in place.
template <class... A>
std::function<void(A...)> whilePanel(std::function<void(A...)> fn) {
    return [generation = state().generation, fn = std::move(fn)](A... args) {
        if (fn && state().generation == generation) fn(args...);
    };
}
template <class... A>
std::function<void(A...)> whileTab(std::function<void(A...)> fn) {
    return [generation = state().tabGeneration, fn = std::move(fn)](A... args) {
        if (fn && state().tabGeneration == generation) fn(args...);
    };
}

// --- what the page and other screens call ----------------------------------------------------------
// Builds the root and the hidden handle into the page's "Screen" element, closed, and listens to the
// corporation events.
void create(const host::UIElementPtr& parent);
// Ends the current tab and the listening; the elements go with the page.
void destroy();
void onUpdate(double dt);
void onButtonClicked(const std::string& path);
void onCustomPropEvent(const std::string& path, int prop, int event);
// Closed within the call, from any state.
void forceHide();
// The handle keeps the caption and arrows it was built with.
void updateMarkText();
void updateMarkElement(bool closed);

// --- the slide --------------------------------------------------------------------------------------
void show();
void showEnd();
void hide();
void hideEnd();
namespace Anim {
void update(double dt);
} // namespace Anim

// --- content ------------------------------------------------------------------------------------------
void createContentElement();
void deleteContentElement();
void createCommonInfo(const host::UIElementPtr& content);
void updateTrophiesInfo();
void updateLevelInfo();
void updateLevelProgress();
void onSettingsCallback();
void onFindCallback();
void onJoinCallback();
void onCreateCallback();
void createTabContainer(const host::UIElementPtr& content);
// A tab button of 106 x 74 with its hidden "SelectImage" and, given one, its "Icon"; the caller adds it.
host::UIElementPtr createTab(const std::string& name, const std::optional<std::string>& icon, Vec2 anchor, Vec2 align,
                             Vec2 position);
// A list row "Item_" + number of 340 x 50 that divides a list, its tap hiding the bubble.
host::UIElementPtr createDividerItem(int number, const std::string& text);

namespace Tab {
// Selects the tab of a tab button's path: the one before ends, a fresh container is made and the tab
// built into it. The selected tab again changes nothing.
void SelectTab(const std::string& name);
void destroyCurrentTab();
} // namespace Tab

// --- the corporation events ----------------------------------------------------------------------
void onKickCallback();
void onNewInviteCallback();
void onAcceptInviteCallback(const std::string& corporationName);
void onRejectInviteCallback(const std::string& corporationName);
void onYouNewPresidentCallback();

// --- the hint bubble ----------------------------------------------------------------------------
namespace Hint {
// The bubble of that id, the current tab's filler filling it; the id of the open bubble closes it.
void show(int id);
void hide();
bool isShow();
void create();
// Places the bubble's left-middle point, its arrow's tip, on the screen point.
void setGlobalPosition(Vec2 point);
// Keeps the bubble's body 2 px inside the screen's top and bottom; the arrow stays.
void checkScreenCrop();
// The member action buttons the player's own role allows for a member of that position (corpPosition).
void memberActionHint(const host::UIElementPtr& body, int memberPosition);
} // namespace Hint

// --- the applications poll -------------------------------------------------------------------------
namespace Invites {

inline constexpr int Limit = 50; // applications asked for at most

struct Entry {
    std::string applicationId;
    std::string playerId;
    std::string name;
    int level = 0;
    int trophie = 0;
    int warpoint = 0;
};

struct State {
    std::vector<Entry> InfoArray; // in the answer's order
};
State& state();

// Asks for the applications to the player's corporation; with openWindow, a completed answer with any
// opens the applications popup unless it is open.
void newInvitesRequest(bool openWindow);
// A completed answer replaces the list.
void newInvitesResponce(ReplyStatus status, const ApplicationListPtr& applications, bool withNotice = true);
void newInvitesResponceWithOpenWindow(ReplyStatus status, const ApplicationListPtr& applications);

} // namespace Invites

} // namespace PanelCorporation

} // namespace starbase
