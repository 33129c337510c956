#include "sim/SimNetwork.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

void SimQVAsync::QVAsync_setScriptHandlerName(const std::string& name) {
    h_.journal.call("QVAsync_setScriptHandlerName", {name});
    handlerName = name;
}

} // namespace sim
