/*
 * Shows the campaign as a scrolling path of planets, lets the player select one and starts its
 * battle from the chosen starport. A constant table holds the layout, while one pass over the
 * missions draws the path, counts the stars and finds the highest open planet, on which the map
 * then opens. Selecting a planet moves a single marker through a chain of stages run by onUpdate:
 * fade out, change of content, fade in, name, button. Planets count from 1 and the host's missions
 * from 0, so calls to the host use n - 1. The atlases are held from build to onDestroy.
 */
#include "ui/galaxy/PopupGalaxyMap.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "core/Game.h"
#include "core/util.h"
#include "host/Missions.h"
#include "host/GameStateTypes.h"
#include "host/RenderHelper.h"
#include "host/UIElement.h"
#include "ui/battle/BattleHUD.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/DownloadManager.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/PopupBackground.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kMapPanelSize{534, 419};
// The bands at the top and bottom of the map panel and the containers with stars and loot share
// this height, so text and background line up.
constexpr double kBandHeight = 70;
constexpr int kSpaceTiles = 3;
constexpr Vec2 kMarkerSize{115, 115};
constexpr Vec2 kWingsSize{130, 130};
constexpr Vec2 kBattleButtonSize{125, 60};
constexpr double kLockedAlpha = 0.6;
constexpr double kStarShift = 30;
constexpr double kStarScale = 0.7;
// Caps the stars drawn on a planet and gives the total in the header.
constexpr int kMaxStars = 3;

// Vertical offsets of the two halves, added to planets and dots alike. Planet 1 lies at 143 + 50 =
// 193, and planet 26, with the same table row, at 143 + 2001 = 2144.
constexpr double kFirstHalf = 50;
constexpr double kSecondHalf = 2001;

namespace PlanetColor {
constexpr host::Color blue = 0xFFBAEEFF;
constexpr host::Color yellow = 0xFFFDE180;
constexpr host::Color red = 0xFFFFBABA;
constexpr host::Color green = 0xFFBAFFC1;
constexpr host::Color fiol = 0xFFBACBFF;
constexpr host::Color pink = 0xFFFFBAF3;
constexpr host::Color white = 0xFFFFFFFF;
} // namespace PlanetColor

namespace PathColor {
// The dots leading to an open planet are blue, those to a locked one gray.
constexpr host::Color blue = 0xFF007BC2;
constexpr host::Color gray = 0xFF8B8B8B;
} // namespace PathColor

// The dots into each planet of the first half; the second half repeats them, but for the dots that join
// planet 25 to planet 26.
constexpr Vec2 kPath2[] = {{173, 167}, {196, 177}, {221, 177}, {244, 167}, {262, 150}};
constexpr Vec2 kPath3[] = {{351, 115}, {376, 115}, {399, 125}, {417, 142}, {426, 165}, {426, 190}};
constexpr Vec2 kPath4[] = {{373, 243}, {348, 243}, {326, 252}, {308, 270}, {290, 287}, {268, 297}, {242, 297}, {217, 297}};
constexpr Vec2 kPath5[] = {{164, 350}, {174, 373}, {197, 382}, {220, 373}, {237, 355}, {260, 346}, {285, 346}, {303, 363}};
constexpr Vec2 kPath6[] = {{386, 424}, {411, 424}, {434, 433}, {451, 451}, {461, 474}, {461, 499}, {451, 522}, {434, 539}};
constexpr Vec2 kPath7[] = {{338, 568}, {313, 568}, {290, 559}, {267, 549}, {249, 531}};
constexpr Vec2 kPath8[] = {{157, 497}, {132, 497}, {108, 504}, {86, 516}, {72, 538},
                           {64, 563},  {67, 587},  {77, 610},  {94, 628}};
constexpr Vec2 kPath9[] = {{175, 691}, {198, 701}, {223, 700}};
constexpr Vec2 kPath10[] = {{328, 700}, {353, 700}, {378, 705}, {399, 720}, {417, 737}};
constexpr Vec2 kPath11[] = {{404, 812}, {382, 821}, {364, 839}};
constexpr Vec2 kPath12[] = {{351, 925}, {360, 948}, {369, 971}, {379, 994}, {388, 1017}};
constexpr Vec2 kPath13[] = {{357, 1064}, {332, 1064}, {308, 1057}, {286, 1045}, {267, 1029}, {251, 1009},
                            {242, 986},  {237, 961},  {236, 936},  {228, 913},  {210, 895},  {187, 886}};
constexpr Vec2 kPath14[] = {{99, 916}, {82, 933}, {72, 957}, {72, 981}, {82, 1004}, {99, 1022}};
constexpr Vec2 kPath15[] = {{154, 1109}, {163, 1132}, {173, 1155}, {182, 1178}};
constexpr Vec2 kPath16[] = {{255, 1226}, {280, 1226}, {305, 1226}, {330, 1226}, {355, 1226}, {380, 1226}, {405, 1226}};
constexpr Vec2 kPath17[] = {{458, 1279}, {458, 1304}, {448, 1328}, {431, 1345}, {408, 1354}, {383, 1354}};
constexpr Vec2 kPath18[] = {{278, 1354}, {253, 1354}, {230, 1364}, {212, 1381}, {203, 1405}, {203, 1429}, {212, 1452}, {230, 1470}};
constexpr Vec2 kPath19[] = {{213, 1508}, {188, 1508}, {165, 1499}, {148, 1481}, {135, 1460}, {127, 1437}};
constexpr Vec2 kPath20[] = {{65, 1400}, {42, 1413}, {24, 1432}, {15, 1455}, {15, 1480},
                            {15, 1505}, {24, 1528}, {39, 1546}, {59, 1561}, {81, 1572}};
constexpr Vec2 kPath21[] = {{131, 1660}, {147, 1678}, {167, 1692}, {191, 1698}, {216, 1698}};
constexpr Vec2 kPath22[] = {{306, 1661}, {323, 1643}, {341, 1626}, {358, 1608}, {376, 1591}, {393, 1573}};
constexpr Vec2 kPath23[] = {{464, 1573}, {481, 1591}, {491, 1614}, {491, 1639}, {481, 1662}, {472, 1685}, {465, 1710}};
constexpr Vec2 kPath24[] = {{456, 1814}, {456, 1839}, {447, 1862}, {429, 1879}, {407, 1889}, {381, 1889}};
constexpr Vec2 kPath25[] = {{278, 1889}, {253, 1889}, {228, 1889}, {203, 1889}, {178, 1889}};
// These are shifted by the second half's offset like the rest, so they run from 1991 to 2091,
// between planet 25 at 1939 and planet 26 at 2144. The negative start is therefore intended.
constexpr Vec2 kPath26[] = {{126, -10}, {126, 15}, {126, 40}, {126, 65}, {126, 90}};

// A planet's entry before its half is known. The path points at one of the constant arrays above
// and owns nothing; null with a count of 0 means that no dots lead here.
struct Row {
    double scale;
    Vec2 position;
    host::Color color;
    const Vec2* path;
    int count;
};

// Takes the count from the array's type, so dots can be added to or removed from a path without a
// second number to update. kPath2 gives 5.
template <std::size_t N>
constexpr Row row(double scale, Vec2 position, host::Color color, const Vec2 (&path)[N]) {
    return {scale, position, color, path, static_cast<int>(N)};
}

// Builds the table at compile time from one half of 25 rows. The first row is written out in full
// because it has no array from which a count could be taken.
constexpr std::array<PopupGalaxyMap::Planet, PopupGalaxyMap::MissionCount> makePlanets() {
    using namespace PlanetColor;
    const Row half[] = {
        {1, {127, 143}, yellow, nullptr, 0},
        row(1, {299, 112}, white, kPath2),
        row(0.8, {427, 243}, fiol, kPath3),
        row(1.2, {165, 297}, pink, kPath4),
        row(1, {338, 402}, white, kPath5),
        row(1, {391, 568}, blue, kPath6),
        row(0.8, {210, 497}, green, kPath7),
        row(1, {128, 668}, fiol, kPath8),
        row(1, {276, 700}, pink, kPath9),
        row(1.2, {447, 780}, white, kPath10),
        row(1, {328, 878}, blue, kPath11),
        row(1, {410, 1064}, yellow, kPath12),
        row(0.8, {136, 877}, red, kPath13),
        row(1, {135, 1060}, green, kPath14),
        row(1, {203, 1226}, white, kPath15),
        row(1, {458, 1226}, white, kPath16),
        row(1, {331, 1354}, green, kPath17),
        row(1, {266, 1508}, fiol, kPath18),
        row(1, {116, 1386}, pink, kPath19),
        row(1, {118, 1610}, blue, kPath20),
        row(1, {269, 1698}, yellow, kPath21),
        row(1, {429, 1534}, red, kPath22),
        row(1, {457, 1762}, blue, kPath23),
        row(1, {329, 1889}, white, kPath24),
        row(1, {127, 1889}, white, kPath25),
    };
    constexpr std::size_t n = std::size(half);
    std::array<PopupGalaxyMap::Planet, PopupGalaxyMap::MissionCount> planets{};
    for (std::size_t i = 0; i < n; ++i) {
        const Row& r = half[i];
        // Row i fills planet i + 1 of the first half and planet i + 26 of the second, the two
        // differing in the offset alone. Moving a planet in the table thus moves its twin too.
        planets[i] = {r.scale, kFirstHalf, r.position, r.color, r.path, r.count};
        planets[i + n] = {r.scale, kSecondHalf, r.position, r.color, r.path, r.count};
    }
    // Index 25 is planet 26. It was copied from planet 1, which has no dots, so the joining path
    // is put in afterwards.
    planets[n].path = kPath26;
    planets[n].pathCount = static_cast<int>(std::size(kPath26));
    return planets;
}

constexpr auto kPlanets = makePlanets();

// Takes a planet number counted from 1 and clamps it into the table: 0 gives the first planet, a
// number past the end the last.
const PopupGalaxyMap::Planet& planet(int mission) {
    return PopupGalaxyMap::PlanetArray()[static_cast<std::size_t>(std::clamp(mission, 1, PopupGalaxyMap::MissionCount) - 1)];
}

// Must match the nesting built in generatePath, Planet_n with a child named Button, since presses
// are looked up by this path.
std::string planetPath(int n) { return std::string(PopupGalaxyMap::PathPath) + ".Planet_" + std::to_string(n) + ".Button"; }

UITools::TextStyle smallText(Vec2 box) { return {.constrainSize = box, .label = "small"}; }

host::UIElementPtr additiveImage(const std::string& name, const std::string& picture, int layer, Vec2 anchor,
                                 Vec2 align, Vec2 position) {
    auto e = UITools::createImage(name, picture, layer, anchor, align, position);
    e->image().setBlendAdditive(true);
    return e;
}

// A value box of the map's panels: the banner with its icon and figure.
host::UIElementPtr valueBox(const std::string& name, const std::string& icon, const std::string& value, Vec2 anchor,
                            Vec2 align, Vec2 position) {
    auto box = UITools::createImage(name, "galaxy_map_value_banner.png", 1, anchor, align, position);
    box->addChild(UITools::createImage("Icon", icon, 1, {0, 1}, {0, 1}, {4, 0}));
    // The text box is 40 narrower than the banner and its centre is moved 14 to the right, which
    // leaves room for the icon on the left.
    auto style = smallText({box->getSize().x - 40, box->getSize().y});
    box->addChild(UITools::createText("Value", value, style, 1, {1, 1}, {1, 1}, {14, 0}));
    return box;
}

using UITools::setText;

} // namespace

const std::array<PopupGalaxyMap::Planet, PopupGalaxyMap::MissionCount>& PopupGalaxyMap::PlanetArray() {
    return kPlanets;
}

// The position inside the path element, with the half's offset included. The marker is placed by
// the same measure as the planets.
Vec2 PopupGalaxyMap::planetCentre(int mission) {
    const Planet& p = planet(mission);
    return p.position + Vec2{0, p.shiftY};
}

// --- the opening ----------------------------------------------------------------------------------

void PopupGalaxyMap::build(Vec2) {
    // The atlases are loaded before the panels below create images from them, and onDestroy gives
    // them back.
    UITools::loadGalaxyMapAtlases();
    auto body = buildFrame(RootName, Size, UITools::getString("GALAXY_MAP_HEADER"),
                           {.headColour = UITools::getColor(19, 38, 81)});
    ButtonCallback[FindButtonPath] = action(&PopupGalaxyMap::onFindCallback);
    ButtonCallback[HintClosePath] = action(&PopupGalaxyMap::hideHint);

    buildMapPanel(body);
    buildBattlePanel(body);
    auto starports = UITools::createScaledBg("StarportsPanel", "popup_txt_bkg_03_blue_%s.png", 1, {921, 108}, {1, 2},
                                             {1, 2}, {0, -20});
    body->addChild(starports);
    fillStarportsPanel(starports);

    // generatePath, run by buildMapPanel, has set MaxAccessMissionIndex by now. Half a view height
    // is taken off so that the planet lands in the middle of the view and not at its top edge.
    const Planet& highest = planet(MaxAccessMissionIndex);
    scrollPathCallback(highest.position.y + highest.shiftY - ScrollHeight / 2);
    // Selected without the fade, so the marker and the loot figures are right from the start.
    selectPlanet(MaxAccessMissionIndex, true);
    chooseDefaultStarport();
    hideHint();
}

// The stack has just set the background's dimming back: the map covers the base entirely.
void PopupGalaxyMap::afterShowPopup() {
    if (auto bg = game().state<ScreenRegistry>().find<PopupBackground>(PopupBackground::id)) bg->setFullOpacity(true);
}

void PopupGalaxyMap::onShown() {
    // The background takes no input of its own; it is moved by scrollPathCallback alone, which
    // keeps it in step with the path.
    if (auto space = mRootElement->getChildByPath(SpaceScrollerPath)) UITools::setDisabled(space, true, false);
    disableEmptyStarports();
    if (!TutorialPanel::exists()) return;
    // While a tutorial runs, its panel is hung into this popup and moved on a step, and the path
    // is locked so that the player cannot scroll away from the planet on show.
    TutorialPanel::setParent(mRootElement);
    TutorialPanel::nextStep();
    if (auto path = mRootElement->getChildByPath(PathScrollerPath)) {
        UITools::setDisabled(path, true, false);
        path->setForceHandleInput(false);
    }
}

// The base class closes the popup first and the atlases go after it. From then on onUpdate returns
// at once.
void PopupGalaxyMap::onDestroy() {
    Popup::onDestroy();
    UITools::unloadGalaxyMapAtlases();
    mIsValid = false;
}

void PopupGalaxyMap::onUpdate(double dt) {
    if (!mIsValid) return;
    updateSelect(dt);
    if (TutorialPanel::exists()) TutorialPanel::update(dt);
}

bool PopupGalaxyMap::onButtonClicked(const std::string& path) {
    // The tutorial is told of the press before the popup acts on it, because the action may leave
    // the page.
    if (TutorialPanel::exists()) TutorialPanel::buttonCallback(path);
    return Popup::onButtonClicked(path);
}

// Scroller events end here, whichever scroller sent them; a slide of the path is the one that has
// an effect.
bool PopupGalaxyMap::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    if (prop == UIProp::SCROLLER) {
        if (code == SliderInputEvent::SLIDE && path == PathScrollerPath) onScrollPath();
        return true;
    }
    return Popup::onCustomPropEvent(path, prop, code, value);
}

// --- the campaign panel ---------------------------------------------------------------------------

void PopupGalaxyMap::buildMapPanel(const host::UIElementPtr& body) {
    // Layers the panel from back to front: bands, background, path, and then the star, loot and
    // slider containers on layer 20. The element names form the paths used for lookups elsewhere,
    // so they cannot be changed here alone.
    auto panel = UITools::createEmptyElement("MapPanel", 1, kMapPanelSize, {0, 0}, {0, 0}, {12, 12});
    body->addChild(panel);
    for (auto [name, picture, align] : {std::tuple{"UpBanner", "galaxy_map_up_banner.png", Vec2{1, 0}},
                                        std::tuple{"DownBanner", "galaxy_map_down_banner.png", Vec2{1, 2}}}) {
        auto band = UITools::createImage(name, picture, 1, align, align, {0, 0});
        band->setSize({kMapPanelSize.x, kBandHeight});
        band->image().setFilterNearest(true);
        panel->addChild(band);
    }

    const Vec2 view{kMapPanelSize.x, ScrollHeight};
    auto space = UITools::createScroll("SpaceScroller", ScrollType::VERT, 2, 2, view, {1, 1}, {1, 1}, {0, 0});
    panel->addChild(space);
    // The tiles divide MapHeight equally, so their sum is the height on which scrollPathCallback
    // bases the background's position.
    for (int i = 1; i <= kSpaceTiles; ++i) {
        auto tile = additiveImage("Item_" + std::to_string(i), "galaxy_map_space.png", 1, {0, 0}, {0, 0}, {0, 0});
        tile->setSize({kMapPanelSize.x, MapHeight / kSpaceTiles});
        space->scroller().add(tile);
    }
    space->scroller().flushAndArrange(0);

    auto pathScroller = UITools::createScroll("PathScroller", ScrollType::VERT, 10, 5, view, {1, 1}, {1, 1}, {0, 0});
    panel->addChild(pathScroller);
    int stars = 0;
    // This call also fills the star total, so it has to come before the header text that prints
    // it.
    pathScroller->scroller().add(generatePath(stars));
    pathScroller->scroller().flush();

    auto starsCon = UITools::createEmptyElement("StarsCon", 20, {kMapPanelSize.x, kBandHeight}, {1, 0}, {1, 0}, {0, 0});
    auto style = smallText({240, kBandHeight});
    starsCon->addChild(UITools::createText("Text", UITools::getString("GALAXY_MAP_CAMPAIGN_HEADER"), style, 1, {0, 1},
                                           {0, 1}, {20, 0}, false));
    starsCon->addChild(valueBox("StarsCon", "galaxy_map_star_icon.png",
                                std::to_string(stars) + "/" + std::to_string(kMaxStars * MissionCount), {2, 1}, {2, 1},
                                {-20, 0}));
    panel->addChild(starsCon);

    auto resources = UITools::createEmptyElement("ResourcesCon", 20, {kMapPanelSize.x, kBandHeight}, {1, 2}, {1, 2}, {0, 0});
    resources->addChild(UITools::createText("Text", UITools::getString("GALAXY_MAP_AVAILABLE_LOOT"), style, 1, {0, 1},
                                            {0, 1}, {20, 0}, false));
    // The zeros are placeholders. changeSelectInfo writes the selected planet's remaining loot
    // into these two boxes by their path.
    resources->addChild(valueBox("TitanCon", "icon_titan.png", "0", {1, 1}, {1, 1}, {60, 0}));
    resources->addChild(valueBox("EnergyCon", "icon_energy.png", "0", {2, 1}, {2, 1}, {-20, 0}));
    panel->addChild(resources);

    auto sliderCon = UITools::createEmptyElement("SliderCon", 20, {10, ScrollHeight}, {2, 1}, {2, 1}, {0, 0});
    auto track = UITools::createImage("SliderBg", "popup_slider_fon_vert.png", 1, {1, 1}, {1, 1}, {0, 0});
    track->setSize({4, ScrollHeight});
    track->setAlpha(0.2);
    sliderCon->addChild(track);
    auto slider = UITools::createSlider("Slider", SliderType::VERT, "popup_slider_bit_vert.png", "", "", "", 2,
                                        {10, ScrollHeight}, {1, 1}, {1, 1}, {0, 0});
    UITools::setDisabled(slider, true);
    slider->setAlpha(0.5);
    sliderCon->addChild(slider);
    panel->addChild(sliderCon);
}

// Makes one pass in mission order, carrying along whether the next planet may open. If missions 1
// and 2 are played with 3 and 1 stars and mission 3 is not, planets 1 to 3 are open and
// MaxAccessMissionIndex is 3. Had mission 2 brought no star, planet 3 would be locked and the
// index 2. With nothing played, planet 1 alone is open.
host::UIElementPtr PopupGalaxyMap::generatePath(int& stars) {
    auto path = UITools::createEmptyElement("Path", 1, {kMapPanelSize.x, PathHeight}, {0, 0}, {0, 0}, {0, 0});
    auto& missions = *game().host.missions;
    stars = 0;
    bool opensNext = true;
    for (int n = 1; n <= MissionCount; ++n) {
        const int i = n - 1;
        const Planet& p = planet(n);
        const bool played = missions.isMissionPlayed(i);
        const int earned = missions.getMissionNumStars(i);
        // The total takes the host's figure as it comes; the cap of three applies to the drawing
        // only.
        stars += earned;
        bool unlocked = false;
        // A played mission is open whatever came before it, and opens the next if it earned a
        // star. An unplayed one uses up the permission, so no second unplayed planet opens right
        // behind it.
        if (played) {
            unlocked = true;
            opensNext = earned > 0;
        } else {
            unlocked = opensNext;
            opensNext = false;
        }
        // The numbers rise, so the last assignment leaves the highest open planet.
        if (unlocked) MaxAccessMissionIndex = n;

        const Vec2 shift{0, p.shiftY};
        for (int k = 0; k < p.pathCount; ++k) {
            auto dot = additiveImage("PathPoint_" + std::to_string(k + 1), "galaxy_map_path.png", 1, {1, 1}, {0, 0},
                                     p.path[k] + shift);
            dot->image().setColor(unlocked ? PathColor::blue : PathColor::gray);
            path->addChild(dot);
        }

        auto body = UITools::createImage("Planet_" + std::to_string(n), "galaxy_map_planet.png", 1, {1, 1}, {0, 0},
                                         p.position + shift);
        // The scaling comes before the button is made, because the button takes its size from the
        // planet and would otherwise not match the picture.
        body->setSize(body->getSize() * p.scale);
        if (unlocked) {
            body->image().setColor(p.color);
            auto banner = UITools::createImage("StarsBanner", "galaxy_map_stars_banner.png", 1, {1, 1}, {1, 2}, {0, 0});
            const std::pair<const char*, double> places[] = {
                {"LeftStarImage", -kStarShift}, {"CenterStarImage", 0}, {"RightStarImage", kStarShift}};
            // Stars fill from the left at -30, 0 and 30: two stars take the left and centre
            // places.
            for (int s = 0; s < std::min(earned, kMaxStars); ++s) {
                auto star = additiveImage(places[s].first, "galaxy_map_star_icon.png", 1, {1, 1}, {1, 1},
                                          {places[s].second, 0});
                star->setSize(star->getSize() * kStarScale);
                banner->addChild(star);
            }
            body->addChild(banner);
        } else {
            body->setAlpha(kLockedAlpha);
            body->addChild(additiveImage("LockImage", "galaxy_map_lock.png", 1, {1, 1}, {1, 1}, {0, 0}));
        }
        // Locked planets get a button too, so they can be selected to see their name and loot. The
        // battle button is what stays hidden for them.
        body->addChild(UITools::createEmptyButton("Button", 2, body->getSize(), {1, 1}, {1, 1}, {0, 0}));
        path->addChild(body);
        auto press = action(&PopupGalaxyMap::selectPlanet);
        ButtonCallback[planetPath(n)] = [press, n] { press(n, false); };
    }
    // There is one marker for the whole path, and it is moved rather than rebuilt. It is a child
    // of the path and so scrolls with the planets.
    path->addChild(createSelectElem());
    ButtonCallback[BattleButtonPath] = action(&PopupGalaxyMap::onBattleCallback);
    return path;
}

// Keeps pointers to the marker, its name plate and its battle button, since the animation fades
// them separately. The marker's centre is placed from the path's top left corner, as the planets'
// are, so planetCentre fits it directly.
host::UIElementPtr PopupGalaxyMap::createSelectElem() {
    SelectElem = UITools::createEmptyElement("SelectElem", 2, kMarkerSize, {1, 1}, {0, 0}, {0, 0});
    SelectElem->addChild(additiveImage("Layer1", "galaxy_map_select_layer_1.png", 1, {1, 1}, {1, 1}, {0, 0}));
    auto wings = UITools::createEmptyElement("Layer2", 2, kWingsSize, {1, 1}, {1, 1}, {0, 0});
    wings->addChild(additiveImage("LeftWing", "galaxy_map_select_layer_2_1.png", 1, {0, 2}, {0, 2}, {0, 0}));
    wings->addChild(additiveImage("RightWing", "galaxy_map_select_layer_2_2.png", 1, {2, 0}, {2, 0}, {0, 0}));
    SelectElem->addChild(wings);
    // The plate's left edge sits on the marker's right edge. Its text stays empty until
    // changeSelectInfo fills it.
    SelectNameElem = additiveImage("Layer3", "galaxy_map_select_layer_3.png", 3, {0, 1}, {2, 1}, {0, 0});
    auto style = smallText({200, 60});
    SelectNameElem->addChild(UITools::createText("Text", "", style, 1, {1, 1}, {1, 1}, {0, 0}));
    SelectElem->addChild(SelectNameElem);
    // The button hangs below the marker, its top edge on the marker's bottom edge. Its path is
    // registered at the end of generatePath.
    SelectButtonElem = UITools::createButtonWithAddImage("BattleButton", "popup_elem_join_corp_btn_red.png", 4,
                                                         kBattleButtonSize, {1, 0}, {1, 2}, {0, 0});
    auto caption = smallText(kBattleButtonSize - Vec2{10, 10});
    SelectButtonElem->addChild(UITools::createText("Text", UITools::getString("GALAXY_MAP_BUTTON_BATTLE", true),
                                                   caption, 1, {1, 1}, {1, 1}, {0, 0}));
    SelectElem->addChild(SelectButtonElem);
    return SelectElem;
}

// Background and slider follow the path: the background at the share of the path's run that makes both
// reach their ends together.
void PopupGalaxyMap::scrollPathCallback(std::optional<double> y) {
    auto path = mRootElement->getChildByPath(PathScrollerPath);
    auto space = mRootElement->getChildByPath(SpaceScrollerPath);
    if (!path || !space) return;
    // With a value the path jumps there first; without one it stays put and the other two are
    // brought into line with it.
    if (y) path->scroller().setScrollPosition({path->scroller().getScrollPosition().x, *y});
    // A share of the full path height, in percent. At a quarter of PathHeight p is 25, and the
    // background goes to MapHeight * 0.25 * PathToPathKoef. The slider instead uses the scroller's
    // own percentage.
    const double p = path->scroller().getScrollPosition().y / PathHeight * 100;
    space->scroller().setScrollPosition({0, MapHeight * p * PathToPathKoef * 0.01});
    UITools::setSliderPercent(mRootElement, SliderPath, path->scroller().getScrollPercent());
}

// --- the marker -----------------------------------------------------------------------------------

void PopupGalaxyMap::selectPlanet(int mission, bool immediately) {
    // The index changes at once, while the marker still shows the planet before until it has faded
    // out. Code that reads the index during the fade gets the new planet.
    SelectPlanetIndex = mission;
    if (immediately) {
        changeSelectInfo();
        return;
    }
    // A fade in still under way is stopped, or it would raise the alpha that the fade out lowers.
    // The fade out then starts from the alpha reached so far, without a jump.
    AnimInfo.isShow = false;
    updateSelectHide(0, true);
}

// Applies SelectPlanetIndex to the marker and the loot boxes. In the animated case it runs at
// alpha 0, so the move from one planet to the other is not seen.
void PopupGalaxyMap::changeSelectInfo() {
    const int n = SelectPlanetIndex;
    SelectElem->setPosition(planetCentre(n));
    auto& h = game().host;
    const std::string name = h.missions->getInfo_getReferenceMissionName(n - 1);
    // The text key is the mission's reference name in capitals with "_NAME" added, so "abc" would
    // look up "ABC_NAME".
    SelectNameElem->getChild("Text")->text().change(UITools::getString(util::toUpper(name) + "_NAME"));
    SelectButtonElem->setVisible(n <= MaxAccessMissionIndex);
    // What is left is the mission's resources minus the loot already taken, and not below 0: 500
    // with 200 taken shows 300. Type 0 is titan, type 1 energy.
    auto left = [&h, n](int rt) {
        return UITools::getNumber(std::max(0, h.missions->getMissionResourcesCount(n - 1, rt) -
                                                  h.missions->getMissionLoot(n - 1, rt)));
    };
    setText(mRootElement, "Body.MapPanel.ResourcesCon.TitanCon.Value", left(0));
    setText(mRootElement, "Body.MapPanel.ResourcesCon.EnergyCon.Value", left(1));
}

void PopupGalaxyMap::updateSelect(double dt) {
    if (!SelectElem) return;
    // The stages are called in the order in which they follow one another. One that ends starts
    // the next with a time of 0, and the next then receives this frame's dt in its own call below.
    updateSelectHide(dt);
    updateSelectShow(dt);
    updateSelectNameDelay(dt);
    updateSelectButtonDelay(dt);
}

// Lowers the alpha by speed times time: at a speed of 4 and a dt of 0.1 it goes from 1 to 0.6. On
// reaching 0 the content is changed and the fade in begins. An already invisible marker gets there
// in the starting call.
void PopupGalaxyMap::updateSelectHide(double dt, bool begin) {
    auto& a = AnimInfo;
    if (begin) a.isHide = true;
    if (!a.isHide) return;
    const double alpha = SelectElem->getAlpha() - a.hideSpeed * dt;
    if (alpha > 0) {
        SelectElem->setAlpha(alpha, true);
        return;
    }
    SelectElem->setAlpha(0, true);
    a.isHide = false;
    changeSelectInfo();
    updateSelectShow(0, true);
}

// Uses hideSpeed as well, so fading in takes as long as fading out. At 1 the stage ends and the
// wait for the name begins.
void PopupGalaxyMap::updateSelectShow(double dt, bool begin) {
    auto& a = AnimInfo;
    if (begin) a.isShow = true;
    if (!a.isShow) return;
    double alpha = SelectElem->getAlpha() + a.hideSpeed * dt;
    if (alpha >= 1) {
        alpha = 1;
        a.isShow = false;
    }
    SelectElem->setAlpha(alpha, true);
    // Name and button are set back to 0 after the marker's alpha is set, so they stay unseen for
    // the whole fade in and appear in their own stages.
    SelectNameElem->setAlpha(0, true);
    SelectButtonElem->setAlpha(0, true);
    if (!a.isShow) updateSelectNameDelay(0, true);
}

namespace {
// A delay stage: begun, it counts from 0; true in the frame its time is up, which ends it.
bool delayEnds(bool& running, double& time, double stamp, double dt, bool begin) {
    if (begin) {
        running = true;
        time = 0;
    }
    if (!running) return false;
    time += dt;
    // With a stamp of 0.5 and frames of 0.2 the time reads 0.2, 0.4 and 0.6, so the third frame
    // returns true. A stamp of 0 ends in the very call that begins the stage.
    if (time < stamp) return false;
    running = false;
    return true;
}
} // namespace

// When the wait is over the name appears at once, without a fade, and the wait for the button
// starts from there.
void PopupGalaxyMap::updateSelectNameDelay(double dt, bool begin) {
    auto& a = AnimInfo;
    if (!delayEnds(a.isNameDelay, a.nameDelayTime, a.nameDelayTimeStamp, dt, begin)) return;
    SelectNameElem->setAlpha(1, true);
    updateSelectButtonDelay(0, true);
}

// The last stage of the chain. On a locked planet the alpha is raised as well, but the button
// remains unseen because changeSelectInfo made it invisible.
void PopupGalaxyMap::updateSelectButtonDelay(double dt, bool begin) {
    auto& a = AnimInfo;
    if (delayEnds(a.isButtonDelay, a.buttonDelayTime, a.buttonDelayTimeStamp, dt, begin)) SelectButtonElem->setAlpha(1, true);
}

// --- into the battle ------------------------------------------------------------------------------

void PopupGalaxyMap::onBattleCallback() {
    // A press on the button still fading out from a planet before starts nothing for a locked one.
    if (SelectPlanetIndex > MaxAccessMissionIndex) return;
    // The tutorial panel was hung into this popup in onShown. It is taken out before the page may
    // change, so that it does not depend on the popup's elements.
    if (TutorialPanel::exists()) {
        TutorialPanel::setParent(nullptr);
        TutorialPanel::nextStep();
    }
    // Without a chosen starport the player gets the notice, and the map stays open behind it.
    if (SelectStarport <= 0) {
        game().host.pages->showPopupFromScript(PopupEmptyStarport::id, ScreenLayer::Popup, true);
        return;
    }
    DownloadManager::state().isOpenDialogWithoutShift = false;
    // The mission goes out counted from 0, so planet 7 is sent as 6. The starport's uid is passed
    // as a double because the page's number values are of that type.
    startAttack(SelectStarportUID, {.kind = InitPageType::tMission,
                                    .text1 = "",
                                    .number1 = static_cast<double>(SelectPlanetIndex - 1),
                                    .number2 = static_cast<double>(SelectStarportUID),
                                    .text2 = "",
                                    .given = true});
}

// The shared way into a battle, used for campaign missions and for revenge. If the download check
// returns true, nothing more happens here; it has been given the page and its values. Otherwise
// the layer thresholds are opened to the widest range and the same values go to the battle page.
void PopupGalaxyMap::startAttack(host::Uid starportUid, const PageParams& values) {
    if (DownloadManager::checkUnitFromStartportResources(starportUid, "BattleHUD", values)) return;
    auto& h = game().host;
    h.render->setLayerThresholds(-INT_MAX, INT_MAX);
    h.pages->gotoPageFromScriptWithParam(BattleHUD::id, ScreenLayer::Page, values.kind, values.text1, values.number1,
                                         values.number2, values.text2);
}

} // namespace starbase
