#pragma once
// The page and popup service of the simulated host, and the input drivers that tests and scenarios
// use: taps and events go to the screen that owns the element.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Pages.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace starbase { class Screen; }

namespace sim {

class SimHost;
using PageParams = host::PageParams;
using ScreenPtr = std::shared_ptr<Screen>;

class SimPages : public host::Pages {
public:
    explicit SimPages(SimHost& h) : h_(h) {}

    void gotoPageFromScript(const std::string& id, int layer, bool flag = true) override;
    void gotoPageFromScriptWithParam(const std::string& id, int layer, int kind, const std::string& text1,
                                     double number1, double number2, const std::string& text2) override;
    void showPopupFromScript(const std::string& id, int layer, bool flag = true) override;
    void closePopupFromScript(bool flag = false) override;
    void closePopupFromScriptWithRoot(const host::UIElementPtr& root) override;
    void pageFadeIn(double value) override;
    void pageFadeOut(double value) override;
    void gameUpdate(double dt) override;
    void gameShutdown() override;
    void BasePage_changeAnalyticsTrackerName(const std::string& name) override;

    // An open page or popup. The page and popup requests refuse, as a misuse, an identifier that no
    // screen answers.
    struct Open {
        std::string id;
        ScreenPtr screen;
        host::UIElementPtr root;
        int layer = 0;
        PageParams params;
    };

    // --- the host's view ---------------------------------------------------------------------
    const std::optional<Open>& page() const { return page_; }
    const std::vector<Open>& popups() const { return popups_; }
    const std::vector<std::string>& history() const { return history_; } // ids in the order opened
    void clearHistory() { std::vector<std::string>().swap(history_); } // for a host that keeps it for no one
    bool isOpen(const std::string& id) const;
    ScreenPtr top() const; // the top popup's screen, else the page's
    bool isOpenScreen(const ScreenPtr& screen) const;
    // The background page the host keeps under the popups of the current page, from its first popup on.
    const std::optional<Open>& background() const { return background_; }
    // Whether the background page lies over the map: while a popup is open on it. A finger on the map
    // reaches nothing then.
    bool coversMap() const { return background_ && !popups_.empty(); }

    // --- drivers -------------------------------------------------------------------------------
    // A tap on the element at the path below the root of the top screen (or of the screen with that id),
    // where a finger lands: its centre on the screen. Refused, with an error line, for a path that names
    // nothing, an element hidden (or under a hidden parent), disabled or of no size, one whose centre lies
    // off the screen, or one under a touch wall or a higher screen that takes touches there; a checker
    // toggles before the screen hears of it. Removals asked for earlier take effect first, and the screen
    // is looked up only after them.
    bool tap(const std::string& path);
    bool tapIn(const std::string& screenId, const std::string& path);
    // The click of the element at the path of the top screen as the host reports it, shown or not and of
    // any size (a hidden handle); refused as a tap is otherwise.
    bool click(const std::string& path);
    bool event(const std::string& path, int prop, int code, int value = 0);
    bool eventIn(const std::string& screenId, const std::string& path, int prop, int code, int value = 0);
    // Types the text into the edit at the path and ends the edit.
    bool finishEdit(const std::string& path, const std::string& text);
    // A finger goes down on, or lifts from, the button at the path of the top screen; refused as a tap is.
    bool touch(const std::string& path);
    bool untouch(const std::string& path);
    // A drag of a drag-enabled button: START_DRAG, DRAG with the packed move, FINISH_DRAG. Refused as a
    // tap is, and for moves that one sign cannot pack.
    bool drag(const std::string& path, int dx, int dy);
    static std::optional<int> packDrag(int dx, int dy);
    // The scroller moves to the percent, then reports SLIDE.
    bool scroll(const std::string& path, double percent);
    // The slider's knob is taken, moved to the percent and let go: TOUCH, SLIDE, UNTOUCH.
    bool slide(const std::string& path, double percent);
    // Text edits: editing starts; text is typed (cut at the edit's maximum); return is pressed.
    bool startEdit(const std::string& path);
    bool typeText(const std::string& path, const std::string& text);
    bool returnPressed(const std::string& path);
    // The camera's zoom gesture: the host's global entry, which the current page answers.
    void cameraScaleEvent(int event);
    // The host leaves the page for a world of its own (a battle without a page): its popups and it close.
    void leavePage();
    // The screen changes size: the page's root takes it and the page hears onChangeRootSize.
    void resize(Vec2 size);
    std::string dump(const std::string& screenId = "") const;

    // Per frame: a requested base loads, a pending fade-in ends, then onUpdate of the page and of each
    // popup, bottom to top.
    void update(double dt);
    bool gameUpdatedThisFrame() const { return gameUpdated_; }
    std::string analyticsName; // the analytics name of the screen shown, as last given
    void resetFrame() { gameUpdated_ = false; }

private:
    bool answered(const char* call, const std::string& id);
    void applyPage(const std::string& id, const PageParams& params);
    void applyPopup(const std::string& id, int layer);
    void applyClose();
    void applyCloseOf(const host::UIElementPtr& root);
    void closedLast();
    void createRoot(const ScreenPtr& screen, const PageParams& params);
    void destroyScreen(Open& open);
    Open* findOpen(const std::string& screenId);
    Open* topOpen();
    SimElementPtr topElement(const std::string& path);
    void openBackground();
    void closeBackground();
    // An input event: a tap, or a custom event with its numbers; prepare readies the element (its text,
    // its knob) just before the screen hears of it.
    struct Input {
        bool isTap = false;
        bool finger = false;    // a finger lands on the element's centre
        bool hiddenToo = false; // a hidden element of any size takes it (a click the host reports)
        int prop = 0, code = 0, value = 0;
        std::function<void(SimElement&)> prepare = nullptr;
    };
    void settleBeforeInput();
    // Delivers to the screen with the id, or to the top one.
    bool deliver(const std::optional<std::string>& screenId, const std::string& path, const Input& in);
    bool underTouchWall(const Open& target, SimElement& el);
    // Why no finger could land on the element, or nothing when one could.
    std::optional<std::string> unreachable(const Open& target, SimElement& el, bool hiddenToo);
    // The screen above the target that takes the touch at the point, if any.
    const Open* coveringScreen(const Open& target, Vec2 point);
    bool buttonEvent(const std::string& path, int code, int value = 0);

    SimHost& h_;
    std::optional<Open> page_;
    std::vector<Open> popups_;
    std::optional<Open> background_;
    std::vector<std::string> history_;
    std::vector<ScreenPtr> updating_; // the screens of the frame being updated
    bool fadePending_ = false;
    bool gameUpdated_ = false;
    unsigned pageSwitchToken_ = 0;
};

} // namespace sim
