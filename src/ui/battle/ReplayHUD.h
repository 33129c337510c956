#pragma once
// The replay page: a finished battle played back by the host. It asks for the match's replay behind the
// loading overlay, shows who defended and who attacked, the clock, the destroyed share with its stars and
// a blinking replay mark, lets the player pick the playback speed or leave, and opens the replay result
// as soon as the played-back battle ends. Each opening starts from the state below.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "ui/pages/BasePage.h"
#include "host/GameStateTypes.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class ReplayHUD : public Page<ReplayHUD> {
public:
    static constexpr const char* id = ScreenIds::ReplayHUD;
    static constexpr const char* RootName = "ReplayHUDRoot";

    ReplayHUD() : Page({.root = RootName, .resizeShadow = false, .toasts = Toasts::overWidgets}) {}
    // Opens the replay of that match on the page layer; every opener goes through it.
    static void open(const std::string& matchId);
    // The defender left and the attacker right, by name ("NAME_FOR_NEW_PLAYER" for none), under "NameBg";
    // the replay result popup shows the same header.
    static host::UIElementPtr buildNameBg();

    void updateAfterLoading();
    void onUpdateTimer(double seconds);
    // Without a percent, the host's destroyed share.
    void updateDamageProgress(std::optional<double> percent = std::nullopt);
    void onRecievesDamage(const BaseObjectPtr& object);
    void onFinishBattle();
    // The next of 1x, 2x, 4x, told to the host.
    void changeSpeed();

    std::string mMatchId;
    struct {
        int index = 3; // into info, from 1
        std::array<int, 3> info{1, 2, 4};
    } Speed;
    struct {
        bool isVisible = true;
        double timeCur = 0;
        double timeFlag = 1;
    } ReplayFlash;

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
    std::function<void()> afterLoading() override { return action(&ReplayHUD::updateAfterLoading); }
    // Whatever the kind it was opened with, the page plays back the match of its second text.
    void requestBase(const PageParams& params) override { requestBaseAs(InitPageType::tDoruVizuForReplay, params); }
    void build() override;
    void update(double dt) override;
    void teardown() override { mReplayMark.reset(); }

private:
    void onExitButton();
    void updateFlash(double dt);

    int mLastStars = 0;
    host::UIElementPtr mReplayMark; // found once at the build: the frame blinks it
};

} // namespace starbase
