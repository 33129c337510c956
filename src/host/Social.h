#pragma once
// Social accounts and e-mail composition: the social-network sign-in and the e-mails the host composes
// for the player.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

// The account services the host knows.
namespace AccountService {
enum Service : int { Facebook = 1 };
}

class Social {
public:
    virtual ~Social() = default;
    // Whether the player is signed in with that account service.
    virtual bool account_isServiceConnected(int service) = 0;
    // Starts the social-network sign-in; its outcome comes as onChangedAccountServiceStatus.
    virtual void account_connectFacebook() = 0;
    // Opens a support e-mail for the player to send.
    virtual void sendSupportEmail() = 0;
    // The host composes a report e-mail about that corporation; nothing comes back.
    virtual void sendCorporationReportEmail(const std::string& corporationId, const std::string& name,
                                            const std::string& motto) = 0;
};

} // namespace host

} // namespace starbase
