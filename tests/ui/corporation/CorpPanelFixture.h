#pragma once
// The own-base page with its corporation side panel, on a host whose stand-in corporation server holds
// the player's corporation "c1" and its applications, and whose chat room delivers the server's notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "corporation_client/chat.h"
#include "sim/Journal.h"
#include "sim/SimCorpServer.h"
#include "sim/SimCorporation.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "ui/pages/HUD.h"
#include "ui/pages/HUDFixture.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "ui/corporation/PopupNewApplications.h"

using namespace starbase;

class CorpPanelTest : public HUDTest {
protected:
    using Member = sim::SimCorpServer::Member;

    void SetUp() override {
        HUDTest::SetUp();
        for (auto [key, value] : {std::pair{"NOTIFICATION_YOU_WAS_KICK_FROM_CORP", "You were kicked"},
                                  {"NOTIFICATION_YOUR_INVITE_REJECTED", "&corpname said no"},
                                  {"NOTIFICATION_YOU_ARE_NEW_CORP_PRESIDENT", "You lead now"},
                                  {"CORPORATION_CREATED_HEADER", "Welcome to &corporation"}})
            sim.localization.set(0, key, value);
        sim.qvAsync.serverOn = true;
        sim.corporation.playerId = "p-1";
    }

    static Member applicant(const std::string& id, const std::string& name, int trophies = 100) {
        Member m = sim::SimCorpServer::member(id, name, "manager");
        m.inviteId = "inv-" + id;
        m.level = 7;
        m.trophies = trophies;
        m.warpoints = 3;
        return m;
    }
    // The player as a member of "c1" in that role, the corporation holding these applications.
    void inCorporation(std::vector<Member> applications = {}, const std::string& role = "president") {
        sim::SimCorpServer::Corporation c;
        c.id = "c1";
        c.name = "Blue Star";
        c.members.push_back(sim::SimCorpServer::member("p-1", "Commander", role));
        c.applications = std::move(applications);
        sim.qvAsync.server.corporations = {c};
        auto& info = *sim.corporation.info;
        info.id = "c1";
        info.name = "Blue Star";
        info.position = role;
        info.level = 12;
        info.trophies = 3456;
    }
    std::vector<Member>& applications() { return sim.qvAsync.server.corporations.at(0).applications; }

    // A notice of the server in the corporation chat: "event=new_invite_request".
    void serverNotice(const std::string& body) {
        sim::SimChatMessage m;
        m.type = "system";
        m.body = body;
        m.fromServer = true;
        sim.chat.receive(m);
    }

    // --- the panel -----------------------------------------------------------------------------------
    PanelCorporation::State& panelState() { return game().state<PanelCorporation::State>(); }
    sim::SimElementPtr panel(const std::string& below = "") {
        return el(below.empty() ? "Screen.PanelCorporationRoot" : "Screen.PanelCorporationRoot." + below);
    }
    double panelX() {
        auto root = panel();
        return root ? root->position.x : -1;
    }
    // The host reports the hidden handle's click, as nothing the player sees can.
    void clickHandle() { ASSERT_TRUE(sim.pages.click("Screen.PanelCorporationRoot.MarkButton")); }
    // The handle's click and the frames of the whole slide.
    void openPanel() {
        clickHandle();
        sim.frames(9, kFrame);
        ASSERT_EQ(panelX(), PanelCorporation::Width);
    }
    // The page hands the panel a path its tables hold, whether an element of it stands or not.
    void handOn(const std::string& path) { hud()->onButtonClicked(path); }
    // The chat tab hears the room from its create to its destroy.
    bool chatListening() { return chat::state().onChatMessage.isRegistered("PanelCorporation.Chat.onChatMessageReceived"); }
    // Below the tab container, "Screen.PanelCorporationRoot.ContentContainer.Container".
    sim::SimElementPtr tab(const std::string& below) { return panel("ContentContainer.Container." + below); }

    // --- toasts and popups -----------------------------------------------------------------------------
    std::string toast() { return text("Screen.NotificationBg.Text"); }
    std::shared_ptr<PopupNewApplications> applicationsPopup() {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupNewApplications::id) return std::dynamic_pointer_cast<PopupNewApplications>(p.screen);
        return nullptr;
    }
    sim::SimElementPtr popupElement(const std::string& id, const std::string& path) {
        for (const auto& p : sim.pages.popups())
            if (p.id == id && p.root) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    // The names on the applications popup's rows, "Item_1 Vega", in their order.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto list = popupElement(PopupNewApplications::id, PopupNewApplications::RowsPath);
        if (!list) return out;
        for (const auto& row : list->children) {
            auto name = sim::asSim(row->getChild("NameText"));
            out.push_back(row->name + " " + (name ? name->textPart->text : "?"));
        }
        return out;
    }
    std::size_t polls(std::size_t mark = 0) const { return sim.journal.count(kPoll, mark); }
    // The page opened and shown, then the frames its start-up poll and the reply take.
    void openAndPoll() {
        openAndShow();
        sim.frames(4, kFrame);
    }
    // Frames until the popup's show animation is over.
    void settlePopups() { sim.frames(8, kFrame); }
};

// One fixture for the panel and its popups; each module's suite under its own name.
using PanelCorporationTest = CorpPanelTest;
using CorporationNoticesTest = CorpPanelTest;
