/*
 * Supplies BattleDialog with a constant description that selects the UnderAttack body. The dotted
 * path of its one button places it inside that body, under ImageDown, not directly on the root.
 */
#include "ui/battle/PopupUnderAttack.h"

namespace starbase {

namespace {
const BattleDialog::Member kMember{
    .root = "PopupUnderAttackRoot",
    .size = {960, 640},
    .atlases = {"popup_0", "underAttack_0"},
    .headerKey = "UNDER_ATTACK_HEADER",
    .body = BattleDialog::Body::UnderAttack,
    .textKey = "UNDER_ATTACK_DESC",
    .buttons = {{.path = "Body.ImageDown.TryAgainButton", .captionKey = "BUTTON_TRY_AGAIN",
                 .picture = "under_attack_button.png", .size = {411, 74}, .answer = BattleDialog::Answer::TryAgain}},
};
} // namespace

PopupUnderAttack::PopupUnderAttack() : BattleDialog(kMember) {}

} // namespace starbase
