#pragma once
// What the tutorial overlay shows, step by step, as the page's report prints it: each step the overlay
// went to, the keys it looked up, the milestone it reported, the helper box, the area its walls leave
// open (with the button under it), the lock, the hand and the banners; the tutorial's completion and
// the overlay's end.

#include <cstddef>
#include <string>
#include <vector>

namespace sim {
class SimHost;
} // namespace sim

namespace scenario {

class TutorialReport {
public:
    // Steps the journal held before it are not its to report.
    explicit TutorialReport(const sim::SimHost& h);

    // One line per step shown since the last call; a step that gave way to another within the same frame
    // is said to have shown for no time, since the player never saw it.
    std::vector<std::string> lines();

private:
    struct Step {
        int number = 0;
        std::vector<std::string> keys;
        std::string milestone;
    };
    // What stands on the screen of the overlay now: "box at the top; full wall; lock; no hand".
    std::string look() const;

    const sim::SimHost& h_;
    std::size_t mark_ = 0;
};

} // namespace scenario
