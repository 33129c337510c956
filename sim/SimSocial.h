#pragma once
// Social accounts and e-mail in the simulated host: a connected flag for the social network, a sign-in
// that waits until the test or scenario gives its outcome, and the e-mails journalled.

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
    bool account_isServiceConnected(int service) override;
    void account_connectFacebook() override;
    void sendSupportEmail() override;

    // --- the host's view and drivers -------------------------------------------------------------
    bool connected = false;  // signed in with the social network
    int signInsStarted = 0;  // account_connectFacebook calls so far
    int signInsPending = 0;  // started and not yet given an outcome
    // The outcome of a sign-in, as the host reports it: the flag, then onChangedAccountServiceStatus.
    void finishSignIn(bool signedIn);

private:
    SimHost& h_;
};

} // namespace sim
