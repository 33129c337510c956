#pragma once
// Camera shake, run on one of the host's effect queues.

#include "host/Host.h"

namespace starbase {

namespace host {

class EffectsQueue {
public:
    virtual ~EffectsQueue() = default;
};

class Shaker {
public:
    virtual ~Shaker() = default;
    virtual EffectsQueuePtr getVaryGameEffectsQueue() = 0;
    virtual void shaker_init(const EffectsQueuePtr& queue) = 0;
    // the meaning of the four numbers is the host's
    virtual void shaker_start(double a, double b, double strength, double d) = 0;
};

} // namespace host

} // namespace starbase
