#include "ui/battle/PopupShieldLostDialog.h"

#include <functional>

#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace {
const BattleDialog::Member kMember{
    .root = "PopupShieldLostRoot",
    .size = {610, 388},
    .headerKey = "SHIELD_LOST_HEADER",
    .closeButton = true,
    .assistKey = "PopupShieldLostRoot",
    .textName = "StartText",
    .textKey = "SHIELD_LOST_DESCRIPTION",
    .buttons = BattleDialog::yesNo("popup_elem_btn_471"),
};
} // namespace

PopupShieldLostDialog::PopupShieldLostDialog() : BattleDialog(kMember) {}

void PopupShieldLostDialog::onYesCallback() {
    auto& buffer = UIBuffer::load();
    // a copy: the callback may open the attack page, or a popup whose opener writes the record again
    const std::function<void()> yes = buffer.BufferYesNoDialog.yesCallback;
    const bool withoutShift = buffer.BufferIsHideWithoutShift.PopupShieldLostDialog;
    if (yes) yes();
    if (withoutShift) PopupAnimManager::hidePopupWithoutShift(mRootElement);
    else close();
}

} // namespace starbase
