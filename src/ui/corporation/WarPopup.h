#pragma once
// What the war popups share: the warring corporations (built-in placeholders), their logo row drawn from
// the logo model's patterns and palette out of the two logo atlases, held from the opening to the
// destruction; and the war-started layout, whose texts each of its two screens gives.

#include <string>
#include <vector>

#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class WarPopup : public Popup {
public:
    static constexpr Vec2 LogoSize{180, 180};
    static constexpr double LogoGap = 56;
    static constexpr double LogoStep = LogoSize.x + LogoGap;
    static constexpr double VsOffset = LogoStep / 2; // the middle of the gap to the logo before
    static constexpr const char* Atlases[] = {"corpLogo_0", "corpLogo_1"};

    struct Clan {
        std::string name;
        bool isMy = false;
        bool isWinner = false;
        int bkgIndex = 1, bkgColorIndex = 1;
        int fgIndex = 1, fgColorIndex = 1;
        int shapeIndex = 1, shapeColorIndex = 1;
    };
    std::vector<Clan> InfoArray{
        {"Clan 1", true, false, 1, 1, 1, 2, 1, 3},
        {"Clan 2", false, false, 2, 4, 2, 5, 2, 6},
        {"Clan 3", false, true, 3, 7, 3, 8, 3, 1},
        {"Clan 4", false, false, 4, 2, 4, 4, 4, 6},
    };

    // The x of logo i's centre in a row of n, from the row's centre line.
    static double logoCentre(std::size_t n, std::size_t i);
    // "LogosContainer": one logo per corporation of the list, named "Logo_1" on, the winner marked where
    // the popup shows it.
    host::UIElementPtr createClansLogo() const;

    void onDestroy() override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

protected:
    WarPopup(double logosTop, bool marksWinner) : logosTop_(logosTop), marksWinner_(marksWinner) {}
    // Called first by each build: the atlases the logos are drawn from.
    void holdAtlases();
    // The root of that size with the heading, the close button and the body; returns its content box
    // "Body.BodyFon".
    host::UIElementPtr buildWarFrame(const char* rootName, Vec2 size, const std::string& header);

private:
    double logosTop_;
    bool marksWinner_;
    bool holdsAtlases_ = false;
};

// The war announcement: caption, logos, description, the end-time box and "GloryButton" naming the own
// corporation, in "Body.BodyFon".
class WarStartedPopup : public WarPopup {
public:
    static constexpr const char* RootName = "PopupWarStartedRoot";
    static constexpr Vec2 Size{1000, 640};
    static constexpr const char* GloryPath = "Body.BodyFon.GloryButton";

    // The texts, as shown.
    struct Texts {
        std::string header, caption, description, time, timeCaption, glory;
    };

    // The own corporation's name, "Error" without one.
    std::string ownName() const;

protected:
    WarStartedPopup() : WarPopup(70, false) {}
    virtual Texts texts() const = 0;
    void build(Vec2 rootSize) override;
};

} // namespace starbase
