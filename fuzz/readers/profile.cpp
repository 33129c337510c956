// The profile reader: a stored profile handed back to the logic is read in one log line (and the
// own-base page's note of a missing "BuildingAccess") and leaves the host without an error.

#include <string>
#include <string_view>

#include "fuzz/FuzzReader.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"

STARBASE_FUZZ_READER(profile) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sim::SimHost host;
    if (!sim::readProfile(host, bytes)) return;
    const auto& logs = host.journal.logLines();
    const bool noted = logs.size() == 2 && logs[1] == " --- not isValid()";
    fuzz::check((logs.size() == 1 || noted) && logs[0].starts_with("onLoadProfile"), "the profile is read in one log line");
    fuzz::checkOneLine(logs[0]);
    fuzz::check(host.journal.errors().empty(), "no host error: " + (host.journal.errors().empty() ? "" : host.journal.errors()[0]));
}
