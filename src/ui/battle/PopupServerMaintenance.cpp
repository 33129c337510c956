/*
 * Supplies BattleDialog with a constant description and no code of its own: a header, a text and,
 * in place of a yes/no pair, a single button carrying the TryAgain answer.
 */
#include "ui/battle/PopupServerMaintenance.h"

namespace starbase {

namespace {
const BattleDialog::Member kMember{
    .root = "PopupServerBreakRoot",
    .size = {610, 388},
    .atlases = {"popup_0", "helper_0", "underAttack_0"},
    .headerKey = "SERVER_MAINTENANCE_HEADER",
    .assistKey = "PopupServerBreakRoot",
    .textKey = "SERVER_MAINTENANCE_DESC",
    .buttons = {{.path = "TryAgainButton", .captionKey = "BUTTON_TRY_AGAIN", .picture = "under_attack_button.png",
                 .size = {411, 74}, .answer = BattleDialog::Answer::TryAgain}},
};
} // namespace

PopupServerMaintenance::PopupServerMaintenance() : BattleDialog(kMember) {}

} // namespace starbase
