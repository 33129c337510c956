#pragma once
// Social accounts and e-mail of the host: what the logic asks of the platform's social services.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class Social {
public:
    virtual ~Social() = default;
    // The host composes a report e-mail about that corporation; nothing comes back.
    virtual void sendCorporationReportEmail(const std::string& corporationId, const std::string& name,
                                            const std::string& motto) = 0;
};

} // namespace host

} // namespace starbase
