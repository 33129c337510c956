#pragma once
// The corporation's members by war points: the two leaders in a fixed area at the top, everyone else
// in a scrolled list below, each row with a bubble of visit, promote, demote and kick.

#include <string>
#include <vector>

#include "corporation_client/records.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupContributions : public Popup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupContributions";
    static constexpr const char* RootName = "PopupContributions";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* LeadersPath = "Body.LeadersScaledBg";
    static constexpr const char* ScrollerPath = "Body.OtherScaledBg.Scroller";
    static constexpr const char* RowsPath = "Body.OtherScaledBg.Scroller._container";
    static constexpr const char* SliderPath = "Body.OtherScaledBg.SliderContainer.Slider";
    static constexpr const char* HintBodyPath = "Body.HintContainer.HintScaledBg";
    static constexpr int Leaders = 2;

    struct Member {
        std::string id, name;
    };

    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;
    void onDestroy() override;

    // by list position - 1
    const std::vector<Member>& members() const { return MembersId; }
    int hintId() const { return mHintId; }
    // A completed answer rebuilds the leaders and the list, keeping its scroll; any other changes nothing.
    void onGetContributionsList(ReplyStatus status, const MemberListPtr& members);

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override;

private:
    host::UIElementPtr createItem(int n, const CorporationMemberRecord& member, bool leader);
    void showHint(const std::string& prefix, int n);
    void hideHint();
    void createHint(Vec2 point);
    void onVisit();
    void onPromote();
    void onDemote();
    void onKick();
    void onKickConfirmed(const std::string& playerId);
    void rereadCached();
    const Member* hinted() const;

    host::UIElementPtr mHint;
    bool isNeedUpdateMemberList = false;
    std::vector<Member> MembersId;
    int mPlayerIdHint = 0;
    int mHintId = -1;
    int mOtherRows = 0; // rows built in the list
    std::vector<host::UIElementPtr> mOtherRowElems; // those rows as built, so that a fill looks none up
};

} // namespace starbase
