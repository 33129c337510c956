#pragma once
// The collect step of a scenario: while the frames run it reports what the mines draw as they fill,
// and at its frame the player taps a mine, which collects into the storages.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

namespace sim {

class SimHost;
class SimRecord;
class SimContainer;

class CollectStep {
public:
    CollectStep(SimHost& host, std::ostream& out, std::string type, int frame);

    // Before the first frame: the object the step taps, and what it holds.
    void start();
    // After each frame, with the journal mark from its start.
    void afterFrame(int frame, double now, std::size_t frameMark);

private:
    void tap(int frame, double now);
    std::string holding() const;

    SimHost& h_;
    std::ostream& out_;
    std::string type_;
    int frame_;
    std::shared_ptr<SimRecord> record_;
    std::shared_ptr<SimContainer> container_;
};

} // namespace sim
