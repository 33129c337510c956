// The applications poll: the applications waiting for the player's corporation, fetched after the
// own-base page's start-up and on every new application, and shown for an answer in their popup.

#include <string>

#include "corporation_client/corporations.h"
#include "host/Pages.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PopupNewApplications.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"

namespace starbase {

namespace PanelCorporation {

namespace Invites {

namespace {

bool isPopupOpen() {
    auto popup = game().state<ScreenRegistry>().find<PopupNewApplications>(PopupNewApplications::id);
    return popup && popup->mIsValid;
}

void answerWithoutWindow(ReplyStatus status, const ApplicationListPtr& applications) {
    newInvitesResponce(status, applications, true);
}

} // namespace

State& state() { return game().state<State>(); }

void newInvitesRequest(bool openWindow) {
    MembersCallback handler = openWindow ? MembersCallback(newInvitesResponceWithOpenWindow) : MembersCallback(answerWithoutWindow);
    state().InfoArray.clear();
    const auto id = corporations::getOurCorporationId();
    if (!id) return;
    // an answer after the page has gone opens nothing over another page
    corporations::getApplicationList(id, Limit, whilePanel(std::move(handler)));
}

void newInvitesResponce(ReplyStatus status, const ApplicationListPtr& applications, bool withNotice) {
    if (status != host::QVProtocolResponse::sCompleted) return;
    // The whole list is this answer's: of two polls under way the later answer leaves none of the other.
    auto& list = state().InfoArray;
    list.clear();
    if (applications) {
        list.reserve(applications->size());
        for (const auto& a : *applications)
            if (a) list.push_back({a->applicationId, a->playerId, a->name, a->level, a->trophies, a->warpoints});
    }
    // kind 0 shows nothing: this way only refreshes the list
    if (withNotice && !list.empty()) Notification::add(0, std::to_string(list.size()));
}

void newInvitesResponceWithOpenWindow(ReplyStatus status, const ApplicationListPtr& applications) {
    if (status != host::QVProtocolResponse::sCompleted) return;
    newInvitesResponce(status, applications, false);
    if (state().InfoArray.empty() || isPopupOpen()) return;
    game().host.pages->showPopupFromScript(PopupNewApplications::id, ScreenLayer::Popup, true);
}

} // namespace Invites

} // namespace PanelCorporation

} // namespace starbase
