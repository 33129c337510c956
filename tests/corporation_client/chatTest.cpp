// The chat store, the decoding of a server notice's body, and the system events the client applies
// to the player: only those the host vouches came from the server.

#include <string>
#include <vector>

#include "corporation_client/CorporationFixture.h"
#include "corporation_client/chat.h"
#include "corporation_client/str_funcs.h"
#include "sim/Journal.h"

using namespace starbase;

namespace {

// The type and the sender are set apart, so a test can pair type "system" with an ordinary player.
// A server message has an empty user id, any other comes from "p2".
sim::SimChatMessage message(const std::string& body, const std::string& type = "chat", bool fromServer = false) {
    sim::SimChatMessage m;
    m.userId = fromServer ? "" : "p2";
    m.displayName = "Bob";
    m.type = type;
    m.seconds = 1'700'000'123;
    m.body = body;
    m.fromServer = fromServer;
    return m;
}
sim::SimChatMessage notice(const std::string& body) { return message(body, "system", true); }

// Walks from the oldest record to the newest: null asks for the first, a record asks for the one
// after it, and a null answer ends the loop. An empty store gives an empty list.
std::vector<std::string> bodies() {
    std::vector<std::string> out;
    for (auto r = chat::getNextMessage(nullptr); r; r = chat::getNextMessage(r)) out.push_back(r->messageBody);
    return out;
}

// What the five collections heard, in order, while it lives.
struct Heard {
    // Accept and reject add the corporation's name after a space, so an empty name is heard as
    // "accept " with the space kept.
    std::vector<std::string> events;
    // The callbacks hold this object's address, so they must be gone before it is. Freeing the key
    // "test" also lets the next Heard listen under it.
    ~Heard() {
        corporations::kickCallback().unRegister("test");
        corporations::newInviteCallback().unRegister("test");
        corporations::acceptInviteCallback().unRegister("test");
        corporations::rejectInviteCallback().unRegister("test");
        corporations::youNewPresidentCallback().unRegister("test");
    }
    void listen() {
        corporations::kickCallback().registerCallback("test", [this] { events.push_back("kick"); });
        corporations::newInviteCallback().registerCallback("test", [this] { events.push_back("newInvite"); });
        corporations::acceptInviteCallback().registerCallback("test", [this](const std::string& n) { events.push_back("accept " + n); });
        corporations::rejectInviteCallback().registerCallback("test", [this](const std::string& n) { events.push_back("reject " + n); });
        corporations::youNewPresidentCallback().registerCallback("test", [this] { events.push_back("president"); });
    }
};

class chatTest : public CorporationTest {};

TEST_F(chatTest, TheStoreKeepsTheNewestTwenty) {
    // One message more than the store holds: m1 is dropped, so the list runs from m2 to m21.
    for (int i = 1; i <= 21; ++i) sim.chat.receive(message("m" + std::to_string(i)));
    const auto all = bodies();
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(all.front(), "m2");
    EXPECT_EQ(all.back(), "m21");
    EXPECT_EQ(chat::state().count, 20);
    // The link back is weak. It does not keep the dropped m1 alive, so the new first record has
    // nothing before it.
    EXPECT_TRUE(chat::state().first->prev.expired());
    EXPECT_EQ(chat::state().last->prev.lock()->messageBody, "m20");
}

TEST_F(chatTest, ARecordFromTheHostsMessage) {
    // The room is set on the host's chat, not in the message, and the record must pick it up from
    // there.
    sim.chat.room = "corporation_c1@chat";
    ChatMessageRecordPtr got;
    chat::state().onChatMessage.registerCallback("test", [&](const ChatMessageRecordPtr& r) { got = r; });
    sim.chat.receive(message("hi", "request_troops"));
    ASSERT_TRUE(got);
    // Compares pointers: the listener is handed the stored record itself, not a copy.
    EXPECT_EQ(got, chat::getNextMessage(nullptr));
    EXPECT_EQ(got->chatRoom, "corporation_c1@chat");
    EXPECT_EQ(got->userId, "p2");
    EXPECT_EQ(got->displayName, "Bob");
    EXPECT_EQ(got->messageType, "request_troops");
    EXPECT_EQ(got->messageTime, 1'700'000'123);
    EXPECT_EQ(got->messageBody, "hi");
    EXPECT_FALSE(got->fromServer);
    EXPECT_EQ(chat::getNextMessage(got), nullptr);
}

TEST_F(chatTest, AKeptRecordWalksOnAfterItLeftTheStore) {
    sim.chat.receive(message("first"));
    const auto kept = chat::getNextMessage(nullptr);
    // Of the 26 messages only "later 5" to "later 24" stay, and the clearing then drops those too.
    // The kept record still reaches all 25 that followed it, so each record must own the next one,
    // while the links back stay weak.
    for (int i = 0; i < 25; ++i) sim.chat.receive(message("later " + std::to_string(i)));
    chat::clearMessages();
    int walked = 0;
    for (auto r = chat::getNextMessage(kept); r; r = chat::getNextMessage(r)) ++walked;
    EXPECT_EQ(walked, 25);
    EXPECT_FALSE(chat::getNextMessage(nullptr));
}

TEST_F(chatTest, SendingGoesToTheRoomAndStoresNothing) {
    chat::send("hello");
    chat::send("need troops", "request_troops");
    // The journal writes the type before the body, the reverse of the order in which chat::send
    // takes them. Without a type, "chat" is sent.
    EXPECT_TRUE(sim.journal.inOrder({"chat_sendRoomMessage(0, \"chat\", \"hello\")",
                                     "chat_sendRoomMessage(0, \"request_troops\", \"need troops\")"}));
    EXPECT_EQ(sim.chat.sent.size(), 2u);
    EXPECT_FALSE(chat::getNextMessage(nullptr));
}

TEST_F(chatTest, ConnectingEmptiesTheStoreBeforeItTellsTheListeners) {
    for (int i = 0; i < 20; ++i) sim.chat.receive(message("m"));
    // No count can be -1, so a listener that is never called fails the test instead of passing as
    // an empty store.
    int storedWhenTold = -1, notConnected = 0;
    // Reads the count at the moment of the call. Clearing only after telling the listeners would
    // give 20 here.
    chat::state().onChatConnected.registerCallback("test", [&] { storedWhenTold = chat::state().count; });
    chat::state().onChatNotConnected.registerCallback("test", [&] { ++notConnected; });
    sim.chat.connected();
    EXPECT_EQ(storedWhenTold, 0);
    EXPECT_FALSE(chat::getNextMessage(nullptr));
    sim.chat.notConnected();
    EXPECT_EQ(notConnected, 1);
}

TEST_F(chatTest, TheBodyOfANoticeDecodes) {
    struct Case {
        const char* text;
        std::string unescaped;
    };
    // Decimal references up to 255 give one raw byte, with leading zeros allowed. Hex references,
    // 300, upper-case names and unknown names stay as they were written. In "a&&amp;b" the first
    // ampersand begins no reference and is kept, while the second begins "&amp;".
    for (const auto& c : std::vector<Case>{{"&#65;", "A"},
                                           {"&#x41; &#300; &AMP; &foo; &#; & ;", "&#x41; &#300; &AMP; &foo; &#; & ;"},
                                           {"&amp;lt;", "&lt;"}, // one pass
                                           {"&lt;&gt;&quot;&apos;&#amp;", "<>\"'&"},
                                           {"&#0065;&#255;", std::string("A\xff")},
                                           {"a&&amp;b", "a&&b"}})
        EXPECT_EQ(str_funcs::xmlUnescape(c.text), c.unescaped) << c.text;

    // A plus sign becomes a space but %2B becomes a plus, so the plus signs must not be replaced
    // after the escapes are decoded.
    EXPECT_EQ(str_funcs::decodeURI("a+b%2Bc"), "a b+c");
    // %25 gives a percent sign that is not read again. %zz is not hex and %4 is cut short, so both
    // stay as text.
    EXPECT_EQ(str_funcs::decodeURI("100%25%zz%4"), "100%%zz%4");
    EXPECT_EQ(str_funcs::decodeURI("%e2%82%AC"), "\xe2\x82\xac");

    using Args = std::map<std::string, std::string>;
    struct Pairs {
        const char* text;
        Args args;
    };
    // In "x.y=1" the key starts after the dot, and in "w=3~4" the value stops at the tilde. A pair
    // without a key or without a value leaves no entry, so "corporation_name=" reads the same as
    // no name at all. Values are decoded only after the split, which is why an escaped "!"
    // survives in "Blue+Star%21".
    for (const auto& c : std::vector<Pairs>{
             {"event=accept_invite&corporation_id=42&corporation_name=Blue+Star%21",
              {{"event", "accept_invite"}, {"corporation_id", "42"}, {"corporation_name", "Blue Star!"}}},
             {"key=a.b", {{"key", "a"}}},                      // the dot ends the value
             {"k=a+b%2Bc", {{"k", "a b+c"}}},
             {"k=1&k=2", {{"k", "2"}}},                        // a later key wins
             {"&&x.y=1&=2&z=&w=3~4", {{"y", "1"}, {"w", "3"}}}, // what does not fit is skipped
             {"no pairs here", {}},
             {"", {}}})
        EXPECT_EQ(str_funcs::getArgsDictFromUrlencodedString(c.text), c.args) << c.text;
}

TEST_F(chatTest, AnAcceptedApplicationMakesThePlayerAManager) {
    Heard heard;
    heard.listen();
    // The notice carries only an id and a name. This earlier reply puts the whole record in the
    // cache, and the 777 trophies can only come from there.
    corporations::getCorporationInfo("42", nullptr);
    replyLast(corporation("42", "Blue Star!", 777));
    // The ampersands arrive escaped, so the body has to be unescaped before it is split into
    // pairs.
    sim.chat.receive(notice("event=accept_invite&amp;corporation_id=42&amp;corporation_name=Blue+Star%21"));
    EXPECT_EQ(corporations::getOurCorporationId(), "42");
    EXPECT_EQ(info().id, "42");
    EXPECT_EQ(info().name, "Blue Star!");
    EXPECT_EQ(info().position, "manager");
    EXPECT_EQ(info().trophies, 777) << "refreshed from the cached record";
    EXPECT_EQ(heard.events, (std::vector<std::string>{"accept Blue Star!"}));
    EXPECT_FALSE(chat::getNextMessage(nullptr)) << "a new corporation, a new chat";
}

TEST_F(chatTest, EachEventOfThePlayer) {
    struct Case {
        const char* body;
        const char* position; // the host's text afterwards
        const char* id;
        std::vector<std::string> heard;
    };
    // A row with an empty list is an event that none of the five collections hears, even where it
    // changes the position. The last row has an id but no event, so nothing is applied.
    const std::vector<Case> cases = {
        {"event=you_kicked", "", "", {"kick"}},
        {"event=accept_invite&corporation_id=c9&corporation_name=", "manager", "c9", {"accept "}},
        {"event=reject_invite&corporation_name=Red", "top_manager", "own", {"reject Red"}},
        {"event=new_invite_request", "top_manager", "own", {"newInvite"}},
        {"event=you_new_president", "president", "own", {"president"}},
        {"event=promote_role", "top_manager", "own", {}},
        {"event=demote_role", "manager", "own", {}},
        {"event=member_leave&player_name=Bob", "top_manager", "own", {}},
        {"corporation_id=c9", "top_manager", "own", {}},
    };
    for (const auto& c : cases) {
        // Each row starts from the same player, because the rows before it change the id and the
        // position; the kick leaves both empty.
        _corporations::setOurCorporationId("own");
        info().position = "top_manager";
        info().name = "Own";
        Heard heard;
        heard.listen();
        sim.chat.receive(notice(c.body));
        EXPECT_EQ(info().position, c.position) << c.body;
        EXPECT_EQ(info().id, c.id) << c.body;
        // The name "Red" of the rejected invitation goes to the listener only and never into the
        // player's own corporation.
        EXPECT_EQ(info().name, "Own") << c.body << ": an empty name is not written";
        EXPECT_EQ(heard.events, c.heard) << c.body;
    }
}

TEST_F(chatTest, AKickEmptiesTheStoreWhileLaterListenersStillGetTheNotice) {
    _corporations::setOurCorporationId("own");
    sim.chat.receive(message("before"));
    ChatMessageRecordPtr later;
    int storedThen = -1;
    // This listener sees the count already at zero, so the kick is applied before it is called.
    // The record it receives outlives the store through the shared pointer.
    chat::state().onChatMessage.registerCallback("chat tab", [&](const ChatMessageRecordPtr& r) {
        later = r;
        storedThen = chat::state().count;
    });
    sim.chat.receive(notice("event=you_kicked"));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->messageBody, "event=you_kicked");
    EXPECT_EQ(storedThen, 0);
    EXPECT_FALSE(chat::getNextMessage(nullptr));
    EXPECT_EQ(corporations::getOurCorporationId(), std::nullopt);
}

// Any member of the room can type a message "system": only the server's change anything.
TEST_F(chatTest, ANoticeNotFromTheServerIsOnlyAMessage) {
    _corporations::setOurCorporationId("own");
    info().position = "manager";
    Heard heard;
    heard.listen();
    ChatMessageRecordPtr passed;
    chat::state().onChatMessage.registerCallback("chat tab", [&](const ChatMessageRecordPtr& r) { passed = r; });
    // Taken after the set-up, so that only updates caused by the five messages would show.
    const int updates = sim.chat.addressUpdates;
    // The same events reach the listeners when the server sends them. Here the type is still
    // "system", but fromServer is false and the sender is "p2".
    for (const char* body : {"event=you_new_president", "event=you_kicked", "event=accept_invite&corporation_id=evil&corporation_name=Evil",
                             "event=new_invite_request", "event=reject_invite&corporation_name=x"})
        sim.chat.receive(message(body, "system", false));
    EXPECT_EQ(info().position, "manager");
    EXPECT_EQ(info().id, "own");
    EXPECT_EQ(corporations::getOurCorporationId(), "own");
    EXPECT_EQ(sim.chat.addressUpdates, updates);
    EXPECT_TRUE(heard.events.empty());
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->messageType, "system");
    // An applied kick or accepted invitation would have emptied the store, so five kept messages
    // also show that neither took effect.
    EXPECT_EQ(bodies().size(), 5u) << "stored like any message";
}

} // namespace
