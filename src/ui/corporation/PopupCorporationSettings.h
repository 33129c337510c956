#pragma once
// One popup for two purposes, chosen at each opening: without a corporation a three-step wizard that
// founds one (General, checked with the server for a free name; Edit logo; Recruitment, then Create),
// and with one the corporation's settings on the same three tabs, which the president edits and saves
// tab by tab and from which every member may quit. The logo tab shows the logo editor body.

#include <functional>
#include <optional>
#include <string>

#include "corporation_client/records.h"
#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupCorporationSettings : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupCorporationSettings";
    static constexpr const char* RootName = "PopupCorporationSettingsRoot"; // also the owner of its logo icons
    static constexpr Vec2 Size{960, 640};

    // The tab buttons' paths, the names SelectTab takes.
    static constexpr const char* SettingsTab = "Body.SettingsTabButton";
    static constexpr const char* EditLogoTab = "Body.EditLogoTabButton";
    static constexpr const char* RecruitmentTab = "Body.RecruitmentTabButton";
    static constexpr const char* SliderPath = "Body.ContainerRecruitment.SliderCon.SliderBgImage.Slider";
    static constexpr int MaxFame = 500; // the highest minimum of trophies, at 100 %

    struct SettingsValues {
        std::string name, motto, message, site;
        bool isNeedUpdate = false; // the General texts are to be redrawn
    };
    struct RecruitmentValues {
        int checkedId = corpStatus::open;
        int fame = 0; // the minimum of trophies
    };
    struct LayerChoice {
        int shapeIndex = 0;
        int colorIndex = 0;
    };
    struct EditLogoValues {
        bool isHave = false;
        LayerChoice bkg, fg, shape;
    };
    // The corporation's settings as last loaded (edit mode) or kept (create mode: the logo alone).
    struct CorporationParam {
        std::string name, motto, message, website;
        std::optional<CorporationLogoRecord> logo;
        int status = corpStatus::open;
        int fame = 0;
    };

    // The mode, settled before anything is built.
    OptionalText mIsHasCorporation;
    bool mIsCorporationMaster = true;
    bool mIsNeedLogo = false;

    SettingsValues Settings;
    RecruitmentValues Recruitment;
    EditLogoValues EditLogo;
    std::optional<CorporationParam> mCorporationParam;
    bool mIsSettingsLoaded = false; // edit mode: a completed load has filled mCorporationParam
    host::UIElementPtr mContainerElement;
    std::function<void()> mTabShiftCallback;
    std::function<void(double)> mTabUpdateFunction;

    bool isCreateMode() const { return !mIsHasCorporation; }

    void onUpdate(double dt) override;
    void onDestroy() override;

    // The answers that act also once the wizard has gone: it is held weakly.
    static void onCreateAnswer(const std::weak_ptr<Screen>& wizard, ReplyStatus status);

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { updateAfterShow(); }
    void onShiftTopCallback() override { updateAfterTop(); }

private:
    void updateAfterShow();
    void updateAfterTop();
    void setTabDisabled(const std::string& path, bool disabled);

    void SelectTab(const std::string& path);
    void ManualSelectTab(const std::string& path);
    void leaveTab(const std::string& path);
    host::UIElementPtr body();

    // General
    void createSettings();
    void shiftCallback();
    void updateInfo();
    void updateNextButtonEnabled();
    void openEntry(int field);
    void onEntered(int field, const std::string& text);
    void onNameChecked(ReplyStatus status, const NameCheckResultPtr& result);
    // Edit logo
    void createEditLogo();
    void keepLogo();
    // Recruitment
    void createRecruitment();
    void radioButtonCallback(int status);
    void updateFromSlider(int event);
    void showFame();

    void nextCallback();
    void saveCallback(int tab);
    void quitCallback();
    void addEditButtons(const host::UIElementPtr& content);

    void requestInfo();
    void requestCallback(ReplyStatus status, const CorporationRecordPtr& record);
    void removeWaitPanels();
};

} // namespace starbase
