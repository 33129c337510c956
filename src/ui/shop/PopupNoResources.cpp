/*
 * Fills the shortage dialog from the record its opener left in BufferNoResources, so that record
 * must be complete before the popup is shown. build turns the numeric resource and action kinds
 * into words through word and puts them into the dialog's texts. onBuy hides the popup and then
 * hands control back to the opener.
 */
#include "ui/shop/PopupNoResources.h"

#include <functional>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Sound.h"
#include "host/UIElement.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
using Const = UIBuffer::BufferNoResourcesConst;
} // namespace

std::string PopupNoResources::word(const std::map<int, std::string>& words, int kind, const char* list) {
    if (auto it = words.find(kind); it != words.end()) return it->second;
    if (kind != Const::actTypeSimpleNeed) print(std::string("PopupNoResources: no ") + list + " word for kind " + std::to_string(kind));
    return "";
}

void PopupNoResources::build(Vec2) {
    game().host.sound->GameSound_play("error");
    const auto& record = UIBuffer::load().BufferNoResources;
    const auto& words = record.Const;
    // Header and description take the resource word from resTypeStrings_II, while the button below
    // takes it from resTypeStrings_IU, so a new resource kind needs an entry in both lists.
    const std::string resource = word(words.resTypeStrings_II, record.resourcesType, "resource");

    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addDialogFrame({.title = UITools::getFormatedString("NOT_ENOUGH_RESOURCE_HEADER", {{"&resource", resource}}),
                    .text = UITools::getFormatedString(
                        "NOT_ENOUGH_RESOURCE_DESCRIPTION",
                        {{"&resource", resource},
                         {"&action", word(words.actTypeStrings, record.actionType, "action")},
                         {"&value", UITools::getNumber(static_cast<double>(record.resourcesCount))}}),
                    .assistKey = RootName,
                    .warning = true});
    const std::string buy = UITools::getFormatedString(
        "NOT_ENOUGH_RESOURCE_BUTTON_BUY", {{"&resource", word(words.resTypeStrings_IU, record.resourcesType, "resource")}});
    mRootElement->addChild(createTextButton("ButtonBuy", "popup_elem_btn_471_blue.png", util::toUpper(buy), {1, 1},
                                            {1, 2}, {0, 0}));
    ButtonCallback["ButtonBuy"] = action(&PopupNoResources::onBuy);
}

// The callback runs while the hide starts: a step it queues runs once this popup has closed.
void PopupNoResources::onBuy() {
    auto& record = UIBuffer::load().BufferNoResources;
    if (record.hideWithoutShift)
        PopupAnimManager::hidePopupWithoutShift(mRootElement);
    else
        PopupAnimManager::hidePopup(mRootElement);
    // Back to true after every Buy: an opener that wants the shifted hide must set it to false
    // each time. It is reset before the callback, so a value the callback sets for another opening
    // survives.
    record.hideWithoutShift = true;
    // The callback is copied first, so it may replace buyCallback in the record while it runs.
    // When none is set, Buy just closes the popup.
    if (auto buy = record.buyCallback) buy();
}

} // namespace starbase
