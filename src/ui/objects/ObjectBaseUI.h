#pragma once
// The action bar of the object selected on the own base: its name and level on a banner, the work in
// progress on a second one, and a row of the buttons the object asks for. The shared table of object
// types gives each button its popup or target; a button without one is greyed. Cost, time and collect
// figures refresh once a second, and the bar slides in and out in stages. The popup stack and the other
// modules reach it through the toolkit's slot (isVisible, hide); only the page that builds it fills it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "uikit/ActionBarSlot.h"

namespace starbase {

namespace ObjectBaseUI {

// What a button acts on: nothing (it is greyed), a screen identifier, or the selected object itself.
using Target = std::variant<std::monostate, std::string, std::weak_ptr<BaseObject>>;
using Action = void (*)(const Target&);

struct ButtonKind {
    const char* name;       // as the objects ask for it: "info", "upgrade" ...
    const char* colour;     // of the picture "hud_object_btn_" + colour + ".png"
    const char* icon;       // none for a kind without one
    const char* captionKey; // read when the bar is built, and again by ReloadStrings
    Action action;
};

// The sixteen kinds, in their order.
const std::vector<ButtonKind>& ButtonType();

struct ButtonsCallbackEntry {
    Action func = nullptr;
    Target param;
};
// Full button paths from "Screen." to the kind's action and the button's target.
using ButtonsCallbackTable = std::map<std::string, ButtonsCallbackEntry>;

struct ButtonDescriptor {
    int id = 0; // 1-based place in the row
    std::string buttonType;
    std::weak_ptr<BaseObject> object;
    std::string value; // the text last shown on its cost item
};

class ActionBar final : public Bar {
public:
    ActionBar();

    bool isVisible() override { return mIsVisible; }
    void hide(bool immediate = false) override;
    // Builds the bar for the selected object; nothing for none or a placement preview.
    void show();
    void update(double dt);
    void ReloadStrings();
    // A mine's collect button follows what the mine holds and what the storages have room for.
    void refreshCollect(BaseObject& mine);
    // The row built again for the selected object at once, at rest, without the slide; the banners keep
    // their texts until the next show.
    void rebuildRow();

    host::UIElementPtr mElem;
    int mButtonCnt = 0;
    bool mIsVisible = false;
    ButtonsCallbackTable ButtonsCallback;
    double timeCounter = 0;

private:
    struct CostItem {
        host::UIElementPtr text;
        ButtonDescriptor descriptor;
    };
    struct CollectEntry {
        std::weak_ptr<BaseObject> mine;
        std::uint64_t serial = 0; // the mine's
        host::UIElementPtr button, icon;
        bool hasTarget = false;
        bool empty = false, full = false;
    };
    // The show and hide in stages: panel, buttons one after another, banners; a hide in reverse.
    struct Anim {
        enum class Kind { none, show, hide };
        enum class Phase { panel, buttons, banners };
        Kind kind = Kind::none;
        Phase phase = Phase::panel;
        double elapsed = 0;
        std::vector<double> done; // each button's share of its travel; -1 before it starts
        int started = 0;
    };

    void buildRow(const BaseObjectPtr& object);
    bool makeButton(int n, const std::string& kind, const BaseObjectPtr& object);
    void fillBanners(const BaseObjectPtr& object);
    void refreshItems();
    void startAnim(Anim::Kind kind);
    void stepAnim(double dt);
    void stepButtons(double dt);
    void nextPhase();
    // Poses for p from 0 (at rest) to 1 (out).
    void posePanel(double p);
    void poseButton(int i, double p);
    void poseBanners(double p);

    // the parts the frames move
    host::UIElementPtr panel_, row_, banner_, banner2_;
    std::vector<host::UIElementPtr> walls_; // of the row, in its order
    std::vector<std::string> captions_;     // by kind, in the table's order
    std::vector<CostItem> costArray;
    std::vector<CollectEntry> collectArray;
    Anim anim_;
};

// The kinds' actions, each called with its button's target.
void openPopupWithPath(const Target& path);
void openUpgradePopupWithPath(const Target& path);
void finishNowAction(const Target& object);
void boostAction(const Target& object);
void collectResources(const Target& object);
void removeGarbage(const Target& object);
void sellDecoration(const Target& object);
// Asks first; the confirmation's Yes cancels.
void cancelActionRequest(const Target& object);
void cancelAction(const BaseObjectPtr& object);
void selectRow(const Target& object);
void wallExtend(const Target& object);
// "load_troops" and "troops".
void noAction(const Target&);

// Builds a fresh, hidden bar for the page, which adds getElem() under its "Screen".
void create();
host::UIElementPtr getElem();
// The bar the page built, or none.
std::shared_ptr<ActionBar> bar();
void show();
void update(double dt);
void ReloadStrings();
// Runs the button table's entry for a clicked path: false when it holds none.
bool runButton(const std::string& path);
// The page goes: its bar goes with it.
void destroy();

} // namespace ObjectBaseUI

} // namespace starbase
