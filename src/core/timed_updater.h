#pragma once
// The timer driver, the hidden map object "timed_updater" that advances the timers of core/timed.h.

#include "core/base_object.h"
#include "core/timed.h"

namespace starbase {

namespace timed {

// Its host update logic advances it once per frame in every mode.
class TimedUpdater : public BaseObject {
public:
    using BaseObject::BaseObject;
    void postConstruct() override;
    void destroy() override;
    void addNewTimeds();
    bool update(double seconds) override;

private:
    bool ticked_ = false;
};

} // namespace timed

} // namespace starbase
