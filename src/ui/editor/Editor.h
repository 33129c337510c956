#pragma once
// The developer's editor page: a base loaded for editing under one root, "EditorRoot", where objects
// are selected, placed from the palette along the bottom, removed, re-levelled and cleared, and the
// base stored through the host after a confirmation. Its texts are literals of its own.

#include <memory>
#include <optional>
#include <string>

#include "core/BaseObjectPtr.h"
#include "ui/pages/BasePage.h"
#include "ui/editor/ScrollerList.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class Editor : public Page<Editor> {
public:
    static constexpr const char* id = "scripts/ui/Editor";

    Editor();

    // Removes every building and debris but the kinds a base cannot do without; decorations and units
    // stay. The counters follow when the confirmation closes.
    void clearMap();
    // What the save prompt is followed by.
    enum class FollowUp { none, exit, attackConfig };
    void saveChanges(FollowUp followUp);
    void updateResources();
    void onSelectedObjectChanged(const BaseObjectPtr& object);
    void createObjectInEditor(const std::string& typeName);

    // Level files and test units: only the host calls these, through its entries.
    void spawnUnits();
    void showSaveNameInput();
    void onSaveNameEntered();
    void saveMap(const std::optional<std::string>& name); // none: the current level
    void showLoadScroller();
    void loadMap(std::string name);
    void removeFile(std::string name);

    void onCloseTopPopup() override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

    std::weak_ptr<BaseObject> selectedObject;
    ScrollerList buildings, pregenGarbage, pregenDecor;
    ScrollerList* currentObjectsInScroller = nullptr; // the folder shown, none before the palette is built
    ButtonTable& buttonCallBackList = ButtonsCallback;
    ButtonTable editCallbackList; // text-edit path to what its finished edit does
    std::string currentFileName;  // the level last saved or loaded, empty for none
    host::UIElementPtr containerSaveNameInput, containerLoadMap; // while shown

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
    std::function<void()> afterLoading() override;
    void requestBase(const PageParams& params) override;
    void build() override;
    void refresh() override { updateResources(); }
    bool claimButton(const std::string& path) override;

private:
    void buildButtons();
    void buildCounters();
    void onLoadingFinished();
    void fillBuildingsScroller();
    void buildPalette();
    ScrollerList* folder(int i);
    void showFolder(int i);
    void showElements(ScrollerList* folder);
    void scrollBy(double percent);
    void showLevel(const BaseObjectPtr& object);

    void removeSelectedBuilding();
    void increaseLevel() { changeLevel(+1); }
    void decreaseLevel() { changeLevel(-1); }
    void changeLevel(int step);
    // The level rule: the notices of what refuses the level, then the change when the art is there.
    void setLevel(const BaseObjectPtr& object, int target);
    void missingArt(const std::string& typeName, int level);

    void onConfirmSave();
    void onNoSave();
    void removeSaveWall();
    void followUp();
    void closeLoadScroller();
    void showMapName(bool shown);

    // A button's action with its argument, held as weakly as action holds it.
    template <class A>
    std::function<void()> with(void (Editor::*method)(A), A arg) {
        auto run = action(method);
        return [run, arg] { run(arg); };
    }

    FollowUp followUp_ = FollowUp::none;
};

// The editor's operations that other screens call without holding the page.
void clearMap();
void createObjectInEditor(const std::string& typeName);

} // namespace starbase
