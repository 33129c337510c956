#pragma once
// What every world overlay module shares: one container over the map, built in world space while the
// page has the toolkit's screen-space flag off, and added by the page under its "World" layer, and a
// table of the module's elements keyed by the map object they stand over.

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace WorldOverlay {

struct State {
    host::UIElementPtr mElem;
    // The page that built the container is still there; the module acts only then.
    bool isLive() const;
};

// The container: 10 x 10 at (0, 0), anchor and align at the start corner unless an anchor is given.
host::UIElementPtr createContainer(const std::string& name, int layer, Vec2 anchor = {0, 0});

// Destroys an element with everything under it; nothing for one already gone.
void removeElement(const host::UIElementPtr& element);

// A page builds the module: its state starts afresh with a new container.
template <class ModuleState>
void start(ModuleState& state, const std::string& name, int layer, Vec2 anchor = {0, 0}) {
    state = ModuleState{};
    state.mElem = createContainer(name, layer, anchor);
}

// The object selected on the page, and whether it is this one.
BaseObjectPtr selected();
bool isSelected(const BaseObject& object);
// A map object the host has removed: its container is gone.
bool isGone(const BaseObjectPtr& object);
// An object's serial number, out of line so that this header only names the class.
std::uint64_t serialOf(const BaseObject& object);

// At most one entry per map object, by its serial number; the object is held weakly, so an entry never
// keeps it alive and a walk can tell when it has gone.
template <class Entry>
class KeyedTable {
public:
    struct Row {
        std::uint64_t serial = 0;
        std::weak_ptr<BaseObject> object;
        Entry entry;
    };

    Entry* find(const BaseObject& object) {
        auto it = rows_.find(serialOf(object));
        return it == rows_.end() ? nullptr : &it->second.entry;
    }
    bool contains(const BaseObject& object) const { return rows_.count(serialOf(object)) != 0; }
    Entry& put(const BaseObjectPtr& object, Entry entry) {
        const std::uint64_t serial = serialOf(*object);
        auto& row = rows_[serial];
        row = Row{serial, object, std::move(entry)};
        return row.entry;
    }
    // The entry that leaves, for its element to go with it.
    std::optional<Entry> take(const BaseObject& object) { return take(serialOf(object)); }
    std::optional<Entry> take(std::uint64_t serial) {
        auto it = rows_.find(serial);
        if (it == rows_.end()) return std::nullopt;
        Entry e = std::move(it->second.entry);
        rows_.erase(it);
        return e;
    }
    // The entry goes with its element; false when there was none.
    bool drop(const BaseObject& object) { return drop(serialOf(object)); }
    bool drop(std::uint64_t serial) {
        auto e = take(serial);
        if (e) removeElement(e->elem);
        return e.has_value();
    }

    // Visits every row; the visit may add or take out any row, itself included (the row it was given
    // is then gone): the walk goes on from the next serial after the one it visited.
    template <class Fn>
    void walk(Fn&& visit) {
        for (auto it = rows_.begin(); it != rows_.end();) {
            const std::uint64_t serial = it->first;
            visit(it->second);
            it = rows_.upper_bound(serial);
        }
    }
    std::size_t size() const { return rows_.size(); }

private:
    std::map<std::uint64_t, Row> rows_;
};

} // namespace WorldOverlay

} // namespace starbase
