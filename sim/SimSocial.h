#pragma once
// The social services of the simulated host: every request is a journal line.

#include <string>

#include "host/Social.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimSocial : public host::Social {
public:
    explicit SimSocial(SimHost& h) : h_(h) {}
    void sendCorporationReportEmail(const std::string& corporationId, const std::string& name,
                                    const std::string& motto) override;

private:
    SimHost& h_;
};

} // namespace sim
