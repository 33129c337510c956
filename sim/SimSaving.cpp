/*
 * Moves scenes and profiles between property-list text and the game logic. Saving hands the logic
 * a new dictionary to fill and then stores it, writes it out or both; loading parses the bytes,
 * checks them and passes them on. Reading fails in two ways: a bad scene throws SceneError with a
 * one-line reason, while an unusable profile just returns false. The last profile saved or read
 * stays in the host's state, from where it can be handed to the logic again without a file.
 */
#include "sim/SimSaving.h"

#include <limits>

#include "game/exports.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/ReadFile.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/Placement.h"
#include "sim/SimPlist.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

namespace {

// Profiles are small; the property-list reader's own limit is far above them.
constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;

// Reads the fields of one scene entry and checks their kind and range, throwing on the first that
// does not fit. The position given as where_ leads each message, as in "entry 3: field 'x' is
// missing".
class EntryReader {
public:
    EntryReader(std::shared_ptr<SimPlistElem> entry, std::string where) : entry_(std::move(entry)), where_(std::move(where)) {}

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw SceneError(where_ + ": field '" + field + "' " + what);
    }
    // Turns an absent key into null for an optional field, so callers test the pointer alone; a
    // required one never comes back null, which is why text() uses it unchecked.
    std::shared_ptr<SimPlistElem> field(const char* key, bool required) const {
        auto f = entry_->child(key);
        if (!f->isValid() && required) fail(key, "is missing");
        return f->isValid() ? f : nullptr;
    }
    std::string text(const char* key) const {
        auto f = field(key, true);
        if (f->kind() != SimPlistElem::Kind::text) fail(key, "must be a text");
        return f->getString();
    }
    // Both bounds are allowed values. An absent optional field gives 0 without a range check, so
    // the caller cannot tell it from a stored 0.
    long long integer(const char* key, long long lo, long long hi, bool required = true) const {
        auto f = field(key, required);
        if (!f) return 0;
        if (f->kind() != SimPlistElem::Kind::integer) fail(key, "must be a whole number");
        const long long v = f->getInt();
        if (v < lo || v > hi) fail(key, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        return v;
    }
    void flag(const char* key) const {
        if (auto f = field(key, false); f && f->kind() != SimPlistElem::Kind::boolean) fail(key, "must be true or false");
    }

private:
    std::shared_ptr<SimPlistElem> entry_;
    std::string where_;
};

SavedObject readEntry(const std::shared_ptr<SimPlistElem>& entry, const std::string& where, int width, int height) {
    const EntryReader r(entry, where);
    SavedObject o;
    o.type = r.text("type");
    const auto t = SimTables::get().recordType(o.type);
    if (!t) r.fail("type", "names no building, debris or decoration: " + quotedType(o.type));
    // Cells count from 0: on a map 40 wide, x may be 39 but not 40.
    o.cell = Vec2(static_cast<double>(r.integer("x", 0, width - 1)), static_cast<double>(r.integer("y", 0, height - 1)));
    // Debris and decorations keep level 1 from SavedObject, and a level stored for them is not
    // looked at.
    if (t->kind == SimRecord::Kind::building) o.level = static_cast<int>(r.integer("level", 0, 100));
    // what falling debris read back: the logic checks the numbers against its lists
    r.flag("animationPlayed");
    constexpr long long least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
    r.integer("objectSpriteId", least, most, false);
    r.integer("objectDecalId", least, most, false);
    o.entry = entry;
    return o;
}

// Written whole beside the file and then moved over it: a save cut short leaves the previous file as it
// was, and a reader never finds half of one, even while another run writes the same file.
void writeWhole(const SimPlistElem& root, const std::string& path) {
    std::string why;
    if (!root.saveFile(path, &why)) throw SceneError("cannot be written: " + why);
}

void checkPlacement(const std::vector<SavedObject>& objects, int width, int height) {
    std::vector<Placed> placed;
    placed.reserve(objects.size());
    for (const SavedObject& o : objects) placed.push_back({o.type, o.cell});
    const auto entry = [](std::size_t i) { return "entry " + std::to_string(i + 1); };
    if (auto fault = placementFault(placed, width, height, entry)) {
        const SavedObject& o = objects[fault->index];
        throw SceneError(entry(fault->index) + ": " + quotedType(o.type) + " at " + o.cell.toString() + " " + fault->what);
    }
}

} // namespace

std::vector<SavedObject> readScene(std::string_view bytes, int width, int height) {
    // Size is checked before the bytes are copied and parsed, and the entry count before any entry
    // is read, so oversized input is refused early.
    if (bytes.size() > kMaxSceneFileBytes)
        throw SceneError("a scene file holds at most " + std::to_string(kMaxSceneFileBytes) + " bytes");
    auto root = SimPlistElem::fromXml(std::string(bytes));
    if (!root || !root->isDict()) throw SceneError("not a property-list dictionary");
    auto objects = root->child("objects");
    if (!objects->isDict()) throw SceneError("holds no dictionary 'objects'");
    const int n = objects->getNumElems();
    if (static_cast<std::size_t>(n) > kMaxSceneObjects)
        throw SceneError("'objects' holds more than " + std::to_string(kMaxSceneObjects) + " entries");
    std::vector<SavedObject> out;
    // The number of elements sets the last key expected, so gaps and stray names are refused. With
    // the keys 1, 2 and 4, n is 3 and the read stops at the missing 3.
    for (int i = 1; i <= n; ++i) {
        const std::string key = std::to_string(i);
        auto entry = objects->child(key);
        if (!entry->isDict()) throw SceneError("'objects' holds no dictionary '" + key + "': entries are numbered from 1 on");
        out.push_back(readEntry(entry, "entry " + key, width, height));
    }
    checkPlacement(out, width, height);
    return out;
}

std::vector<SavedObject> loadSceneFile(const std::string& path, int width, int height) {
    const FileText file = readFile(path, kMaxSceneFileBytes);
    if (file.status == FileText::tooLarge)
        throw SceneError("a scene file holds at most " + std::to_string(kMaxSceneFileBytes) + " bytes");
    if (file.status != FileText::ok) throw SceneError("cannot be read");
    return readScene(file.text, width, height);
}

std::size_t saveSceneFile(SimHost& host, const std::string& path) {
    auto root = SimPlistElem::makeDict();
    host.guard("saveScene", [&] { GameLogic::saveScene(root); });
    writeWhole(*root, path);
    return static_cast<std::size_t>(root->child("objects")->getNumElems());
}

void saveProfileFile(SimHost& host, const std::string& path) {
    auto root = SimPlistElem::makeDict();
    host.journal.call("onSaveProfile", {path});
    host.guard("onSaveProfile", [&] { GameLogic::onSaveProfile(root); });
    // Stored ahead of the write, so a file that cannot be written still leaves the new profile in
    // the host.
    host.state.storedProfile = root;
    writeWhole(*root, path);
}

void saveProfile(SimHost& host) {
    auto root = SimPlistElem::makeDict();
    host.journal.call("onSaveProfile");
    host.guard("onSaveProfile", [&] { GameLogic::onSaveProfile(root); });
    host.state.storedProfile = root;
}

bool readProfile(SimHost& host, std::string_view bytes) {
    // Both refusals come before the stored profile is replaced, so bad bytes leave the old one in
    // place and the logic is not called.
    if (bytes.size() > kMaxProfileBytes) return false;
    auto root = SimPlistElem::fromXml(std::string(bytes));
    if (!root || !root->isDict()) return false;
    host.state.storedProfile = root;
    host.guard("onLoadProfile", [&] { GameLogic::onLoadProfile(root); });
    return true;
}

void handStoredProfile(SimHost& host) {
    // The empty dictionary is passed on but not stored, so the state still shows that no profile
    // exists.
    host::PlistElemPtr root = host.state.storedProfile ? host.state.storedProfile : SimPlistElem::makeDict();
    host.journal.call("onLoadProfile");
    host.guard("onLoadProfile", [&] { GameLogic::onLoadProfile(root); });
}

bool loadProfileFile(SimHost& host, const std::string& path) {
    const FileText file = readFile(path, kMaxProfileBytes);
    return file.status == FileText::ok && readProfile(host, file.text);
}

} // namespace sim
