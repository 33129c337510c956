/*
 * Gives the step kinds their shared helpers: reading and checking values of a scene, finding
 * objects on the base, and wording the report. A bad value is reported through the reader with the
 * path of its field, a file that cannot be written ends the run with a ScenarioError, and an
 * object absent from the base costs only a line in the report. Two things in the run change here:
 * the folder for its files, settled when the first file is asked for, and the journal mark up to
 * which calls have been printed.
 */
#include "scenario/Step.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/base_object.h"
#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimSaving.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

std::string Run::at() const { return "frame " + std::to_string(frame) + ": "; }

std::string Run::when() const { return "frame " + std::to_string(frame) + " (" + seconds(now) + " s): "; }

std::string Run::seconds(double t) const {
    // as many decimals as the frame's step has (0.05: two), at most six
    const double dt = scene ? scene->dt : 0;
    int decimals = 0;
    // Multiplying by ten keeps the binary rounding error of the step, so a whole number is
    // recognised within a tolerance. A step such as 1/3 never gets there and stops at the limit.
    for (double scaled = dt; decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled); scaled *= 10)
        ++decimals;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, t);
    std::string shown = text;
    // Zeros are cut only behind a decimal point; without this test "10" would become "1".
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') shown.pop_back();
    }
    return shown == "-0" ? "0" : shown;
}

void Run::printJournal() {
    if (!journal) return;
    for (const auto& line : host.journal.since(journalShown)) out << "  > " << line << "\n";
    // Moving the mark here keeps a call from being printed twice. With the journal off the
    // function has already returned and the mark stays where it was.
    journalShown = host.journal.mark();
}

std::string Run::fileFor(const std::string& name) {
    if (ownFolder.empty()) {
        // a folder of its own, so that runs side by side, or of two users, never meet in one file
        std::string pattern = (std::filesystem::temp_directory_path() / "starbase-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer with a
        // closing NUL, which is then read back as the result.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            throw ScenarioError("cannot make a folder for the run's files: '" + sim::escaped(pattern) + "'");
        ownFolder = buffer.data();
        madeFolder = true;
        out << "files of this run go to " << ownFolder << "\n";
    }
    return (std::filesystem::path(ownFolder) / name).string();
}

std::string profileFile(Run& run, const Scenario& s) {
    std::string name = s.profile.empty() ? "starbase_" + s.name + "_profile.plist" : s.profile;
    // Only the default name is cleaned, as a scene's name may hold anything: "my base/2" gives
    // "starbase_my_base_2_profile.plist". The cast matters because isalnum is undefined for
    // negative char values.
    if (s.profile.empty())
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '_';
    return run.fileFor(name);
}

int lastLevel(const std::string& type) {
    for (const auto& row : sim::SimTables::get().buildings)
        if (row.name == type) return row.maxLevel;
    return 1;
}

int frameOf(const Reader& r, const nlohmann::json* v, const std::string& field, const Scenario& s, int least) {
    constexpr int kMostFrames = 1'000'000;
    const int frame = v ? r.smallInteger(*v, field, least, kMostFrames) : least;
    if (frame > s.frames) r.fail(field, "lies after the last frame (" + std::to_string(s.frames) + ")");
    return frame;
}

void needsPage(const Field& f, const char* what) {
    if (f.scene.page.empty()) f.r.fail(f.path, std::string("has nothing to act on without a page ('page'): ") + what);
}

std::string bareFileName(const Reader& r, const nlohmann::json& v, const std::string& field) {
    const std::string name = r.fileName(v, field);
    const std::filesystem::path named(name);
    // "." and ".." have no parent path and are not absolute, so the path tests alone would let
    // them through.
    if (name.empty() || named.has_parent_path() || named.is_absolute() || name == "." || name == "..")
        r.fail(field, "must be a file name without folders: '" + sim::escaped(name) + "'");
    return name;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const auto& p : parts) {
        // The separator depends on the text so far, not on the position: an empty part at the
        // front leaves no separator, while one further back does.
        if (!out.empty()) out += separator;
        out += p;
    }
    return out;
}

std::string grouped(double v) {
    // Written as a negation so that NaN fails it too. Below 1e15 a whole double converts to long
    // long exactly; larger values and fractions are printed without commas.
    if (!(std::abs(v) < 1e15) || v != std::trunc(v)) return numberToString(v);
    const auto whole = static_cast<long long>(std::abs(v));
    std::string digits = std::to_string(whole), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for 1234567 before the
        // second digit (six left) and the fifth (three left), giving "1,234,567".
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (v < 0 ? "-" : "") + out;
}

std::string counted(long long n, std::string_view noun) { return counted(grouped(static_cast<double>(n)), noun); }

std::string counted(const std::string& figure, std::string_view noun) {
    // Only the exact text "1" is singular, so 0 gives "0 objects".
    return figure + " " + std::string(noun) + (figure == "1" ? "" : "s");
}

// Rounded down, so 99.9 reads "99%" and a share short of the whole is not shown as 100%.
std::string wholePercent(double share) { return numberToString(std::floor(share)) + "%"; }

std::string cellText(Vec2 cell) {
    auto tenth = [](double v) { return numberToString(std::round(v * 10) / 10); };
    return "(" + tenth(cell.x) + ", " + tenth(cell.y) + ")";
}

sim::SimContainerPtr firstOnBase(Run& run, const std::string& type) {
    for (const auto& c : run.host.world.containers())
        if (c->typeName() == type && c->getScriptObj()) return c;
    run.out << run.at() << "no " << type << " on the base\n";
    return nullptr;
}

// Callers test the record alone, since the line explaining its absence is already printed. The
// place is empty when there is no object, but filled when the object merely has no record.
RecordOnBase firstRecordOnBase(Run& run, const std::string& type) {
    const auto c = firstOnBase(run, type);
    if (!c) return {};
    const auto obj = c->getScriptObj();
    const auto uid = obj->getUID();
    RecordOnBase found{uid ? run.host.gameState.record(*uid) : nullptr, type + " at " + cellText(obj->getPosition())};
    if (!found.record) run.out << run.at() << found.where << " has no record\n";
    return found;
}

void checkOnBase(const Reader& r, const std::string& field, const Scenario& s, const std::string& type, int frame,
                 bool orTroop) {
    const bool onBase = std::any_of(s.objects.begin(), s.objects.end(), [&](const Scenario::Object& o) { return o.type == type; });
    // Asks the steps the scenario holds at the time of the call, so a troop counts only once the
    // step deploying it has been read.
    const bool deployed = orTroop && std::any_of(s.steps.begin(), s.steps.end(), [&](const auto& step) {
        return step->deploys(type, frame);
    });
    if (!onBase && !deployed)
        r.fail(field, "names no object of the base" + std::string(orTroop ? " or troop deployed before it" : "") + ": '" +
                          sim::escaped(type) + "'");
}

bool reachedMap(Run& run, bool reached) {
    if (!reached) run.out << "  a popup covers the map: the tap goes nowhere\n";
    return reached;
}

void fileNotWritten(const char* kind, const std::string& path, const std::string& why) {
    throw ScenarioError(std::string(kind) + " file '" + sim::escaped(path) + "' " + why);
}

void saveScene(Run& run, const std::string& path) {
    std::size_t saved = 0;
    try {
        saved = sim::saveSceneFile(run.host, path);
    } catch (const sim::SceneError& e) {
        // Does not return, so the report below is reached only with a count from a finished save.
        fileNotWritten("scene", path, e.what());
    }
    run.out << "scene saved to " << path << " (" << counted(static_cast<long long>(saved), "object") << ")\n";
}

// The unit is read before the level, because the highest level allowed comes from the unit's row
// in the table.
TroopDeploy readTroop(const Reader& r, const nlohmann::json& o, const std::string& field, const Scenario& s, int firstFrame) {
    r.only(o, field, "a troop's", {"unit", "level", "cell", "frame"});
    TroopDeploy d;
    const auto& units = sim::SimTables::get().units;
    auto* unit = r.opt(o, "unit");
    // This relies on fail not returning: the pointer is dereferenced right after it, as are the
    // cell and the row further down.
    if (!unit) r.fail(field + ".unit", "is missing");
    d.unit = r.text(*unit, field + ".unit");
    auto row = std::find_if(units.begin(), units.end(), [&](const sim::SimTables::UnitRow& u) { return u.name == d.unit; });
    if (row == units.end()) r.fail(field + ".unit", "names no troop type: '" + sim::escaped(d.unit) + "'");
    if (auto* l = r.opt(o, "level")) d.level = r.smallInteger(*l, field + ".level", 1, row->maxLevel);
    auto* cell = r.opt(o, "cell");
    if (!cell) r.fail(field + ".cell", "is missing");
    d.cell = r.cell(*cell, field + ".cell", s.mapWidth, s.mapHeight);
    d.frame = frameOf(r, r.opt(o, "frame"), field + ".frame", s, firstFrame);
    return d;
}

void troopNumbers(std::vector<std::pair<std::string, double>>& out, const std::string& at, const TroopDeploy& d) {
    out.emplace_back(at + "/frame", d.frame);
    out.emplace_back(at + "/level", d.level);
    out.emplace_back(at + "/cell/0", d.cell.x);
    out.emplace_back(at + "/cell/1", d.cell.y);
}

} // namespace scenario
