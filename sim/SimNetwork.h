#pragma once
// Server requests of the simulated host.

#include <string>

#include "host/Network.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimQVAsync : public host::QVAsync {
public:
    explicit SimQVAsync(SimHost& h) : h_(h) {}
    void QVAsync_setScriptHandlerName(const std::string& name) override;

    std::string handlerName; // the entry that gets replies; "" while none

private:
    SimHost& h_;
};

} // namespace sim
