// The time side of the hire troops screen: the queue's and the training unit's times read from the
// host at each rebuild and counted down between, the hold while another starport trains, and the
// finish-now panel.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Game.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/troops/PopupHireTroops.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

constexpr const char* kFinishPanel = "Body.FinishScaledBg";

// The time box in a colour of its own: the text is set up again with its look.
void setTimeBox(const host::UIElementPtr& text, const std::string& value, host::Color color) {
    text->text().setup(value, UITools::DefaultFont, PopupHireTroops::TimeTextPoints, color, PopupHireTroops::TimeTextSize,
                       UIPText::cmParentFit, true);
}

// The whole seconds shown for a time: frame times add up in binary fractions, so a count within a
// hair of a whole second has reached it.
double wholeSeconds(double seconds) { return std::ceil(seconds - 1e-9); }

} // namespace

bool PopupHireTroops::isCurrentStarportInProduction() const {
    auto port = currentStarport();
    return port && game().host.production->isProductionInProgress(*port);
}

bool PopupHireTroops::isAnotherStarportInProduction() const {
    auto& production = *game().host.production;
    for (int n = 1; n <= starportCount(); ++n) {
        if (n == currentStarportIndex_) continue;
        if (auto port = starportAt(n); port && production.isProductionInProgress(*port)) return true;
    }
    return false;
}

void PopupHireTroops::updateTime() {
    auto port = currentStarport();
    auto& production = *game().host.production;
    if (!port || !production.hasProduction(*port)) {
        Time.commonProdTime = 0;
        timeText_->text().change("");
        return;
    }
    if (isAnotherStarportInProduction()) {
        setTimeBox(timeText_, UITools::getString("PRODUCTION_HOLD"), UITools::Color::BarBrown);
        return;
    }
    Time.commonProdTime = production.getProductionRemainedTime(*port);
    Time.commonProdTimeStamp = wholeSeconds(Time.commonProdTime);
    setTimeBox(timeText_, "", UITools::Color::White);
    updateCommonProdTime();
    Time.queueProdTime = production.getProductionCurrentUnitRemainedTime(*port);
    Time.queueProdTimeStamp = wholeSeconds(Time.queueProdTime);
    updateQueueProdTime();
}

void PopupHireTroops::updateCommonProdTime() {
    timeText_->text().change(game().state<PopupHireTroops::Texts>().timeLeft + "\n" +
                             UITools::getTimeStringWithLetter(Time.commonProdTimeStamp));
}

// The badge of the first shown entry of the type in training; with none of that type shown, no badge.
void PopupHireTroops::updateQueueProdTime() {
    auto port = currentStarport();
    if (!port || !game().host.production->hasProduction(*port)) return;
    const int training = game().host.production->getProductionCurrentUnitType(*port);
    const auto& info = info_[static_cast<std::size_t>(std::max(currentStarportIndex_, 1) - 1)];
    int badge = 0;
    for (int k = 1; k <= itemCnt_ && badge == 0; ++k)
        if (info.queue[static_cast<std::size_t>(k - 1)].id == training) badge = k;
    for (int k = 1; k <= itemCnt_; ++k) {
        auto time = items_[static_cast<std::size_t>(k - 1)]->getChild("TimeImage");
        time->setVisible(k == badge);
        if (k == badge) time->getChild("TimeText")->text().change(UITools::getTimeStringWithLetter(Time.queueProdTimeStamp));
    }
}

// Per frame: one question to the host and arithmetic; texts change on whole-second drops only.
void PopupHireTroops::updateProdTime(double dt) {
    if (!isCurrentStarportInProduction() || Time.commonProdTime <= 0) return;
    Time.commonProdTime -= dt;
    if (wholeSeconds(Time.commonProdTime) < Time.commonProdTimeStamp) {
        Time.commonProdTimeStamp = wholeSeconds(Time.commonProdTime);
        updateCommonProdTime();
    }
    if (Time.commonProdTime <= 0) {
        updateStarportInfo();
        return;
    }
    Time.queueProdTime -= dt;
    if (wholeSeconds(Time.queueProdTime) < Time.queueProdTimeStamp) {
        Time.queueProdTimeStamp = wholeSeconds(Time.queueProdTime);
        updateQueueProdTime();
    }
    if (Time.queueProdTime <= 0) updateStarportInfo();
}

void PopupHireTroops::updateForceFinish() {
    auto panel = mRootElement->getChildByPath(kFinishPanel);
    auto cost = panel->getChild("FinishCostAlignCon");
    auto button = panel->getChild("FinishButton");
    auto waiting = panel->getChild("WaitingText");
    auto& production = *game().host.production;
    if (isAnotherStarportInProduction()) {
        cost->setVisible(false);
        button->setVisible(false);
        // the nearest slot below with a queue, else the nearest above
        int named = 0;
        for (int n = currentStarportIndex_ - 1; n >= 1 && named == 0; --n)
            if (auto port = starportAt(n); port && production.hasProduction(*port)) named = n;
        for (int n = currentStarportIndex_ + 1; n <= starportCount() && named == 0; ++n)
            if (auto port = starportAt(n); port && production.hasProduction(*port)) named = n;
        waiting->text().change(UITools::getFormatedString(
            "PRODUCTION_WAITING_STARPORT", {{"&starportname", UITools::getString("STARPORT_" + std::to_string(named))}}));
        waiting->setVisible(true);
        return;
    }
    waiting->setVisible(false);
    auto port = currentStarport();
    const int price = port ? production.getNumCrystalsForFinishProduction(*port) : 0;
    cost->getChild("Text")->text().change(UITools::getNumber(std::max(0, price)));
    cost->setVisible(true);
    button->setVisible(true);
    UITools::untouchButtonWithAddImage(mRootElement, FinishButtonPath);
    UITools::setDisabled(button, !port || !production.hasProduction(*port));
}

void PopupHireTroops::forceFinish() {
    auto port = currentStarport();
    if (!port) return;
    auto& h = game().host;
    if (h.production->canFinishProduction(*port)) {
        h.production->finishProduction(*port);
        updateStarportInfo();
        return;
    }
    if (!h.production->hasProduction(*port)) return;
    const int price = h.production->getNumCrystalsForFinishProduction(*port);
    const int crystals = h.player->getCrystals();
    if (crystals < price)
        ObjectBaseFunction::showNoResources(Const::resTypeCrystal, static_cast<long long>(price) - crystals, Const::actTypeHireUnits);
}

} // namespace starbase
