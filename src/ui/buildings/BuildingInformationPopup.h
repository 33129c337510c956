#pragma once
// The frame every building information popup follows: it reads the selected building's levels and the
// host's tables once, when it opens, and shows the figures of the current level or, opened for an
// upgrade, compares them with the next one and offers the upgrade through the one upgrade rule. A member
// is a small class holding its row of constants that overrides only the steps it changes.

#include <string>

#include "host/GameTables.h"
#include "host/Host.h"
#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class BuildingInformationPopup : public Popup {
public:
    // A member's constants.
    struct Member {
        const char* id;
        Building::Type type; // every figure is asked for under it
        const char* typeName; // its row of the object types table
        const char* rootName; // also the owner of its picture and the key of its assistant figure
        const char* headerKey;
        const char* headerLevelTag = nullptr; // the current level's placeholder, or none
        const char* headerNameTag = nullptr;  // the building name's placeholder, or none
        const char* headerNameKey = nullptr;  // the key of that name
        const char* descriptionKey;
        const char* nameKey;
    };

    // What a row shows of a figure at the current, next and highest level: the shadow's and the bar's
    // share in whole percent, and the value text ("1,000", or "1,000 [+500]" for an upgrade).
    struct Comparison {
        double shadow = 0;
        double bar = 0;
        std::string text;
    };
    // The comparison rule of every row; the next level counts as the current one outside upgrade mode,
    // and a highest figure of 0 or less gives both shares 0.
    static Comparison compare(double cur, double next, double top, bool upgradeMode);

    const Member& member() const { return member_; }

    // A row's look: its icon, its caption (the key's text and ":") and its bars' colour.
    struct RowLook {
        const char* icon;
        const char* captionKey;
        host::Color colour;
    };
    // A figure at the current, next and highest level.
    struct Figures {
        double cur = 0;
        double next = 0;
        double top = 0;
    };

    // The building's level; a building still being built, and none, show level 1.
    static int levelShown(const BaseObjectPtr& object);

protected:
    explicit BuildingInformationPopup(const Member& member) : member_(member) {}

    struct Layout {
        bool smallBars = false;
        bool defenceLayout = false;
    };
    static const RowLook Hitpoints;

    // The frame, step by step; the atlases come before it and the show after it.
    void build(Vec2 rootSize) final;

    // --- the steps a member may change, in their order ---------------------------------------------
    // The mode, then the highest, current and next level, the headquarters level needed and the warning.
    virtual void settleLevels();
    // The layout's flags besides the warning.
    virtual Layout layout() const { return {}; }
    virtual void showHeader();
    // The picture of the current level, or of the next one for an upgrade.
    virtual void showPicture();
    virtual void showName();
    // Row 1: the hit points.
    virtual void showHitpoints();
    // Rows 2 and 3, hidden.
    virtual void showFurtherRows();
    // For an upgrade below the highest level: its level, and its time and price or the warning; else
    // the section hidden.
    virtual void showUpgradeSection();
    // The time box of the upgrade section.
    virtual void showUpgradeTime(double seconds);
    // Close, and the upgrade button.
    virtual void addButtons();

    // --- what the steps share --------------------------------------------------------------------
    // The record of the building selected at the opening; none without one.
    host::ObjectAPIPtr selectedRecord() const;
    // The picture of the type at the level, registered under the root name; its name.
    std::string loadPicture(int level);
    void setText(const std::string& path, const std::string& text);
    void setVisible(const std::string& path, bool visible);
    void showRowLook(const std::string& rowPath, const RowLook& look);
    // The comparison rule on the row's bars and value text.
    void showComparison(const std::string& rowPath, const Figures& figures);
    void setRowText(const std::string& rowPath, const std::string& text);
    // A row of the base's live state: bar and shadow at the share that part makes of whole (none without a
    // whole), so no mark shows, and its text.
    void showShare(const std::string& rowPath, double part, double whole, const std::string& text);
    // The hit points of the levels, compared on the row.
    void showHitpointsRow(const std::string& rowPath);
    Figures healthFigures() const;
    void onUpgradeButton();

    int mMaxLevel = 1;      // T
    int mLevel = 1;         // L
    int mNextLevel = 1;     // N
    int mHqLevelNeeded = 0; // R
    bool mWarning = false;  // W
    bool mIsUpgrade = false;

private:
    const Member& member_;
};

} // namespace starbase
