// A message in the corporation chat room, as the host delivers it: a server's notice or a player's
// message. After its frame the report says what the host's mirror of the own corporation holds.

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace scenario {

namespace {

// The constructor reads the message, act delivers it at its frame, and afterFrame compares the
// corporation's text from just before the delivery with the text at the frame's end.
class Chat final : public ActionOf<Chat> {
public:
    explicit Chat(const Field& f) : ActionOf(f), body_(f.r.text(f.value, f.path)) {
        if (auto* t = f.r.opt(f.holder, "type")) {
            type_ = f.r.text(*t, f.sibling("type"));
            // The type is checked whether or not the message is the server's; without the key it
            // stays chat.
            if (type_ != "chat" && type_ != "request_troops" && type_ != "system")
                f.r.fail(f.sibling("type"), "must be one of chat, request_troops, system (not '" + sim::escaped(type_) + "')");
        }
        if (auto* s = f.r.opt(f.holder, "server")) server_ = f.r.flag(*s, f.sibling("server"));
    }

    void afterFrame(Run& run) override {
        if (run.frame != frame()) return;
        // The comparison is between printed texts, so a change counts when it touches the id, the
        // name or the role.
        const std::string now = ownCorporation(run.host);
        run.out << run.when() << "own corporation " << (now == before_ ? "unchanged: " : "") << now << "\n";
    }

private:
    void act(Run& run) override {
        run.out << run.at() << (server_ ? "the server's notice" : "a player's message of type " + type_)
                << " in the corporation chat: " << sim::escaped(body_, false) << "\n";
        sim::SimChatMessage m;
        // A notice carries no sender, so both id and name stay empty; a player's message uses the
        // one kPlayer text for both.
        m.userId = server_ ? "" : kPlayer;
        m.displayName = server_ ? "" : kPlayer;
        m.type = type_;
        // The host gets the body as the scenario wrote it; escaping is for the report line alone.
        m.body = body_;
        m.fromServer = server_;
        m.seconds = run.host.state.clockSeconds; // sent just now
        // This must precede receive: a corporation changed during the delivery itself would
        // otherwise be reported as unchanged.
        before_ = ownCorporation(run.host);
        run.host.chat.receive(m);
    }

    static constexpr const char* kPlayer = "another player";
    std::string body_;
    std::string type_ = "chat";
    bool server_ = false;
    std::string before_; // the run's, before the message
};

} // namespace

namespace steps {
// The keys are the two siblings the constructor looks up beside the body. In the sample the
// notice's name Blue+Star%21 ends up in the mirror as "Blue Star!", with the plus read as a space
// and %21 as the exclamation mark.
extern const StepKind chat{
    .name = "chat",
    .place = StepKind::action,
    .read = make<Chat>,
    .what = "a chat message",
    .keys = {"type", "server"},
    .sample = R"({"frames": 2, "actions": [{"frame": 1, "chat": "event=accept_invite&amp;corporation_id=42&amp;corporation_name=Blue+Star%21",
                  "type": "system", "server": true}]})",
    .reports = "frame 1: the server's notice in the corporation chat: "
               "event=accept_invite&amp;corporation_id=42&amp;corporation_name=Blue+Star%21\n"
               "frame 1 (0.25 s): own corporation 42 \"Blue Star!\", role manager\n",
};
} // namespace steps

} // namespace scenario
