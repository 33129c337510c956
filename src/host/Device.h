#pragma once
// Device services: the host log, device levels and the clock.

#include <string>
#include <string_view>
#include "host/Host.h"

namespace starbase {

namespace PerfLevel {
enum Level : int { low, med, high };
}

namespace host {

class Device {
public:
    virtual ~Device() = default;
    virtual void log(std::string_view line) = 0;
    virtual bool isDebugTest() = 0; // when true, debug_error raises instead of logging
    virtual PerfLevel::Level perf_manager_getPerfLevel() = 0;
    virtual PerfLevel::Level perf_manager_getMemLevel() = 0;
    virtual double kep_time_getSecondsSince1970() = 0;
    // The call trace to the log, before an internal error is raised.
    virtual void printCallTrace() = 0;
    // A reminder shown at its time while the application is in the background; the last two
    // numbers are the host's.
    virtual void notification_scheduleLocalNotification(const std::string& text, const std::string& button,
                                                        double delaySeconds, int a, bool b) = 0;
    virtual void notification_cancelAllLocalNotifications() = 0;
    // Lets the platform vendor's game service sign the player in.
    virtual void root_checkGameCenter() = 0;
    // Saves the player's profile: the host calls onSaveProfile with the dictionary to fill.
    virtual void game_saveProfile() = 0;
};

} // namespace host

} // namespace starbase
