#pragma once
// What every full-screen page shares, over a base or not: its root (split into "Screen" and "World", or
// one root), its atlases, the loading overlay it asks for its base behind and the end of the fade, the
// resize, the frame (the game world first, the rest only while valid), the base request by page kind,
// the toasts, the action bar and the side panel, the zoom bounce, the tutorial overlay's life, the
// hooks and listeners it installs, one input chain and one teardown. A page says only what differs:
// its shape and a few steps.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AtlasList.h"
#include "core/Game.h"
#include "core/callback_collection.h"
#include "host/Host.h"
#include "ui/pages/ScaleEffect.h"
#include "uikit/Screen.h"

namespace starbase {

namespace host {
class DoruVizuRequests;
} // namespace host

namespace TutorialPanel::TutorialType {
enum Kind : int;
} // namespace TutorialPanel::TutorialType

class BasePage : public Screen {
public:
    // Where a page with a base puts the toasts' container among its widgets: before them, after them,
    // or itself (at a place of its own).
    enum class Toasts { underWidgets, overWidgets, own };
    // What the page is made of; fixed for its class.
    struct Shape {
        const char* root;       // the page root's name
        bool split = true;      // "Screen" (mRootElement) and "World" under the root; else the root alone
        bool base = true;       // asks for a base behind the loading overlay, runs its world and shuts it down
        bool actionBar = false; // the action bar's and the world overlays' tables take taps before the page's
        bool sidePanel = false; // the corporation side panel takes the taps no table holds, and goes with the page
        bool shadow = true;     // the screen's shadow frame under the widgets
        bool resize = true;     // follows a change of the root's size
        bool resizeShadow = true; // the shadow frame follows it too
        bool bounce = true;     // "Screen" bounces on the camera's zoom
        const AtlasList* atlases = nullptr; // held from the opening to the teardown
        bool fadeEndsOverlay = true; // the end of the fade takes the loading overlay away
        Toasts toasts = Toasts::underWidgets;
        bool input = true; // hears taps and touches; else leaves them unhandled to the host
    };
    // The request a page makes for none or an unknown kind.
    struct DefaultRequest {
        const char* name;
        void (*make)(host::DoruVizuRequests&);
    };
    static const DefaultRequest OwnBase;

    explicit BasePage(Shape shape) : shape_(shape) {}

    // The open page of that class while it holds its root, or none.
    template <class T>
    static std::shared_ptr<T> find() {
        auto page = game().state<ScreenRegistry>().find<T>(T::id);
        return page && page->pathRoot() ? page : nullptr;
    }

    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) final;
    void onDestroy() final;
    void onUpdate(double dt) final;
    // The tutorial overlay hears every tap first; then the first table that holds the path runs it (the
    // action bar's and the world overlays', then the page's own), else the side panel hears it.
    bool onButtonClicked(const std::string& path) final;
    // The touch highlight, then the side panel.
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;
    void onChangeRootSize() final;
    // The overlay still recorded is hidden (its after-loading step runs), destroyed and the fade ended;
    // once. The host calls it through the page entries.
    void onFadeInDone();
    // The build, run through the resources-loaded collection: once per opening; a later call (a level
    // loaded into the open page) refreshes what the page shows.
    void onResourcesLoaded();

    // The base request of a page kind, from the table of kinds, logged with its arguments; a kind not in
    // it (or no start values) logs and makes the default request, the own base unless the page names
    // another. The attack kinds (a revenge, a mission, the tutorial attack) count only with the flag.
    // True when the table held the kind.
    static bool requestBaseOfKind(const PageParams& params, const DefaultRequest& fallback = OwnBase,
                                  bool withAttackKinds = false);
    // The same for a kind the page fixes, whatever kind it was opened with.
    static void requestBaseAs(int kind, const PageParams& params);

    static constexpr Vec2 ShadowMargin{20, 20};

    // Full pages with map overlays: the root they return holds "Screen" (mRootElement) and "World".
    host::UIElementPtr mMainRootElement;
    host::UIElementPtr mWorldRootElement;
    ButtonTable& ButtonsCallback = ButtonCallback; // the name full pages use

protected:
    // The page's own part of onCreate, after its root and before the overlay and the base request:
    // button tables, hooks.
    virtual void create(Vec2 rootSize, const PageParams& params) = 0;
    // The overlay's after-loading step.
    virtual std::function<void()> afterLoading() { return [] {}; }
    // The overlay's background picture for the start values; none: one at random.
    virtual std::optional<int> loadingBackground(const PageParams&) { return std::nullopt; }
    // By the page kind of the start values unless the page fixes one.
    virtual void requestBase(const PageParams& params) { requestBaseOfKind(params); }
    // The widgets of a page with a base, once the host reports its resources loaded, above the shadow;
    // the page is valid after it. A page without a base builds in create and is valid after it.
    virtual void build() {}
    // What a page shows from the host again, when another base loads into the open page.
    virtual void refresh() {}
    // The frame's own part, only while valid.
    virtual void update(double) {}
    // The page's own teardown, after the world and the page's hooks on the shared collections: its other
    // hooks out, what it loaded given back.
    virtual void teardown() {}
    // The camera's zoom gesture while the page is open: the bounce, for a page that has it.
    virtual void onCameraScaleEvent(int event);
    // A tap the page answers before its button table (a list of its own); true when it took it.
    virtual bool claimButton(const std::string&) { return false; }

    // A world overlay module: its container made afresh, and the container.
    struct WorldOverlayModule {
        void (*create)();
        host::UIElementPtr (*getElem)();
    };
    // The world overlays' containers built in world space under "World", in the order they are drawn.
    void addWorldOverlays(std::initializer_list<WorldOverlayModule> modules);

    // A listener on a shared collection, under a key the page makes, there until the teardown (before
    // the page's own). A method is held as action holds it; a function goes in as given.
    template <class... C, class S, class... M>
    void listen(CallbackCollection<C...>& collection, void (S::*method)(M...)) {
        listen(collection, typename CallbackCollection<C...>::Fn(action(method)));
    }
    template <class... C>
    void listen(CallbackCollection<C...>& collection, typename CallbackCollection<C...>::Fn fn) {
        const CallbackKey key = nextKey();
        // one that a page gone without its teardown left under the same key goes first
        collection.unRegister(key);
        collection.registerCallback(key, std::move(fn));
        drops_.push_back([&collection, key] { collection.unRegister(key); });
    }
    // A hook slot the page fills, emptied at the teardown. A slot that stays set after the page (it does
    // nothing once the page has gone) is assigned directly.
    template <class... C, class S, class... M>
    void hook(HookSlot<C...>& slot, void (S::*method)(M...)) {
        slot = typename HookSlot<C...>::Fn(action(method));
        drops_.push_back([&slot] { slot.reset(); });
    }

    // The tutorial overlay of that kind under "Screen", at the player's step when asked, and its first
    // step; the frame runs it while it exists and the teardown ends it.
    void startTutorial(TutorialPanel::TutorialType::Kind kind, bool atGlobalStep = true);
    // A popup closed over the page: the overlay back on top, its next step.
    void tutorialOnTop();

    // The page root that element paths start from: the main root of a split page.
    host::UIElementPtr pathRoot() const override { return mMainRootElement ? mMainRootElement : mRootElement; }
    void destroyRoot() override;

    ScaleEffect mScaleEffect;

private:
    bool runFirstTableHolding(const std::string& path);
    void buildShadow();
    void createSplitRoot(Vec2 rootSize);
    CallbackKey nextKey() const;

    Shape shape_;
    bool built_ = false;
    std::vector<std::function<void()>> drops_; // what the teardown does to remove the hooks and listeners
};

// A page class: what it is reached by while open. `class X : public Page<X>`.
template <class Self>
class Page : public BasePage {
public:
    using BasePage::BasePage;
    // The open page, or none.
    static std::shared_ptr<Self> find() { return BasePage::find<Self>(); }
};

} // namespace starbase
