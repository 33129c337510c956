#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Device.h"
#include "sim/SimSaving.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimDevice : public host::Device {
public:
    explicit SimDevice(SimHost& h) : h_(h) {}
    void log(std::string_view line) override;
    bool isDebugTest() override;
    PerfLevel::Level perf_manager_getPerfLevel() override;
    PerfLevel::Level perf_manager_getMemLevel() override;
    double kep_time_getSecondsSince1970() override;
    void printCallTrace() override;
    void notification_scheduleLocalNotification(const std::string& text, const std::string& button, double delaySeconds,
                                                int a, bool b) override;
    void notification_cancelAllLocalNotifications() override;
    void root_checkGameCenter() override;
    // The profile goes through the logic's writer into the stored profile, and into profileFile when set.
    void game_saveProfile() override;

    // --- the host's view: the reminders scheduled and not cancelled since, and the cancels ---------
    struct LocalNotification {
        std::string text, button;
        double delay = 0;
        int a = 0;
        bool b = false;
    };
    std::vector<LocalNotification> notifications;
    int notificationCancels = 0;
    // Where a profile save asked by the logic is written, asked at the save; none or "" keeps it in memory.
    std::function<std::string()> profileFile;
    std::string lastProfileFile; // where the last save went, "" for memory
    int profileSaves = 0;
    std::optional<FailedWrite> failedProfileSave; // the first save the host could not write, kept

private:
    SimHost& h_;
};

} // namespace sim
