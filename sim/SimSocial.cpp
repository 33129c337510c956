/*
 * Simulates account sign-in and outgoing mail by journalling the calls; a sign-in started here
 * stays pending until the driver finishes it with the outcome.
 */
#include "sim/SimSocial.h"

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

void SimSocial::sendCorporationReportEmail(const std::string& corporationId, const std::string& name,
                                           const std::string& motto) {
    h_.journal.call("sendCorporationReportEmail", {corporationId, name, motto});
}

bool SimSocial::account_isServiceConnected(int service) {
    return service == host::AccountService::Facebook && connected;
}

void SimSocial::account_connectFacebook() {
    h_.journal.call("account_connectFacebook");
    ++signInsStarted;
    ++signInsPending;
}

void SimSocial::sendSupportEmail() { h_.journal.call("sendSupportEmail"); }

void SimSocial::finishSignIn(bool signedIn) {
    if (signInsPending > 0) --signInsPending;
    // Set before the callback, so logic that asks for the connection there sees the new state. The
    // count above stays at 0 when no sign-in was pending.
    connected = signedIn;
    h_.journal.call("onChangedAccountServiceStatus", {signedIn});
    h_.guard("onChangedAccountServiceStatus", [] { GUICallbackCenter::onChangedAccountServiceStatus(); });
}

} // namespace sim
