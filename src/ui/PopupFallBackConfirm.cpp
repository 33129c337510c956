/*
 * Describes the fall-back confirmation as a table of atlases, text keys and two buttons, each with
 * the answer it stands for, and hands it to BattleDialog; this class adds no behaviour, so changes
 * to wording or layout belong in the table.
 */
#include "ui/PopupFallBackConfirm.h"

namespace starbase {

namespace {
const BattleDialog::Member kMember{
    .root = "PopupFallBackConfirmRoot",
    .size = {610, 388},
    .atlases = {"helper_0", "needDownload_0"},
    .headerKey = "FALLBACK_CONFIRM_HEADER",
    .assistKey = "PopupFallBackConfirmRoot",
    .textKey = "FALLBACK_CONFIRM_DESCRIPTION",
    .buttons = {{.path = "NoButton", .captionKey = "NO", .picture = "popup_download_btn_471_red.png", .x = 140,
                 .answer = BattleDialog::Answer::No},
                {.path = "YesButton", .captionKey = "YES", .picture = "popup_download_btn_471_blue.png", .x = -140,
                 .answer = BattleDialog::Answer::Yes}},
};
} // namespace

PopupFallBackConfirm::PopupFallBackConfirm() : BattleDialog(kMember) {}

} // namespace starbase
