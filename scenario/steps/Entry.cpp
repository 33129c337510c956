// A host entry of the export table, called with its arguments as the host would call it: the answers
// the host gives later (a name's verdict, a sign-in's outcome). Each entry is a row of the table below:
// its name, the kinds of its arguments and what the host does to call it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "game/exports.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimDeveloper.h"
#include "sim/SimFiles.h"
#include "sim/SimHost.h"
#include "sim/SimPlayer.h"
#include "sim/SimSocial.h"

using namespace starbase;

namespace scenario {

namespace {

// An argument as read: a whole number, a flag or a text.
struct Arg {
    enum Kind { integer, flag, text };
    Kind kind = integer;
    long long number = 0;
    bool on = false;
    std::string words;
};

// An editor entry through the host's boundary; a level it wrote is reported with its place.
template <class F>
void editorEntry(Run& run, const char* name, F&& call) {
    auto& files = run.host.files;
    const int saves = files.saves;
    const auto mark = run.host.journal.mark();
    run.host.guard(name, std::forward<F>(call));
    // what the editor says of a refusal (its toasts are its own page's)
    for (const auto& line : run.host.journal.since(mark))
        if (line.starts_with("log: Editor: ")) run.out << run.at() << line.substr(5) << "\n";
    if (files.saves != saves)
        run.out << run.at() << "the level file " << files.lastSaved << " is written ("
                << counted(static_cast<long long>(files.lastSavedObjects), "object") << ")\n";
}

struct EntryRow {
    const char* name;
    std::vector<Arg::Kind> args;
    void (*call)(Run& run, const std::vector<Arg>& args);
};

const std::vector<EntryRow>& entries() {
    static const std::vector<EntryRow> table = {
        // the host's verdict on the name the player asked for: 0 taken as the player's
        {"onPlayerNameSetup", {Arg::integer},
         [](Run& run, const std::vector<Arg>& a) { run.host.player.answerPlayerName(static_cast<int>(a[0].number)); }},
        // the social network's sign-in ended: signed in or not
        {"onChangedAccountServiceStatus", {Arg::flag},
         [](Run& run, const std::vector<Arg>& a) { run.host.social.finishSignIn(a[0].on); }},
        // the developer editor's level files and test units
        {"spawnUnits", {}, [](Run& run, const std::vector<Arg>&) { editorEntry(run, "spawnUnits", [] { editor::spawnUnits(); }); }},
        {"showSaveNameInput", {},
         [](Run& run, const std::vector<Arg>&) { editorEntry(run, "showSaveNameInput", [] { editor::showSaveNameInput(); }); }},
        {"showLoadScroller", {},
         [](Run& run, const std::vector<Arg>&) { editorEntry(run, "showLoadScroller", [] { editor::showLoadScroller(); }); }},
        {"saveMap", {Arg::text},
         [](Run& run, const std::vector<Arg>& a) { editorEntry(run, "saveMap", [&] { editor::saveMap(a[0].words); }); }},
        {"loadMap", {Arg::text},
         [](Run& run, const std::vector<Arg>& a) { editorEntry(run, "loadMap", [&] { editor::loadMap(a[0].words); }); }},
        {"removeFile", {Arg::text},
         [](Run& run, const std::vector<Arg>& a) { editorEntry(run, "removeFile", [&] { editor::removeFile(a[0].words); }); }},
        // the answer to a developer's base search: the player id found, and a value the logic does not read
        {"onDoruVizuFound", {Arg::text, Arg::integer},
         [](Run& run, const std::vector<Arg>& a) { run.host.developer.answerSearch(a[0].words, static_cast<int>(a[1].number)); }},
    };
    return table;
}

std::string names() {
    std::string out;
    for (const auto& e : entries()) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

class Entry final : public ActionOf<Entry> {
public:
    explicit Entry(const Field& f) : ActionOf(f) {
        const std::string name = f.r.text(f.value, f.path);
        for (const auto& e : entries())
            if (name == e.name) row_ = &e;
        if (!row_) f.r.fail(f.path, "must be one of " + names() + " (not '" + sim::escaped(name) + "')");
        static const nlohmann::json none = nlohmann::json::array();
        const auto* given = f.r.opt(f.holder, "args");
        const auto& list = given ? f.r.array(*given, f.sibling("args")) : none;
        if (list.size() != row_->args.size())
            f.r.fail(f.sibling("args"), std::string(row_->name) + " takes " + std::to_string(row_->args.size()) +
                                            " argument" + (row_->args.size() == 1 ? "" : "s"));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = f.sibling("args") + "[" + std::to_string(i) + "]";
            Arg a;
            a.kind = row_->args[i];
            if (a.kind == Arg::integer) a.number = f.r.integer(list[i], at, -kMaxFigure, kMaxFigure);
            else if (a.kind == Arg::flag) a.on = f.r.flag(list[i], at);
            else a.words = f.r.text(list[i], at);
            args_.push_back(a);
        }
    }

private:
    void act(Run& run) override {
        std::string line;
        for (const auto& a : args_) {
            if (!line.empty()) line += ", ";
            if (a.kind == Arg::integer) line += std::to_string(a.number);
            else if (a.kind == Arg::flag) line += a.on ? "true" : "false";
            else line += "\"" + sim::escaped(a.words, false) + "\"";
        }
        run.out << run.at() << "the host calls " << row_->name << "(" << line << ")\n";
        row_->call(run, args_);
    }

    const EntryRow* row_ = nullptr;
    std::vector<Arg> args_;
};

} // namespace

namespace steps {
extern const StepKind entry{
    .name = "entry",
    .place = StepKind::action,
    .read = make<Entry>,
    .what = "a host entry",
    .keys = {"args"},
    .sample = R"({"frames": 2, "actions": [{"frame": 2, "entry": "onPlayerNameSetup", "args": [1]}]})",
    .reports = "frame 2: the host calls onPlayerNameSetup(1)\n",
};
} // namespace steps

} // namespace scenario
