// The kinds of step, one row each: its file in this folder defines it (`extern const StepKind name{...}`).
// A scene's steps run in the order of this table, the actions in the order of their list; the reader
// lists the actions in it.

#include "scenario/Step.h"

namespace scenario {

namespace steps {
extern const StepKind timers, open, tap, hold, typed, click, zoom, select, deploy, hit, notice, size, entry, complete, produce, profile,
    visit, chat, corporation, collect, galaxy, logs, achievements, drones, saving, result, replay, save, search, battle;
} // namespace steps

const std::vector<const StepKind*>& stepKinds() {
    using namespace steps;
    static const std::vector<const StepKind*> table = {
        &timers,  &open,    &tap,     &hold,    &typed,   &click,   &zoom,  &select, &deploy,  &hit,  &notice, &size, &entry,
        &complete, &produce, &profile, &visit, &chat, &corporation, &collect, &galaxy, &logs, &achievements, &drones, &saving, &result, &replay, &save, &search, &battle,
    };
    return table;
}

} // namespace scenario
