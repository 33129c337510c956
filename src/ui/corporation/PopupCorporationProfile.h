#pragma once
// One corporation: a card with its logo and figures, the list of its members with their positions, and
// what the player may do there: join or apply, report, or in the own corporation leave and edit the
// settings; per member visit the base and, by the player's own position, promote, demote or kick. The
// opener writes the corporation's id in BufferCorpInfo's profileId ("" for the own) just before it opens.

#include <string>
#include <vector>

#include "corporation_client/records.h"
#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupCorporationProfile : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupCorporationProfile";
    static constexpr const char* RootName = "PopupCorporationProfileRoot"; // also the owner of its logo icons
    static constexpr Vec2 Size{960, 640};
    static constexpr Vec2 LogoSize{177, 177};
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* RowsPath = "Body.ScrollerScaledBg.Scroller._container";
    static constexpr const char* HintPath = "Body.HintContainer.HintScaledBg";
    static constexpr double RowSpacing = 5;
    static constexpr double HintButtonStep = 44;

    struct MemberEntry {
        std::string id, name;
        corpPosition::Position position = corpPosition::manager;
    };
    struct HintRecord {
        int id = -1; // the row of the open bubble; -1: none
        Vec2 globalPos;
        host::UIElementPtr elem;
    };

    bool mIsMyCorp = false;
    std::string mUID, mName, mDesc;
    std::vector<MemberEntry> MembersId; // by row number - 1
    int mPlayerIdHint = 0;
    bool isNeedUpdateMemberList = false;
    HintRecord Hint;

    void onDestroy() override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override;

private:
    void onGetCorporationInfo(ReplyStatus status, const CorporationRecordPtr& record);
    void onGetCorporationMemberList(ReplyStatus status, const MemberListPtr& members);
    void addActionButtons(corpStatus::Status status);
    host::UIElementPtr createItem(int n, const CorporationMemberRecord& member);
    void disableOwnRow();
    std::string ownPlayerId();
    const MemberEntry* hintMember() const;

    void showHint(int n);
    void hideHint();
    void memberActionHint(const host::UIElementPtr& panel);

    void onJoin();
    void onSend();
    void onJoinComplete(ReplyStatus status);
    void onSendComplete(ReplyStatus status);
    void onLeave();
    void onSetting();
    void onReport();
    void onVisit(const std::string& playerId);
    void onHintVisit();
    void onPromote();
    void onDemote();
    void onKick();
    void onKickConfirmed();
    void redrawFromCache();

    std::vector<host::UIElementPtr> mRows;
    std::string mOwnRowPath; // the own row's button in the own corporation, "" for none
};

} // namespace starbase
