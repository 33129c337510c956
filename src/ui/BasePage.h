#pragma once
// What every full-screen page shares, over a base or not: its root (split into "Screen" and "World", or
// one root), the loading overlay it asks for its base behind and the end of the fade, the resize, the
// frame (the game world first, the rest only while valid), the base request by page kind, one input
// chain and one teardown. A page says only what differs: its shape and a few steps.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "host/Host.h"
#include "uikit/Screen.h"

namespace starbase {

namespace host {
class DoruVizuRequests;
} // namespace host

class BasePage : public Screen {
public:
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
    };
    // The request a page makes for none or an unknown kind.
    struct DefaultRequest {
        const char* name;
        void (*make)(host::DoruVizuRequests&);
    };
    static const DefaultRequest OwnBase;

    explicit BasePage(Shape shape) : shape_(shape) {}

    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) final;
    void onDestroy() final;
    void onUpdate(double dt) final;
    // The tutorial overlay hears every tap first; then the first table that holds the path runs it (the
    // action bar's and the world overlays', then the page's own), else the side panel hears it.
    bool onButtonClicked(const std::string& path) final;
    // The touch highlight, then the side panel.
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;
    void onChangeRootSize() final;
    // The overlay still recorded is hidden (its after-loading step runs), destroyed and the fade ended; once.
    void onFadeInDone() final;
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
    // The camera's zoom gesture while the page is open.
    virtual void onCameraScaleEvent(int) {}
    // A tap the page answers before its button table (a list of its own); true when it took it.
    virtual bool claimButton(const std::string&) { return false; }

    // A world overlay module: its container made afresh, and the container.
    struct WorldOverlayModule {
        void (*create)();
        host::UIElementPtr (*getElem)();
    };
    // The world overlays' containers built in world space under "World", in the order they are drawn.
    void addWorldOverlays(std::initializer_list<WorldOverlayModule> modules);

private:
    bool runFirstTableHolding(const std::string& path);
    void buildShadow();

    Shape shape_;
    bool built_ = false;
};

} // namespace starbase
