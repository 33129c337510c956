/*
 * Runs the developer's base editor. create fills two tables that map widget paths to actions,
 * requestBase checks the player's right before a base is requested, and build lays out the buttons
 * and counters; the palette follows only once loading has finished. Presses then run through the
 * button table or, for palette entries, through claimButton. Selection changes arrive by a hook
 * and decide which level and remove controls are visible. Edits go straight to the objects in the
 * world, and the base is stored only when the save prompt is confirmed. Art that is not there yet
 * is queued for download and the page is opened again.
 */
#include "ui/pages/HomePage.h"
#include "ui/editor/Editor.h"

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/script_resource_loader.h"
#include "core/util.h"
#include "host/BaseBorder.h"
#include "host/BaseRequests.h"
#include "host/BuildingTable.h"
#include "host/DecorationTable.h"
#include "host/GameState.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/RecordUpgrade.h"
#include "host/UIElement.h"
#include "host/World.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/editor/PopupAttackConfiguration.h"
#include "ui/editor/PopupDoruVizuSelect.h"
#include "ui/editor/PopupEditResources.h"
#include "ui/editor/PopupEditorConfirmClear.h"
#include "ui/editor/PopupSupportConfigs.h"
#include "uikit/Loading.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// The constructor hands the page a pointer to this list, so it has to live as long as the program
// and not inside a function.
const AtlasList kAtlases{{"garbage_renewable_0", "textures/garbage"}};

// The path joins the names buildPalette gives the panel and its scroll. The three folders and
// scrollBy find the scroll through it, so a rename has to be made in both places.
constexpr const char* kScroller = "ContainerScroller.Scroller";
constexpr const char* kBlockButton = "BlockButton";
// Far above the layers of the page's other widgets, which reach 1100 in the level list, so the
// prompt covers them.
constexpr int kBlockLayer = 3100;
constexpr double kArrowStep = 5;

// What a clear leaves of the buildings: a base cannot do without them.
constexpr const char* kKeptTypes[] = {"headquarters", "dron_pod", "star_port", "titan_mine", "command_center"};

// The palette's folders, as the table lists them: id, icon, type placed.
struct PaletteEntry {
    // Counted from 1 within each table, so the same id occurs in several folders and means
    // something only together with its list.
    int id;
    const char* icon;
    // The name createObjectInEditor gets when the entry is pressed. It is looked up in the host's
    // tables and in the art loader, so it must match their spelling.
    const char* type;
};
// There is no headquarters here, so the palette cannot place one. That fits with
// removeSelectedBuilding and clearMap, which both leave the headquarters standing.
constexpr PaletteEntry kBuildings[] = {
    {1, "icon_gatling.png", "gattling_tower"},
    {2, "icon_rlauncher.png", "rocket_launcher"},
    {3, "icon_multirocket.png", "multi_rocket"},
    {4, "icon_anti_air.png", "anti_aircraft_tower"},
    {5, "icon_tesla.png", "tesla_tower"},
    {6, "icon_plasma.png", "plasma_tower"},
    {7, "icon_wall.png", "wall"},
    {8, "icon_commandCenter.png", "command_center"},
    {9, "icon_academy.png", "academy"},
    {10, "icon_titanMine.png", "titan_mine"},
    {11, "icon_energyGenerator.png", "energy_generator"},
    {12, "icon_antimatterGenerator.png", "antimatter_generator"},
    {13, "icon_titanStorage.png", "titan_storage"},
    {14, "icon_energySilos.png", "energy_storage"},
    {15, "icon_antiMatterStorage.png", "antimatter_storage"},
    {16, "icon_cosmo.png", "star_port"},
    {17, "icon_zavodLight.png", "machine_shop"},
    {18, "icon_zavodHeavy.png", "heavy_vehicle_factory"},
    {19, "icon_corparate_hq.png", "corporate_hq"},
    {20, "icon_dron_pod.png", "dron_pod"},
};
constexpr PaletteEntry kGarbage[] = {
    {1, "icon_garbage_trolley.png", "titan_wagon"},
    {2, "icon_garbage_radio_module.png", "radio_module"},
    {3, "icon_garbage_old_machinegun.png", "old_turret"},
    {4, "icon_garbage_old_plasma.png", "old_plasma"},
    {5, "icon_garbage_old_tesla.png", "old_tesla"},
    {6, "icon_garbage_old_energy_generator.png", "old_generator"},
};
// The folder buttons, left to right: buildings, debris, decorations.
constexpr int kFolderCount = 3;
// The index ties three places together: create binds button i to showFolder(i), buildPalette gives
// it the icon of folder(i), and folder maps i to a list. A new folder needs the count, this array
// and folder changed together.
constexpr const char* kFolderButtons[kFolderCount] = {"ButtonFolderBuildings", "ButtonFolderPregenGarbage",
                                                     "ButtonFolderPregenDecor"};
constexpr PaletteEntry kDecor[] = {
    {1, "icon_decor_flag.png", "flag_rus"},
};

// The page's buttons: path, caption, where it stands.
struct ButtonRow {
    // Serves as the widget's name and as its key in buttonCallBackList. A row without a matching
    // entry in create would show a button with no action there.
    const char* name;
    const char* caption;
    Vec2 position; // from the top right corner
};
constexpr Vec2 kButtonSize{180, 56};
constexpr const char* kButtonPicture = "popup_btn_blue.png";
// Rows are 60 apart and buttons 56 high, which leaves gaps of 4. The exit button stands at 10 with
// the same size, so the column goes on from it at 70.
constexpr ButtonRow kRightColumn[] = {
    {"ButtonSave", "SAVE", {-10, 70}},
    {"ButtonAttackConfig", "Attack Config", {-10, 130}},
    {"ButtonDoruVizuSelect", "Base Select", {-10, 190}},
    {"ButtonResources", "Resources", {-10, 250}},
    {"ButtonSupportConfigs", "Support Configs", {-10, 310}},
    {"ButtonClear", "Clear", {-10, 370}},
};

struct CounterRow {
    const char* name;
    int resource; // a resources::Type, or -1 for the crystals
    // Must fit the branch updateResources takes: two numbers, amount and capacity, when resource
    // is 0 or more, and one number for the crystals.
    const char* format;
};
constexpr CounterRow kCounters[] = {
    {"TitanCurrentText", 0, "Titan: %d / %d"},
    {"EnergyCurrentText", 1, "Energy: %d / %d"},
    {"AntimatterCurrentText", 2, "Antimatter: %d / %d"},
    {"CrystalsCurrentText", -1, "Crystals: %d"},
};

host::Host& services() { return game().host; }

void notice(const std::string& text) { Notification::add(-1, text); }

UITools::TextStyle captionStyle() {
    UITools::TextStyle style;
    style.size = 25;
    return style;
}

// The caption is a child of the button, so its path is the button's name, a dot and captionName.
// In the anchor and align pairs 0, 1 and 2 stand for the near edge, the middle and the far edge,
// so {2, 0} is the top right corner.
host::UIElementPtr captionButton(const std::string& name, const std::string& caption, const std::string& captionName,
                                 Vec2 size, Vec2 anchor, Vec2 align, Vec2 position) {
    auto button = UITools::createButtonWithAddImage(name, kButtonPicture, 1, size, anchor, align, position);
    auto style = captionStyle();
    button->addChild(UITools::createText(captionName, caption, style, 2, {1, 1}, {1, 1}, {0, 0}));
    return button;
}

using UITools::setText;

// A null root or an unknown path is passed over silently, so callers need not check whether the
// page or the widget exists yet.
void setVisible(const host::UIElementPtr& root, const std::string& path, bool visible) {
    if (auto e = root ? root->getChildByPath(path) : nullptr) e->setVisible(visible);
}

// Called after objects are placed, removed or cleared, because the outline has to be made anew for
// the changed set of buildings.
void refreshOutline() { services().border->doruvizu_border_recreate(); }

// Whose base a start asks for decides the right it needs: the own (or the default, ""), another
// player's, or a mission.
enum class Target { own, other, mission };

// For the four kinds that carry a player id in text1, an empty id or the player's own counts as
// own. A guest request with the player's own id therefore needs the right to the own base, and
// with another id the right to other bases.
Target targetOf(const PageParams& params) {
    if (!params.given) return Target::own;
    auto byId = [&] {
        return params.text1.empty() || params.text1 == services().player->getPlayerId() ? Target::own : Target::other;
    };
    switch (params.kind) {
    case InitPageType::tGuestDoruVizu:
    case InitPageType::tDoruVizuForAttack:
    case InitPageType::tDevDoruVizu:
    case InitPageType::tDevDoruVizuForAttack: return byId();
    case InitPageType::tDevMission: return Target::mission;
    default: return Target::own; // the own base, or the default request
    }
}

// Even the own base needs a right here. A value that no case handles falls through to false, so a
// new target is refused until it gets its own check.
bool mayManage(Target target) {
    auto& player = *services().player;
    switch (target) {
    case Target::own: return player.canManageOwnDoruVizu();
    case Target::other: return player.canManageOtherDoruVizu();
    case Target::mission: return player.canManageMission();
    }
    return false;
}

// The text spells out the call that the function makes, so the two have to be changed together.
const BasePage::DefaultRequest kDefaultRequest{"dev_requestDoruVizu(\"\")",
                                               [](host::DoruVizuRequests& r) { r.dev_requestDoruVizu(""); }};

// Compares whole type names, so a variant with a suffix would not be kept.
bool isKept(const std::string& type) {
    for (const char* kept : kKeptTypes)
        if (type == kept) return true;
    return false;
}

} // namespace

// The three folders share one scroll path, so only one of them can fill the scroll at a time;
// showElements keeps to that. The page's toasts are its own, and buildButtons creates them at a
// chosen place among the widgets.
Editor::Editor()
    : Page({.root = "EditorRoot", .split = false, .shadow = false, .resize = false, .bounce = false, .atlases = &kAtlases,
            .toasts = Toasts::own}),
      buildings(kScroller, "icon_gatling.png"), pregenGarbage(kScroller, "icon_garbage_trolley.png"),
      pregenDecor(kScroller, "icon_decor_flag.png") {}

// --- lifecycle ------------------------------------------------------------------------------------

void Editor::create(Vec2, const PageParams&) {
    // The handler may run while the page has no widgets, which is why it goes through the helpers
    // that accept a missing root.
    hook(BaseObject::hooks().onSelectedObjectChangedCallback, &Editor::onSelectedObjectChanged);

    // Exit, save and attack configuration open the same prompt and differ only in what follows the
    // answer. The attack popup therefore does not open on the press itself but after either button
    // of the prompt.
    buttonCallBackList["ButtonExit"] = with(&Editor::saveChanges, FollowUp::exit);
    buttonCallBackList["ButtonSave"] = with(&Editor::saveChanges, FollowUp::none);
    buttonCallBackList["ButtonAttackConfig"] = with(&Editor::saveChanges, FollowUp::attackConfig);
    buttonCallBackList["ButtonRemove"] = action(&Editor::removeSelectedBuilding);
    buttonCallBackList["ChangeLevelBg.ButtonDecreaseLevel"] = action(&Editor::decreaseLevel);
    buttonCallBackList["ChangeLevelBg.ButtonIncreaseLevel"] = action(&Editor::increaseLevel);
    // Captures just the pointer to a static id, so the stored action does not depend on the page.
    auto popup = [](const char* screen) {
        return [screen] { services().pages->showPopupFromScript(screen, ScreenLayer::Popup); };
    };
    buttonCallBackList["ButtonClear"] = popup(PopupEditorConfirmClear::id);
    buttonCallBackList["ButtonResources"] = popup(PopupEditResources::id);
    buttonCallBackList["ButtonDoruVizuSelect"] = popup(PopupDoruVizuSelect::id);
    buttonCallBackList["ButtonSupportConfigs"] = popup(PopupSupportConfigs::id);
    const std::string container = "ContainerScroller.";
    // Keys are full paths and not widgets, so they can be entered now although buildPalette
    // creates these buttons only after loading.
    buttonCallBackList[container + "ButtonLeft"] = with(&Editor::scrollBy, -kArrowStep);
    buttonCallBackList[container + "ButtonRight"] = with(&Editor::scrollBy, kArrowStep);
    for (int i = 0; i < kFolderCount; ++i)
        buttonCallBackList[container + kFolderButtons[static_cast<std::size_t>(i)]] = with(&Editor::showFolder, i);
    // The field itself exists only between showSaveNameInput and onSaveNameEntered; the entry
    // stays for the life of the page.
    editCallbackList["SaveNameInput.Edit"] = action(&Editor::onSaveNameEntered);
}

// A refusal returns before anything is requested from the host, so the base the player may not
// manage is never loaded by this call.
void Editor::requestBase(const PageParams& params) {
    // Developer requests store bases: whatever path led here, the player must have the right.
    if (!mayManage(targetOf(params))) {
        print("Editor: no right to manage that base, back to the own base");
        home::open();
        return;
    }
    requestBaseOfKind(params, kDefaultRequest);
}

// Hands back the action instead of running it, so the palette waits until loading is done.
std::function<void()> Editor::afterLoading() { return action(&Editor::onLoadingFinished); }

void Editor::build() {
    // The counters must exist before updateResources, which finds them by name and replaces their
    // starting "0".
    buildButtons();
    buildCounters();
    // valid from here on (the base sets it once the build returns): the counters read the host now
    updateResources();
    services().border->doruvizu_border_dev_setAlwaysVisible(true);
}

// --- widgets --------------------------------------------------------------------------------------

void Editor::buildButtons() {
    const auto& root = mRootElement;
    root->addChild(captionButton("ButtonExit", "Exit", "ButtonText", kButtonSize, {2, 0}, {2, 0}, {-10, 10}));
    // over the exit button, under the rest
    Notification::create(root);
    for (const auto& b : kRightColumn)
        root->addChild(captionButton(b.name, b.caption, "ButtonText", kButtonSize, {2, 0}, {2, 0}, b.position));

    // Hidden until something is selected; onSelectedObjectChanged shows it for an object of any
    // kind.
    auto remove = captionButton("ButtonRemove", "REMOVE", "ButtonText", kButtonSize, {0, 0}, {0, 0}, {10, 150});
    remove->setVisible(false);
    root->addChild(remove);

    // Also hidden at first, and shown for buildings only. The names of its children are part of
    // the paths used in create and showLevel.
    auto level = UITools::createScaledBg("ChangeLevelBg", "popup_txt_bkg_01_blue_%s.png", 1, {220, 110}, {0, 0},
                                         {0, 0}, {10, 215});
    auto style = captionStyle();
    level->addChild(UITools::createText("LevelText", "Level:", style, 2, {1, 0}, {1, 0}, {0, 8}));
    level->addChild(captionButton("ButtonDecreaseLevel", "<", "ButtonDecreaseLevelText", {60, 50}, {0, 2}, {0, 2},
                                  {10, -8}));
    level->addChild(captionButton("ButtonIncreaseLevel", ">", "ButtonIncreaseLevelText", {60, 50}, {2, 2}, {2, 2},
                                  {-10, -8}));
    level->setVisible(false);
    root->addChild(level);

    // One bar with changing contents: the player's name at first, then the type of the selected
    // object, and the name of the level file after one was saved or loaded.
    auto name = UITools::createScaledBg("MapName", "popup_txt_bkg_01_blue_%s.png", 1, {420, 50}, {1, 0}, {1, 0},
                                        {0, 10});
    name->addChild(UITools::createText("Text", services().player->getPlayerName(), style, 2, {1, 1}, {1, 1}, {0, 0}));
    root->addChild(name);
}

// The rows stand at 10, 40, 70 and 100 from the top, in the order of kCounters.
void Editor::buildCounters() {
    UITools::TextStyle style;
    style.label = "small";
    double y = 10;
    for (const auto& c : kCounters) {
        mRootElement->addChild(UITools::createText(c.name, "0", style, 2, {0, 0}, {0, 0}, {10, y}, false));
        y += 30;
    }
}

// Reads the player's current values each time and keeps no copy, so it can be called after any
// change. With 500 of 1000 in resource 0 the first row reads "Titan: 500 / 1000"; crystals have no
// capacity and show one number.
void Editor::updateResources() {
    auto& player = *services().player;
    for (const auto& c : kCounters) {
        const std::string text =
            c.resource < 0 ? util::format(c.format, std::initializer_list<util::Value>{player.getCrystals()})
                           : util::format(c.format, std::initializer_list<util::Value>{
                                                        player.getResource(c.resource),
                                                        player.getResourceCapacity(c.resource)});
        setText(mRootElement, c.name, text);
    }
}

// --- the palette ----------------------------------------------------------------------------------

void Editor::fillBuildingsScroller() {
    struct Folder {
        // A pointer to member, so one loop can fill the three lists of this page from their
        // tables.
        ScrollerList Editor::*list;
        const PaletteEntry* begin;
        const PaletteEntry* end;
    };
    const Folder folders[] = {{&Editor::buildings, std::begin(kBuildings), std::end(kBuildings)},
                              {&Editor::pregenGarbage, std::begin(kGarbage), std::end(kGarbage)},
                              {&Editor::pregenDecor, std::begin(kDecor), std::end(kDecor)}};
    for (const auto& f : folders)
        for (const PaletteEntry* e = f.begin; e != f.end; ++e) {
            // The qualified name picks the free function, since the member of the same name would
            // hide it. The action thus holds no pointer to the page and looks for the open editor
            // when it is pressed.
            const std::string type = e->type;
            (this->*f.list).addToBuildList(e->id, e->icon, [type] { starbase::createObjectInEditor(type); });
        }
}

// The order matters: the entries must be in the lists and the scroll must be in the tree before
// createElements can show the buildings. Setting the current folder last opens the palette to
// claimButton.
void Editor::onLoadingFinished() {
    fillBuildingsScroller();
    buildPalette();
    buildings.createElements(mRootElement);
    currentObjectsInScroller = &buildings;
}

// The scroll is 100 narrower than the panel, which leaves 50 at each end for an arrow. With a root
// 1000 wide the panel is 990 and the scroll 890.
void Editor::buildPalette() {
    const Vec2 rootSize = mRootElement->getSize();
    auto panel = UITools::createScaledBg("ContainerScroller", "popup_txt_bkg_01_blue_%s.png", 50,
                                         {rootSize.x - 10, 150}, {1, 2}, {1, 2}, {0, 0});
    panel->addChild(UITools::createButtonWithAddImage("ButtonLeft", "popup_arrow_blue_left.png", 100, {50, 100},
                                                      {0, 1}, {0, 1}, {2, 0}));
    panel->addChild(UITools::createButtonWithAddImage("ButtonRight", "popup_arrow_blue_right.png", 100, {50, 100},
                                                      {2, 1}, {2, 1}, {-2, 0}));
    panel->addChild(UITools::createScroll("Scroller", ScrollType::HORZ, 1000, 100, {rootSize.x - 110, 140}, {1, 1},
                                          {1, 1}, {0, 0}));
    // The folder buttons start at 60 and are 126 apart, so they stand at 60, 186 and 312.
    for (int i = 0; i < kFolderCount; ++i)
        panel->addChild(createObjectButtonExt(kFolderButtons[static_cast<std::size_t>(i)], 4,
                                              folder(i)->getFolderIconName(), {0, 2}, {0, 0}, {60.0 + 126.0 * i, 0}));
    mRootElement->addChild(panel);
}

// An index outside the folders gives null, which showElements ignores. The order here has to match
// kFolderButtons.
ScrollerList* Editor::folder(int i) {
    ScrollerList* folders[] = {&buildings, &pregenGarbage, &pregenDecor};
    return i >= 0 && i < kFolderCount ? folders[static_cast<std::size_t>(i)] : nullptr;
}

void Editor::showFolder(int i) { showElements(folder(i)); }

// The old folder's elements leave first because both use the same scroll. Pressing the button of
// the folder already shown builds its elements again.
void Editor::showElements(ScrollerList* folder) {
    if (!folder) return;
    if (currentObjectsInScroller) currentObjectsInScroller->removeElements(mRootElement);
    currentObjectsInScroller = folder;
    folder->createElements(mRootElement);
}

void Editor::scrollBy(double percent) {
    // unbounded: what the scroller makes of a percent past its ends is the host's
    UITools::setScrollPercent(mRootElement, kScroller, UITools::getScrollPercent(mRootElement, kScroller) + percent);
}

// False leaves the press to the caller. That is the answer for each path until the palette is
// built, and afterwards for paths the shown folder does not know.
bool Editor::claimButton(const std::string& path) {
    if (!currentObjectsInScroller || !currentObjectsInScroller->hasCallback(path)) return false;
    currentObjectsInScroller->callback(path);
    return true;
}

// --- input ----------------------------------------------------------------------------------------

bool Editor::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // The base sees the event first, but its answer is not used: the event counts as handled
    // either way.
    BasePage::onCustomPropEvent(path, prop, code, value);
    if (prop == UIProp::TEXT_EDIT && code == EditEvents::EVENT_UID_FINISH_EDIT) {
        // Only a finished edit gets here, not each typed character. The action is copied out of
        // the table before it runs, so it may change the table, and an empty one is skipped.
        auto entry = editCallbackList.find(path);
        if (entry != editCallbackList.end())
            if (auto run = entry->second) run();
    }
    return true;
}

void Editor::onCloseTopPopup() {
    // A popup can close before the page is built, when there are no counters to write to.
    if (!mIsValid) return;
    // The own-base page's bar, when a popup hid it there; this page builds none, so it shows nothing.
    const auto& selection = UIBuffer::load().BufferGameObjects;
    if (selection.isNeedShowObjectUI && selection.SelectedGameObject.lock()) ObjectBaseUI::show();
    // Popups such as the resources or the clear confirmation may have changed what the counters
    // show.
    updateResources();
}

// --- selection and levels -------------------------------------------------------------------------

void Editor::onSelectedObjectChanged(const BaseObjectPtr& object) {
    // Held weakly, so the selection does not keep a removed object alive; changeLevel has to lock
    // it. A null object clears the selection.
    selectedObject = object;
    // When the selection is cleared the bar keeps the last type it showed.
    if (object) {
        setVisible(mRootElement, "MapName", true);
        setText(mRootElement, "MapName.Text", object->getType());
    }
    const bool building = object && object->isBuilding();
    setVisible(mRootElement, "ChangeLevelBg", building);
    if (building) showLevel(object);
    setVisible(mRootElement, "ButtonRemove", object != nullptr);
}

// An object that is not a BaseBuilding leaves the text as it was.
void Editor::showLevel(const BaseObjectPtr& object) {
    if (auto building = std::dynamic_pointer_cast<BaseBuilding>(object))
        setText(mRootElement, "ChangeLevelBg.LevelText", util::format("Level: %d", {building->getLevel()}));
}

void Editor::removeSelectedBuilding() {
    // Asks the world for the selection instead of using selectedObject, then goes from the host's
    // object to its script object. Either may be missing, and then nothing is removed.
    auto container = services().world->input_getSelectedObject();
    if (auto object = container ? container->getScriptObj() : nullptr) {
        if (object->getType() == "headquarters") notice("REMOVE BUILDING\nYou shan't remove headquarters!");
        else object->removeSelf();
    }
    updateResources();
    refreshOutline();
}

void Editor::changeLevel(int step) {
    // The cast gives null when nothing is selected, when the object is gone and when it is no
    // building, so one check covers the three cases.
    auto object = std::dynamic_pointer_cast<BaseBuilding>(selectedObject.lock());
    if (!object) return;
    setLevel(object, object->getLevel() + step);
    // Reads the level again instead of showing the wanted one, so a refused step leaves the old
    // number on the panel.
    showLevel(object);
    updateResources();
}

void Editor::setLevel(const BaseObjectPtr& object, int target) {
    const auto record = object->getAPI();
    if (!record) return;
    const std::string& type = object->getType();
    const int level = record->getLevel();
    bool allowed = true;
    // Notes the refusal without leaving the method, so a step that breaks two rules gives two
    // notices. A building at its maximum of 5, asked for 6 under too low a headquarters, is told
    // both.
    auto refuse = [&](const char* text) {
        notice(text);
        allowed = false;
    };
    if (target > level) {
        if (record->getMaxLevel() < target) refuse("INCREASE LEVEL\nMax level reached");
        if (!record->upgrade().isHqLevelEnoughForUpgrade()) refuse("INCREASE LEVEL\nHQ level is not enough");
    } else if (target < level) {
        // Level 1 is the lowest. From level 2 the target is 1 and passes; from level 1 the target
        // 0 is refused here.
        if (level <= 1) refuse("DECREASE LEVEL\nMinimum level reached");
        if (type == "headquarters" && !record->upgrade().canDecreaseLevel())
            refuse("DECREASE LEVEL\nCan't decrease HQ level (other buildings need it)");
    }
    if (!allowed) return;
    // The level changes only when the art of the target level is present, since the object would
    // otherwise have nothing to be drawn with.
    if (script_resource_loader::hasResourcesForBuilding(type, target)) objects::dev_setLevel(object, target);
    else missingArt(type, target);
}

// The level change or placement that led here is not carried out and not remembered; it has to be
// asked for again in the newly opened editor.
void Editor::missingArt(const std::string& typeName, int level) {
    script_resource_loader::queueDownloadBuildingResources(typeName, level);
    // a fresh editor on the default request, whichever base this one had
    services().pages->gotoPageFromScript(id, ScreenLayer::Page);
}

// --- placing and clearing -------------------------------------------------------------------------

void Editor::createObjectInEditor(const std::string& typeName) {
    auto& h = services();
    // The old selection goes first, so the level panel and the remove button do not stay on an
    // earlier object while a new one is placed.
    h.world->input_unselectObject();
    const int hqLevel = h.player->getHeadquartersLevel();
    const auto base = h.doruVizu->getDoruVizu();
    if (objects::isDecoration(typeName)) {
        const int type = h.decoration->getTypeByName(typeName);
        const int n = base->getDecorationsCount(type);
        const int max = h.decoration->getInfo_maxCount(type, hqLevel);
        // The limit is checked before placing: with a maximum of 3 the third decoration passes at
        // a count of 2, and the fourth is refused at 3. Unlike for buildings, this limit ends the
        // method.
        if (max <= n) {
            notice(util::format("CREATE DECORATION\nMax decorations '%s': %d/%d", {typeName, n, max}));
            return;
        }
    } else if (!objects::isGarbage(typeName)) {
        // over the limit or too early: told, and placed all the same
        const int bt = h.building->getTypeByName(typeName);
        const int n = base->getBuildingsCount(bt);
        const int max = h.building->getInfo_maxCount(bt, hqLevel);
        if (max <= n) notice(util::format("CREATE BUILDING\nMax buildings '%s': %d/%d", {typeName, n, max}));
        const int needed = h.building->getInfo_hqMinLevel(bt, 0);
        if (hqLevel < needed) notice(util::format("CREATE BUILDING\nNeed HQ level: %d", {needed}));
    }
    // New objects start at level 1, so that is the art looked for. Debris comes here without any
    // limit checked.
    if (script_resource_loader::hasResourcesForBuilding(typeName, 1)) objects::createObjectNearScreenCenter(typeName);
    else missingArt(typeName, 1);
    updateResources();
    refreshOutline();
}

void Editor::clearMap() {
    for (const auto& object : objects::getObjects()) {
        // Objects that are no longer alive are passed over, so they are not removed twice.
        if (!object->isAlive() || !(object->isBuilding() || object->isGarbage())) continue;
        if (!isKept(object->getType())) object->removeSelf();
    }
    // Once after the loop and not for each object, since only the final set of buildings matters
    // to the outline.
    refreshOutline();
}

// --- the save prompt ------------------------------------------------------------------------------

void Editor::saveChanges(FollowUp then) {
    // The answer comes later through a button, so what follows it is kept in the page until then.
    followUp_ = then;
    const Vec2 size = mRootElement->getSize();
    // The wall is as large as the page and takes the touches, so nothing behind it can be edited
    // while the question stands.
    auto wall = UITools::createTouchWall(kBlockButton, kBlockLayer, size, {0, 0}, {0, 0}, {0, 0});
    auto bg = UITools::createImage("BackgroundScaledBg", "hud_popup_bg.png", 0, {0, 0}, {0, 0}, {0, 0});
    bg->setSize(size);
    bg->image().setFilterNearest(true);
    bg->setAlpha(0.7);
    wall->addChild(bg);
    UITools::TextStyle title;
    title.label = "big";
    wall->addChild(UITools::createText("Text", "PLEASE CONFIRM CHANGES", title, 1, {1, 1}, {1, 1}, {0, -80}));
    // The two buttons are centred at -110 and 110. Being 180 wide, they leave a gap of 40 between
    // them.
    wall->addChild(captionButton("ButtonConfirmSave", "SAVE, OK", "ButtonText", kButtonSize, {1, 1}, {1, 1}, {-110, 20}));
    wall->addChild(captionButton("ButtonNoSave", "HA-HA, NO!", "ButtonText", kButtonSize, {1, 1}, {1, 1}, {110, 20}));
    mRootElement->addChild(wall);
    // The wall's name is the first part of both keys, as its buttons are its children. Opening the
    // prompt again writes the same two entries anew.
    const std::string block = kBlockButton;
    buttonCallBackList[block + ".ButtonConfirmSave"] = action(&Editor::onConfirmSave);
    buttonCallBackList[block + ".ButtonNoSave"] = action(&Editor::onNoSave);
}

// The base is stored before the follow-up, because that may leave the page.
void Editor::onConfirmSave() {
    services().doruVizu->getDoruVizu()->dev_saveChanges();
    followUp();
    removeSaveWall();
}

// Nothing is undone here: the edits stay in the loaded base and are just not stored. After a plain
// save request this only closes the prompt.
void Editor::onNoSave() {
    removeSaveWall();
    followUp();
}

// Does nothing when the root or the wall is already gone, so it may be called after a follow-up
// that left the page.
void Editor::removeSaveWall() {
    if (auto wall = mRootElement ? mRootElement->getChild(kBlockButton) : nullptr) services().ui->remove(wall);
}

void Editor::followUp() {
    switch (followUp_) {
    case FollowUp::exit: home::open(); break;
    case FollowUp::attackConfig: services().pages->showPopupFromScript(PopupAttackConfiguration::id, ScreenLayer::Popup); break;
    case FollowUp::none: break;
    }
}

// --- the globals ----------------------------------------------------------------------------------

void clearMap() {
    // Without an open editor the call has no effect, so other screens need not check for one.
    if (auto editor = Editor::find()) editor->clearMap();
}

void createObjectInEditor(const std::string& typeName) {
    if (auto editor = Editor::find()) editor->createObjectInEditor(typeName);
}

} // namespace starbase
