#include "sim/SimSocial.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

void SimSocial::sendCorporationReportEmail(const std::string& corporationId, const std::string& name,
                                           const std::string& motto) {
    h_.journal.call("sendCorporationReportEmail", {corporationId, name, motto});
}

} // namespace sim
