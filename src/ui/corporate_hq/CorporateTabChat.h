#pragma once
// The corporate headquarters window's chat: the room's stored messages and those that come while it is
// shown, each row with its time, sender, recipient and a Reply, and an input that echoes the player's
// own line at once and sends it to the room.

#include <functional>
#include <string>
#include <vector>

#include "corporation_client/chat.h"
#include "ui/corporate_hq/CorporateTab.h"

namespace starbase {

// The age of a message of that time (seconds since 1970): "now", "5m ago", "2h 5m ago", "1d 2h 5m ago".
std::string convertTimeToChatString(double time);

class CorporateTabChat : public corporateTabs::CorporateTab {
public:
    static constexpr const char* ListenerKey = "CorporateTabChat.onChatMessage";
    static constexpr const char* Rows = "Body.TabContent.ScrollerScaledBg.Scroller._container";
    static constexpr const char* TextEditPath = "Body.TabContent.SendCon.TextEdit";
    static constexpr int MaxChars = 100;

    struct Row {
        std::string from, to, date, message;
    };
    // Kept for the run: a row's number is its place here, and later builds number on.
    struct State {
        std::vector<Row> MessageArray;
        ChatMessageRecordPtr lastMessageProcessed;
        host::UIElementPtr TextEditElem, ScrollerElem;
        std::function<void(const std::string&, std::function<void()>)> addItem; // the window's, held weakly
    };
    static State& state();

    host::UIElementPtr createElem(corporateTabs::TabHost& host) override;

    static void onChatMessageReceived(const ChatMessageRecordPtr& record);
    static void setTargetPlayerName(int row);
    static void parseNewMessage();
    static void addNewMessage(const std::string& from, const std::string& to, const std::string& date, const std::string& message);
    static void updateList();
    // The window takes the listener off with the tab's content.
    static void removeListener();
};

} // namespace starbase
