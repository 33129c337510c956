#pragma once

#include "host/Device.h"

namespace sim {

class SimHost;

class SimDevice : public host::Device {
public:
    explicit SimDevice(SimHost& h) : h_(h) {}
    void log(const std::string& line) override;
    bool isDebugTest() override;
    PerfLevel::Level perf_manager_getPerfLevel() override;
    PerfLevel::Level perf_manager_getMemLevel() override;
    double kep_time_getSecondsSince1970() override;
    void printCallTrace() override;
    void notification_cancelAllLocalNotifications() override;

private:
    SimHost& h_;
};

} // namespace sim
