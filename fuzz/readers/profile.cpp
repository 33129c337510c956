// The profile reader: a stored profile handed back to the logic while the own-base page is open, so that
// the page's own part of the profile (the shop's new kinds, the sound switches) is read as well as the
// logic's; it is read in one-line log lines and leaves the host without an error.

#include <string>
#include <string_view>

#include "fuzz/FuzzReader.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"

using namespace starbase;

namespace {

bool openPage(sim::SimHost& host) {
    host.guard("init", [] { init::run(); });
    host.pages.gotoPageFromScript("scripts/ui/HUD", 10000);
    host.frames(2, 0.05); // the page is built and its (empty) base loaded
    return host.pages.page() && host.pages.page()->screen;
}

} // namespace

STARBASE_FUZZ_READER(profile) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // one host with the page open for every input: the page's build costs more than all the reading
    static sim::SimHost host;
    static const bool open = openPage(host);
    fuzz::check(open, "the own-base page is open");
    host.journal.clear(); // what this input does, alone
    if (!sim::readProfile(host, bytes)) return;
    host.frames(2, 0.05); // what the page does with what it read
    const auto& logs = host.journal.logLines();
    fuzz::check(!logs.empty() && logs[0].starts_with("onLoadProfile"), "the profile is read");
    for (const auto& line : logs) fuzz::checkOneLine(line);
    fuzz::check(host.journal.errors().empty(), "no host error: " + (host.journal.errors().empty() ? "" : host.journal.errors()[0]));
}
