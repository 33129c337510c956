/*
 * Supplies BattleDialog with one constant description, a header, a text and a yes/no pair, and
 * adds no behaviour of its own; the base class does the rest.
 */
#include "ui/battle/PopupFallBackConfirm.h"

namespace starbase {

namespace {
const BattleDialog::Member kMember{
    .root = "PopupFallBackConfirmRoot",
    .size = {610, 388},
    .atlases = {"helper_0", "needDownload_0"},
    .headerKey = "FALLBACK_CONFIRM_HEADER",
    .assistKey = "PopupFallBackConfirmRoot",
    .textKey = "FALLBACK_CONFIRM_DESCRIPTION",
    .buttons = BattleDialog::yesNo("popup_download_btn_471"),
};
} // namespace

PopupFallBackConfirm::PopupFallBackConfirm() : BattleDialog(kMember) {}

} // namespace starbase
