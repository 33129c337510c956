/*
 * Serves the logic's device calls from the simulated state and journal. Reminders are recorded
 * rather than shown, and a profile save is counted at once but carried out later through the
 * host's deferred work.
 */
#include "sim/SimDevice.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimSaving.h"
#include "sim/SimState.h"

namespace sim {

void SimDevice::log(std::string_view line) { h_.journal.log(line); }
bool SimDevice::isDebugTest() { return h_.state.debugTest; }
PerfLevel::Level SimDevice::perf_manager_getPerfLevel() { return h_.state.perfLevel; }
PerfLevel::Level SimDevice::perf_manager_getMemLevel() { return h_.state.memLevel; }
double SimDevice::kep_time_getSecondsSince1970() { return h_.state.clockSeconds; }
void SimDevice::printCallTrace() { h_.journal.call("printCallTrace"); }
void SimDevice::notification_scheduleLocalNotification(const std::string& text, const std::string& button,
                                                       double delaySeconds, int a, bool b) {
    h_.journal.call("notification_scheduleLocalNotification", {text, button, delaySeconds, a, b});
    notifications.push_back({text, button, delaySeconds, a, b});
}

void SimDevice::notification_cancelAllLocalNotifications() {
    h_.journal.call("notification_cancelAllLocalNotifications");
    notifications.clear();
    // The count goes up even when no reminder was waiting.
    ++notificationCancels;
}

void SimDevice::root_checkGameCenter() { h_.journal.call("root_checkGameCenter"); }

void SimDevice::game_saveProfile() {
    h_.journal.call("game_saveProfile");
    // Counts requests, so it is already raised while the write is pending and includes saves that
    // later fail.
    ++profileSaves;
    // the host saves once the logic's call has returned, as a real one would between frames
    h_.defer([this] {
        // The destination is asked for inside the deferred call, so a change made after the
        // request still takes effect.
        lastProfileFile = profileFile ? profileFile() : "";
        if (lastProfileFile.empty()) {
            saveProfile(h_);
            return;
        }
        try {
            saveProfileFile(h_, lastProfileFile);
        } catch (const SceneError& e) {
            h_.journal.log(std::string("game_saveProfile: ") + e.what());
            // A later failure is journalled but does not replace the first one, and the exception
            // ends here.
            if (!failedProfileSave) failedProfileSave = FailedWrite{lastProfileFile, e.what()};
        }
    });
}

} // namespace sim
