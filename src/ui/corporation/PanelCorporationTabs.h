#pragma once
// The tabs of the corporation side panel, each a namespace with create and destroy, and the operations
// of theirs that the panel's fixed button and text-edit tables reach.
//
// What a tab may count on and must keep:
// - create builds into state().mTabContentElement, a fresh "Container" of state().TabContentInfo.size,
//   with ListButtonsCallback emptied, no bubble and no bubble filler; it sets Hint's contentCreator to
//   its filler when it opens bubbles.
// - Its rows and bubble buttons go into ListButtonsCallback under their full paths (Path::List,
//   Path::HintBody); a list "ListScaledBg" > "Scroller" with "ListScaledBg" > "SliderContainer" > "Slider"
//   gets its slider moved by the panel. A bubble opens with Hint::hide, Hint::setGlobalPosition and
//   Hint::show.
// - destroy releases what create took (listeners, icons, the rating banner in ratingWaitPanel) and may
//   run again on a tab already ended: a forceHide on a closed panel ends the tab last selected once more.
// - An answer that may come late is wrapped in whileTab, and so reaches nothing once the tab has ended.
// What outlives a showing of a tab (the chat's member list, the war mode, the bonus texts) is in the
// panel's State; what one showing builds is in the tab's own state, made afresh by its create.

#include <functional>
#include <string>
#include <vector>

#include "core/timed.h"
#include "corporation_client/chat.h"
#include "corporation_client/records.h"
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace PanelCorporation {

// The list scroller's path and its rows' under the tab container, which every list tab shares.
inline constexpr const char* ListScrollerPath = "ListScaledBg.Scroller";
inline constexpr const char* ListRowsPath = "ListScaledBg.Scroller._container";

// The scrolled list with its display-only slider that the panel moves: "ListScaledBg" of that size at
// the container's bottom, its scroller that much smaller than the frame.
host::UIElementPtr createListFrame(Vec2 frameSize, Vec2 scrollerLess, double scrollerNumber, int scrollerLayer);
// Opens the bubble of that id beside the element at the path under the tab container: its arrow at the
// element's vertical middle, that far inside its right edge. False when the element is not there.
bool showHintBeside(const std::string& path, double insideRight, int id);
// The member bubble's four buttons, bound to the tab's action for its row: 0 visit ... 3 kick.
void bindMemberActions(const std::function<void(int action, int row)>& onAction, int row);
// Leaves the base for the guest view of that player's.
void visitMember(const std::string& playerId);
// The kick confirmation for a member, its Yes running the given action.
void confirmKick(const std::string& name, std::function<void()> onYes);

namespace Chat {

inline constexpr const char* ChatType = "chat";
inline constexpr const char* RequestTroopsType = "request_troops";
inline constexpr const char* SystemType = "system";
inline constexpr int MaxChars = 100;
inline constexpr const char* DonateIconsOwner = "PopupDonateTroops";

struct Row {
    ChatMessageRecordPtr record;
    std::string stringFrom; // the sender line as shown
    std::string stringTime; // the time text as last shown
    double height = 0;
};

struct State {
    std::vector<Row> MessageArray; // row n is entry n - 1
    host::UIElementPtr TextEditElem;
    host::UIElementPtr ScrollerElem;
    bool IsRequestTroopsHint = false;
};
State& state();

void create();
void destroy();
void enterTextEdit();     // "SendButton"
void sentTroopsRequest(); // "RequestButton", which is not built
void editTextCallback(int event);
void onChatMessageReceived(const ChatMessageRecordPtr& record);
void updateList();
void addNewMessage(const ChatMessageRecordPtr& record);
host::UIElementPtr createMessageItem(int n, Row& row);
void flushList();
void refreshTime();
void refreshPlayerExists();
void updateCashedMembersList(bool fresh);
void onUpdateCashedMembersListCallback(ReplyStatus status, const MemberListPtr& members);
int getMemberPositionById(const std::string& playerId);
void showHint(int row);
void showRequestTroopsHint(int row);
bool hintContent(const host::UIElementPtr& body, int row);
void onHintButtonClick(int action, int row);
void onKickConfirme(const std::string& playerId);
// The troops of a type stored over all starports.
int storedTroops(int unitType);

} // namespace Chat

namespace Bonus {

inline constexpr int Rows = 33;

struct Entry {
    int needLevel = 0;
    std::string name; // resolved once
    std::string tip;
    bool isLock = false;
};
// The 33 rows with their texts, resolved as the panel is made.
std::vector<Entry> makeInfo();

void create();
void destroy();
void fillList(const host::UIElementPtr& scroller);
void showHint(int number, int index);
bool hintContent(const host::UIElementPtr& body, int index);

} // namespace Bonus

namespace Rating {

enum Type : int { TYPE_NONE = -1, TYPE_TROPHIE = 0, TYPE_TROOOP = 1, TYPE_WARPOINT = 2 };
// A failed answer is asked again this often at most, that far apart.
inline constexpr int MaxRetries = 3;
inline constexpr double RetryDelay = 2;

struct Member {
    std::string id, name;
    int position = 0;
};

struct State {
    int CurrentType = TYPE_NONE;
    std::string currentTabName;
    host::UIElementPtr ScrollerElem;
    int ItemCnt = 0;
    std::vector<host::UIElementPtr> Rows; // as built, so that a clear looks none up
    bool IsValid = false;
    std::vector<Member> MembersList; // row k is entry k - 1
    int request = 0;                  // the latest request: only its answer fills the list
    int retries = 0;                  // failed answers asked again for it
    timed::TimedPtr retryTimer;
};
State& state();

void create();
void destroy();
void SelectTab(const std::string& name); // a sub-tab: "TabsCon.TrophieTabButton" ...
void clearList();
void requestList();
void requestCachedList();
void fillList(int request, ReplyStatus status, const MemberListPtr& members);
void showHint(int row);
bool hintContent(const host::UIElementPtr& body, int row);
void onHintButtonClick(int action, int row);
void onKickConfirme(const std::string& playerId);

} // namespace Rating

namespace War {

struct Entry {
    bool isYou = false;
    const char* name;
    int warpoint = 0;
};
inline constexpr Entry Info[] = {
    {false, "Corporate 1", 2500},
    {true, "Corporate 2", 2000},
    {false, "Corporate 3", 1000},
    {false, "Corporate 4", 500},
};
inline constexpr double RowHeight = 90;
inline constexpr double MinGap = 36;

// The tops of the rows in a list of that height, from row 1.
std::vector<double> rowTops(double listHeight);

void create();
void destroy();
void onDeclareWar();
void showHint(int row);
bool hintContent(const host::UIElementPtr& body, int row);
void onHintButtonClick(int action, int row);

} // namespace War

} // namespace PanelCorporation

} // namespace starbase
