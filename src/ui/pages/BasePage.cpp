/*
 * Runs the life of a page from the switches in shape_, so that a concrete page only fills in hooks
 * such as create, build, update and teardown. A base page puts up the loading overlay, requests
 * its base and waits; the onResourcesLoaded hook then builds the widgets once and sets mIsValid,
 * which lets the frames through. A page without a base is valid as soon as it is created. Clicks
 * go through a fixed series of button tables, with the side panel last. onDestroy gives back what
 * was registered or created before the root goes.
 */
#include "ui/pages/BasePage.h"

#include <vector>

#include "core/BaseObjectHooks.h"
#include "core/atlas_manager.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/BaseRequests.h"
#include "host/GameStateTypes.h"
#include "host/Missions.h"
#include "host/Pages.h"
#include "host/Tutorial.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/DownloadManager.h"
#include "uikit/Loading.h"
#include "uikit/Notification.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// One page is open at a time: whichever builds, it is under this key.
const CallbackKey kBuildKey{"BasePage.onResourcesLoaded"};

// --- page kinds -------------------------------------------------------------------------------------

using Args = std::vector<std::string>;

// Each page kind's base request: the log names it with its arguments before it is made. A new kind is
// one row. The row's arguments are read from the host once; the request takes its texts from them. The
// kinds of a revenge, a mission and the tutorial attack are the attack page's alone, and the replay's
// the replay page's: another page takes them for kinds it does not know.
enum class Only { anyPage, attackPage, fixedPage };

struct PageKind {
    InitPageType::Kind kind;
    // Only text for the log; the call itself is in make, so the two have to be changed together.
    const char* request;
    // Plain function pointers, so a row's lambdas cannot capture; what they need comes through the
    // parameters or game().
    Args (*args)(const PageParams&);
    void (*make)(host::DoruVizuRequests&, const PageParams&, const Args&);
    Only only = Only::anyPage;
};

// What the two numbers mean depends on the kind: number1 is a config group for one row and a
// mission index for another, while number2 is the starport's uid.
int starportUid(const PageParams& p) { return static_cast<int>(p.number2); }
int configGroup(const PageParams& p) { return static_cast<int>(p.number1); }
int missionIndex(const PageParams& p) { return static_cast<int>(p.number1); }

const PageKind kPageKinds[] = {
    {InitPageType::tOwnDoruVizu, "requestOwnDoruVizu", [](const PageParams&) { return Args{}; },
     [](host::DoruVizuRequests& r, const PageParams&, const Args&) { r.requestOwnDoruVizu(); }},
    {InitPageType::tGuestDoruVizu, "requestGuestDoruVizu", [](const PageParams& p) { return Args{p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) { r.requestGuestDoruVizu(p.text1); }},
    {InitPageType::tDoruVizuForAttack, "requestDoruVizuForAttack",
     [](const PageParams& p) { return Args{std::to_string(starportUid(p)), p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) { r.requestDoruVizuForAttack(starportUid(p), p.text1); }},
    {InitPageType::tDoruVizuForRevenge, "requestDoruVizuForRevenge",
     [](const PageParams& p) { return Args{std::to_string(starportUid(p)), p.text1, p.text2}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) {
         r.requestDoruVizuForRevenge(starportUid(p), p.text1, p.text2);
     },
     Only::attackPage},
    {InitPageType::tTutorialForAttack, "requestTutorialForAttack",
     [](const PageParams& p) {
         // The name must stay second in the list, because make reads it back as a[1]. The mission
         // row relies on the same order.
         return Args{std::to_string(starportUid(p)), game().host.tutorial->getInfo_getReferenceMissionName(0)};
     },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args& a) { r.requestTutorialForAttack(starportUid(p), a[1]); },
     Only::attackPage},
    {InitPageType::tMission, "requestMission",
     [](const PageParams& p) {
         return Args{std::to_string(starportUid(p)), game().host.missions->getInfo_getReferenceMissionName(missionIndex(p))};
     },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args& a) { r.requestMission(starportUid(p), a[1]); },
     Only::attackPage},
    {InitPageType::tDevDoruVizu, "dev_requestDoruVizu", [](const PageParams& p) { return Args{p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) { r.dev_requestDoruVizu(p.text1); }},
    {InitPageType::tDevMission, "dev_requestMission", [](const PageParams& p) { return Args{p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) { r.dev_requestMission(p.text1); }},
    {InitPageType::tDevDoruVizuForAttack, "dev_requestDoruVizuForAttack",
     [](const PageParams& p) { return Args{p.text1, std::to_string(configGroup(p))}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) {
         r.dev_requestDoruVizuForAttack(p.text1, configGroup(p));
     }},
    // the match of the second text
    {InitPageType::tDoruVizuForReplay, "requestDoruVizuForReplay", [](const PageParams& p) { return Args{p.text2}; },
     [](host::DoruVizuRequests& r, const PageParams& p, const Args&) { r.requestDoruVizuForReplay(p.text2); },
     Only::fixedPage},
};

// Two arguments "7" and "abc" give "7, abc". An empty list gives an empty text, so the own base is
// logged as "requestOwnDoruVizu()".
std::string joined(const Args& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : ", ") + a;
    return out;
}

// Every row when the page fixes its kind; else those of any page and, with the flag, the attack's.
const PageKind* pageKindOf(int kind, bool withAttackKinds, bool fixed = false) {
    for (const auto& k : kPageKinds) {
        // A mission row is found with the attack flag or for a fixed kind, and the replay row only
        // for a fixed kind. A row without an explicit limit is open to every page.
        const bool open = fixed || k.only == Only::anyPage || (withAttackKinds && k.only == Only::attackPage);
        if (k.kind == kind && open) return &k;
    }
    // Null leaves the choice to the caller: requestBaseOfKind turns to its fallback, requestBaseAs
    // makes no request.
    return nullptr;
}

std::string startValues(const PageParams& p) {
    // Five places, like the line below, so the log keeps one layout whether or not the page was
    // given parameters.
    if (!p.given) return "none, none, none, none, none";
    return joined({std::to_string(p.kind), p.text1, numberToString(p.number1), numberToString(p.number2), p.text2});
}

void request(const PageKind& kind, const PageParams& params) {
    const Args args = kind.args(params);
    print(std::string(kind.request) + "(" + joined(args) + ")");
    kind.make(*game().host.requests, params, args);
}

} // namespace

// The name carries its own parentheses because the fallback's log line prints it as it stands.
const BasePage::DefaultRequest BasePage::OwnBase{"requestOwnDoruVizu()",
                                                [](host::DoruVizuRequests& r) { r.requestOwnDoruVizu(); }};

// A request goes out either way. True means the parameters named a kind this page may open; false
// means the fallback was used, because none were given or the kind is unknown or closed to the
// page.
bool BasePage::requestBaseOfKind(const PageParams& params, const DefaultRequest& fallback, bool withAttackKinds) {
    if (const PageKind* kind = params.given ? pageKindOf(params.kind, withAttackKinds) : nullptr) {
        request(*kind, params);
        return true;
    }
    print("type not found (" + startValues(params) + "). call default:  " + fallback.name);
    fallback.make(*game().host.requests);
    return false;
}

// For a page that fixes its kind: every row is open, and the kind and the given flag inside the
// parameters are not looked at.
void BasePage::requestBaseAs(int kind, const PageParams& params) {
    if (const PageKind* k = pageKindOf(kind, true, true)) request(*k, params);
}

// --- lifecycle ------------------------------------------------------------------------------------

host::UIElementPtr BasePage::onCreate(Vec2 rootSize, const PageParams& params) {
    if (shape_.base) {
        UIBuffer::load();
        DownloadManager::load();
    }
    // Paired with removeDepends in onDestroy under the same condition, so each page gives back
    // what it took.
    if (shape_.atlases) atlas_manager::addDepends(*shape_.atlases);
    // Either way mRootElement is where the widgets go: the "Screen" child on a split page, the
    // root itself on any other.
    if (shape_.split) createSplitRoot(rootSize);
    else mRootElement = UITools::createRoot(shape_.root, 0, rootSize);
    if (shape_.bounce) mScaleEffect.setTarget(mRootElement);
    if (shape_.base) {
        // A page that went without its destroy must not keep the build of this one from running.
        auto& loaded = objectHooks().onResourcesLoaded;
        loaded.unRegister(kBuildKey);
        loaded.registerCallback(kBuildKey, openAction(&BasePage::onResourcesLoaded));
    }
    // One slot for each event in the shared game state, so the page created last receives them.
    // onDestroy empties both.
    auto& entries = game().state<PageEntries>();
    entries.onCameraScaleEvent = openAction(&BasePage::onCameraScaleEvent);
    entries.onFadeInDone = openAction(&BasePage::onFadeInDone);
    // Runs before the base is requested, so a page must not count on base data or on the widgets
    // of build() here.
    create(rootSize, params);
    if (shape_.base) {
        // Put up before the request is made, so the overlay already covers the page while the base
        // is on its way.
        Loading::createAndShow(mRootElement, afterLoading(), loadingBackground(params));
        requestBase(params);
    } else {
        // There is no base to wait for, so the frames may run at once; a base page becomes valid
        // at the end of onResourcesLoaded.
        mIsValid = true;
    }
    return pathRoot();
}

// "Screen" and "World" are siblings under the main root: the first has the root's size and holds
// the widgets, the second is 0 by 0 and holds the world overlays.
void BasePage::createSplitRoot(Vec2 rootSize) {
    mMainRootElement = UITools::createRoot(shape_.root, 0, rootSize);
    mRootElement = UITools::createEmptyElement("Screen", 1, rootSize, {0, 0}, {0, 0}, {0, 0});
    mWorldRootElement = UITools::createEmptyElement("World", 1, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    mMainRootElement->addChild(mRootElement);
    mMainRootElement->addChild(mWorldRootElement);
}

// The shadow, the action bar and the side panel, in that order, under the page's own widgets; the toasts'
// container where the page has it.
void BasePage::onResourcesLoaded() {
    // The hook can run again on the same page. The widgets are there by then, so they are
    // refreshed and not made twice.
    if (built_) {
        refresh();
        return;
    }
    // Set before the building starts, so that a call of the hook arriving during it would refresh
    // instead of building a second set.
    built_ = true;
    if (shape_.shadow) buildShadow();
    if (shape_.actionBar) {
        // The bar has to be created first: getElem hands out the element of the bar just made.
        ObjectBaseUI::create();
        mRootElement->addChild(ObjectBaseUI::getElem());
    }
    if (shape_.sidePanel) PanelCorporation::create(mRootElement);
    if (shape_.toasts == Toasts::underWidgets) Notification::create(mRootElement);
    build();
    if (shape_.toasts == Toasts::overWidgets) Notification::create(mRootElement);
    // Comes last, so that onUpdate leaves the action bar, the side panel and the page's widgets
    // alone until all of them exist.
    mIsValid = true;
}

void BasePage::addWorldOverlays(std::initializer_list<WorldOverlayModule> modules) {
    // Stays in force for the whole loop, since the containers have to be made with the
    // screen-space flag off. The page must be split, as mWorldRootElement is created nowhere else.
    UITools::ScreenSpaceScope worldSpace(false);
    for (const auto& m : modules) {
        m.create();
        mWorldRootElement->addChild(m.getElem());
    }
}

void BasePage::buildShadow() {
    // onChangeRootSize finds the shadow again by this name and applies the same margin, so both
    // places have to change together.
    auto shadow = UITools::createImage("HUDShadowImage", "hud_shadow.png", -1, {1, 1}, {1, 1}, {0, 0});
    shadow->setSize(mRootElement->getSize() + ShadowMargin);
    mRootElement->addChild(shadow);
}

void BasePage::onDestroy() {
    if (shape_.base) game().host.pages->gameShutdown();
    if (shape_.sidePanel) PanelCorporation::destroy();
    // From here a late loading event can no longer build widgets on a page that is going.
    objectHooks().onResourcesLoaded.unRegister(kBuildKey);
    auto& entries = game().state<PageEntries>();
    entries.onCameraScaleEvent.reset();
    entries.onFadeInDone.reset();
    // taken out of the list first: a drop may end what holds the page
    const auto drops = std::move(drops_);
    drops_.clear();
    // Run in the order they were added, before teardown and while the root and its elements are
    // still held.
    for (const auto& drop : drops) drop();
    teardown();
    TutorialPanel::destroy();
    if (shape_.actionBar) ObjectBaseUI::destroy();
    if (shape_.atlases) atlas_manager::removeDepends(*shape_.atlases);
    destroyRoot();
}

// The two extra roots are held by this class, so they are let go here. On a page that is not split
// they are already null, and reset does nothing.
void BasePage::destroyRoot() {
    Screen::destroyRoot();
    mMainRootElement.reset();
    mWorldRootElement.reset();
}

// With three drops held, a root named "X" gives "X.3". The number moves on only when a drop is
// added, so two calls with no drop added in between return the same key.
CallbackKey BasePage::nextKey() const { return CallbackKey{std::string(shape_.root) + "." + std::to_string(drops_.size())}; }

void BasePage::startTutorial(TutorialPanel::TutorialType::Kind kind, bool atGlobalStep) {
    TutorialPanel::create(kind);
    TutorialPanel::setParent(mRootElement);
    // The host's current tutorial step is set before nextStep runs; without the flag the panel
    // starts from its own beginning.
    if (atGlobalStep) TutorialPanel::setStepByGlobalStep(game().host.tutorial->getCurrentStep());
    TutorialPanel::nextStep();
}

void BasePage::tutorialOnTop() {
    if (!TutorialPanel::exists()) return;
    TutorialPanel::setParent(mRootElement);
    TutorialPanel::nextStep();
}

void BasePage::onCameraScaleEvent(int event) {
    // The entry is registered for every page, but without bounce the effect was given no target,
    // so the event ends here.
    if (shape_.bounce) mScaleEffect.onCameraScaleEvent(event);
}

// --- frames and input -------------------------------------------------------------------------------

void BasePage::onUpdate(double dt) {
    // Ahead of the validity check, because the host's game has to go on while the page still waits
    // for its base.
    if (shape_.base) game().host.pages->gameUpdate(dt);
    if (!mIsValid) return;
    if (shape_.actionBar) ObjectBaseUI::update(dt);
    if (shape_.bounce) mScaleEffect.UpdateMove(dt);
    update(dt);
    // Asked again because the page's own update may have made it invalid; the side panel and the
    // tutorial are then left alone for this frame.
    if (!mIsValid) return;
    if (shape_.sidePanel) PanelCorporation::onUpdate(dt);
    if (TutorialPanel::exists()) TutorialPanel::update(dt);
}

// The tutorial hears of each click first, whoever handles it. The result tells only whether the
// page takes input: it is true even for a path nobody holds.
bool BasePage::onButtonClicked(const std::string& path) {
    if (!shape_.input) return false;
    if (TutorialPanel::exists()) TutorialPanel::buttonCallback(path);
    if (!runFirstTableHolding(path) && shape_.sidePanel) PanelCorporation::onButtonClicked(path);
    return true;
}

// The first holder wins: the action bar, the page's own claim, the two building tables, then the
// page's table. A path present in two of them runs only the earlier entry.
bool BasePage::runFirstTableHolding(const std::string& path) {
    if (shape_.actionBar && ObjectBaseUI::runButton(path)) return true;
    if (claimButton(path)) return true;
    // The building tables take part only on a page with the action bar; null marks a table to be
    // skipped.
    const ButtonTable* tables[] = {shape_.actionBar ? &BuildingBaseUI::getButtonsCallback() : nullptr,
                                   shape_.actionBar ? &BuildingInfoUI::getButtonsCallback() : nullptr, &ButtonsCallback};
    for (const ButtonTable* table : tables) {
        if (!table) continue;
        auto entry = table->find(path);
        if (entry == table->end()) continue;
        // A copy: the action may close the page.
        if (auto run = entry->second) run();
        // True even when the stored action is empty: the path counts as held, so neither a later
        // table nor the side panel sees it.
        return true;
    }
    return false;
}

bool BasePage::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    if (!shape_.input) return false;
    // Unlike a click, the event goes to both: the base class first, then the side panel, which is
    // not passed the value.
    Screen::onCustomPropEvent(path, prop, code, value);
    if (shape_.sidePanel) PanelCorporation::onCustomPropEvent(path, prop, code);
    return true;
}

void BasePage::onChangeRootSize() {
    if (!shape_.resize) return;
    if (shape_.base) print("onChangeRootSize()");
    const auto root = pathRoot();
    // A resize can arrive while there is no root, and then there is nothing to measure.
    if (!root) return;
    const Vec2 size = root->getSize();
    // "Screen" took the root's size when it was created, so it is given the new one here. "World"
    // stays 0 by 0.
    if (shape_.split) mRootElement->setSize(size);
    UITools::changeRootSize(size);
    Loading::changeSize(size);
    if (!shape_.resizeShadow) return;
    // A page built without the shadow has no such child, and the step is passed over.
    if (auto shadow = mRootElement->getChild("HUDShadowImage")) shadow->setSize(size + ShadowMargin);
}

void BasePage::onFadeInDone() {
    // The entry is set for every page, so the shape and the presence of an overlay are checked
    // here; otherwise the host's page fade is left as it is.
    if (!shape_.fadeEndsOverlay || !Loading::state().mRootElement) return;
    Loading::hide();
    Loading::destroy();
    game().host.pages->pageFadeOut(0);
}

} // namespace starbase
