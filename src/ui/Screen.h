#pragma once
// The screen contract: every page and popup is a Screen that the host creates by its identifier
// ("scripts/ui/X") through the screen registry and drives through these callbacks.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Vec2.h"
#include "host/Host.h"

// The start values a full page receives from gotoPageFromScriptWithParam (popups get none).
struct PageParams {
    int kind = 0;
    std::string text1;
    double number1 = 0;
    double number2 = 0;
    std::string text2;
};

class Screen : public std::enable_shared_from_this<Screen> {
public:
    virtual ~Screen() = default;

    // Builds the element tree and returns its root.
    virtual host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) = 0;
    virtual void onDestroy() {}
    virtual void onUpdate(double) {}
    virtual bool onButtonClicked(const std::string&) { return false; }
    virtual bool onCustomPropEvent(const std::string&, int /*prop*/, int /*code*/, int /*value*/) { return false; }
    // full pages
    virtual void onCloseTopPopup() {}
    virtual void onChangeRootSize() {}
    virtual void onFadeInDone() {}

    bool mIsValid = false;
    host::UIElementPtr mRootElement;
};

using ScreenPtr = std::shared_ptr<Screen>;

// Identifier to factory; each opening makes a fresh instance. The registry also remembers the last
// instance made for each identifier while the host keeps it, so other modules can reach an open screen
// (a screen that is not open is not there).
class ScreenRegistry {
public:
    using Factory = std::function<ScreenPtr()>;

    void add(const std::string& id, Factory factory) { factories_[id] = std::move(factory); }
    bool has(const std::string& id) const { return factories_.count(id) != 0; }

    ScreenPtr create(const std::string& id) {
        auto it = factories_.find(id);
        if (it == factories_.end()) return nullptr;
        ScreenPtr s = it->second();
        if (s) open_[id] = s;
        return s;
    }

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
};
