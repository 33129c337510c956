#pragma once
// The screen contract: every page and popup is a Screen that the host creates by its identifier
// ("scripts/ui/X") through the screen registry and drives through these callbacks.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/callback_collection.h"
#include "host/Host.h"
#include "host/Pages.h"
#include "host/Vec2.h"

namespace starbase {

using PageParams = host::PageParams;

// Path of a button, list row, scroller, slider or text edit below the screen's root to what it does.
using ButtonTable = std::map<std::string, std::function<void()>>;
using CodeTable = std::map<std::string, std::function<void(int)>>;

class Screen : public std::enable_shared_from_this<Screen> {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    // Builds the element tree and returns its root.
    virtual host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) = 0;
    // Removes the root and becomes invalid; screens that load or register more release it first.
    virtual void onDestroy() { destroyRoot(); }
    virtual void onUpdate(double) {}
    // Runs what the button table (or the row table) holds for the path.
    virtual bool onButtonClicked(const std::string& path);
    // Button highlight on touch, slide links, and the per-path slider and text-edit tables.
    virtual bool onCustomPropEvent(const std::string& path, int prop, int code, int value);
    // full pages
    virtual void onCloseTopPopup() {}
    // Follows the root's new size: the toolkit's root size takes it.
    virtual void onChangeRootSize();

    bool mIsValid = false;
    host::UIElementPtr mRootElement;

    ButtonTable ButtonCallback;
    ButtonTable ItemCallback;
    std::map<std::string, std::string> SlideLink; // scroller path <-> slider path
    CodeTable SliderCallback;
    CodeTable TextEditCallback;

protected:
    // A callback into the screen that holds it weakly and does nothing once the screen has closed:
    // for button tables, and for anything that may come late (animation ends, replies, toasts).
    template <class S, class... A>
    std::function<void(A...)> action(void (S::*method)(A...)) {
        std::weak_ptr<Screen> self = weak_from_this();
        return [self, method](A... args) {
            auto s = std::static_pointer_cast<S>(self.lock());
            if (s && s->mIsValid) (s.get()->*method)(args...);
        };
    }
    // The same for the steps that run before the screen is valid (its build); only a screen that is
    // gone is skipped.
    template <class S, class... A>
    std::function<void(A...)> openAction(void (S::*method)(A...)) {
        std::weak_ptr<Screen> self = weak_from_this();
        return [self, method](A... args) {
            if (auto s = std::static_pointer_cast<S>(self.lock())) (s.get()->*method)(args...);
        };
    }

    // The root that element paths start from.
    virtual host::UIElementPtr pathRoot() const { return mRootElement; }
    // Removes the root that paths start from and forgets it; the screen is invalid from then on.
    virtual void destroyRoot();
};

using ScreenPtr = std::shared_ptr<Screen>;

// Global entries that the host calls and the current page answers: each page puts its own in when it
// opens and takes it out when it goes, so none outlives its page.
struct PageEntries {
    HookSlot<int> onCameraScaleEvent; // the camera's zoom gesture, 0 or 1
    HookSlot<> onFadeInDone;          // the host's fade-in of the page has ended
};

// Identifier to factory; each opening makes a fresh instance. The registry also remembers the last
// instance made for each identifier while the host keeps it, so other modules can reach an open screen
// (a screen that is not open is not there).
class ScreenRegistry {
public:
    using Factory = std::function<ScreenPtr()>;

    void add(const std::string& id, Factory factory) { factories_[id] = std::move(factory); }
    bool has(const std::string& id) const { return factories_.count(id) != 0; }
    // Every identifier that has a factory, in order.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        out.reserve(factories_.size());
        for (const auto& entry : factories_) out.push_back(entry.first);
        return out;
    }

    ScreenPtr create(const std::string& id) {
        auto it = factories_.find(id);
        if (it == factories_.end()) return nullptr;
        ScreenPtr s = it->second();
        if (s) {
            open_[id] = s;
            loaded_.insert(id);
            ++generation_;
        }
        return s;
    }
    // Moves on whenever a screen is made: what find answered stands while it has not moved.
    std::uint64_t generation() const { return generation_; }

    // Whether a screen of that identifier was ever made (its module is loaded, open or not).
    bool loaded(const std::string& id) const { return loaded_.count(id) != 0; }

    ScreenPtr find(const std::string& id) const {
        auto it = open_.find(id);
        return it == open_.end() ? nullptr : it->second.lock();
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(find(id));
    }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::weak_ptr<Screen>> open_;
    std::set<std::string> loaded_;
    std::uint64_t generation_ = 0;
};

} // namespace starbase
