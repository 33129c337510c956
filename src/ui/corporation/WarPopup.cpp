/*
 * Draws the logo row and the common frame, and lays out the war announcement on top of them. The
 * announcement's build runs in a fixed order: it takes the atlases, makes the frame, then fills
 * the content box that buildWarFrame returns. Picture names and tints come from
 * PopupCorporationLogo, while InfoArray decides how many logos there are and in which order.
 * holdsAtlases_ ties the loading to the release in onDestroy.
 */
#include "ui/corporation/WarPopup.h"

#include "core/Game.h"
#include "host/Materials.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Logo = PopupCorporationLogo;

// One layer of a logo, forced to 180 by 180 whatever its picture measures, so that the layers
// cover each other. When getColor has no colour for the index, the picture keeps its own.
host::UIElementPtr layerImage(const std::string& name, const std::string& picture, int order, int colorIndex) {
    auto image = UITools::createImage(name, picture, order, {1, 1}, {1, 1}, {0, 0});
    image->setSize(WarPopup::LogoSize);
    if (const auto tint = Logo::getColor(colorIndex)) image->image().setColor(*tint);
    return image;
}

} // namespace

// The row is the logos plus the gaps between them; half of it to the left, plus half a logo, gives
// the first centre. Four logos take 4 * 180 + 3 * 56 = 888, so the centres are -354, -118, 118 and
// 354. The count becomes a double before 1 is taken off, which keeps an n of 0 from wrapping
// round.
double WarPopup::logoCentre(std::size_t n, std::size_t i) {
    const double count = static_cast<double>(n);
    return -(LogoSize.x * count + LogoGap * (count - 1)) / 2 + LogoSize.x / 2 + LogoStep * static_cast<double>(i);
}

host::UIElementPtr WarPopup::createClansLogo() const {
    const std::size_t n = InfoArray.size();
    // An empty list still gets a box one logo wide, with nothing in it; four corporations get 944.
    const double width = n ? LogoStep * static_cast<double>(n) : LogoSize.x;
    auto container = UITools::createEmptyElement("LogosContainer", 2, {width, LogoSize.y + 60}, {1, 0}, {1, 0},
                                                 {0, logosTop_});
    for (std::size_t i = 0; i < n; ++i) {
        const Clan& clan = InfoArray[i];
        auto logo = UITools::createEmptyElement("Logo_" + std::to_string(i + 1), 1, LogoSize, {1, 0}, {1, 0},
                                                {logoCentre(n, i), 0});
        // The orders stack the logo: three patterns, the frame over them at 4, the winner's label
        // at 5, the name and the versus icon at 6.
        logo->addChild(layerImage("Layer1Image", Logo::pictureName(Logo::tBKG, clan.bkgIndex), 1, clan.bkgColorIndex));
        logo->addChild(layerImage("Layer2Image", Logo::pictureName(Logo::tFG, clan.fgIndex), 2, clan.fgColorIndex));
        logo->addChild(layerImage("Layer3Image", Logo::pictureName(Logo::tSHAPE, clan.shapeIndex), 3, clan.shapeColorIndex));
        auto frame = UITools::createImage("FrameImage", Logo::FramePicture, 4, {1, 1}, {1, 1}, {0, 0});
        frame->setSize(LogoSize);
        logo->addChild(frame);
        if (marksWinner_ && clan.isWinner)
            logo->addChild(UITools::createImage("WinLabelImage", "event_join_accepted.png", 5, {1, 1}, {1, 1}, {0, 0}));
        UITools::TextStyle style{.constrainSize = Vec2{200, 60}, .label = "middle"};
        // the top edge 5 pixels above the logo's bottom edge
        logo->addChild(UITools::createText("Text", clan.name, style, 6, {1, 0}, {1, 2}, {0, -5}));
        if (i > 0) logo->addChild(UITools::createImage("VsIcon", "icon_vs.png", 6, {1, 1}, {1, 1}, {-VsOffset, 0}));
        container->addChild(logo);
    }
    return container;
}

void WarPopup::holdAtlases() {
    // A repeated call loads nothing, so each atlas is loaded once for the single unload in
    // onDestroy.
    if (holdsAtlases_) return;
    for (const char* atlas : Atlases) game().host.material->loadAtlas(atlas, UITools::UiAtlasFolder);
    holdsAtlases_ = true;
}

host::UIElementPtr WarPopup::buildWarFrame(const char* rootName, Vec2 size, const std::string& header) {
    auto body = buildFrame(rootName, size, header);
    auto fon = UITools::createScaledBg("BodyFon", "popup_txt_bkg_03_blue_%s.png", 1, {size.x - 40, size.y - HeadHeight - 20},
                                       {1, 1}, {1, 1}, {0, 0});
    body->addChild(fon);
    return fon;
}

void WarPopup::onDestroy() {
    Popup::onDestroy();
    if (!holdsAtlases_) return;
    for (const char* atlas : Atlases) game().host.material->unloadAtlas(atlas, UITools::UiAtlasFolder);
    holdsAtlases_ = false;
}

bool WarPopup::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // A press on the close button is answered here with true and does not reach Popup's handler;
    // other events do.
    if (prop == UIProp::BUTTON && path == "CloseButton") return true;
    return Popup::onCustomPropEvent(path, prop, code, value);
}

// --- the war announcement --------------------------------------------------------------------------------

std::string WarStartedPopup::ownName() const {
    for (const auto& clan : InfoArray)
        if (clan.isMy) return clan.name;
    return "Error";
}

void WarStartedPopup::build(Vec2) {
    holdAtlases();
    // Asked here and not in the constructor, where the virtual call would not reach the derived
    // class.
    const Texts t = texts();
    auto fon = buildWarFrame(RootName, Size, t.header);
    const Vec2 fonSize = fon->getSize();

    UITools::TextStyle caption{.constrainSize = Vec2{fonSize.x - 40, 50}, .label = "middle"};
    fon->addChild(UITools::createText("CaptionText", t.caption, caption, 2, {1, 0}, {1, 0}, {0, 15}));
    fon->addChild(createClansLogo());
    UITools::TextStyle description{.constrainSize = Vec2{fonSize.x - 40, 90}, .label = "small"};
    fon->addChild(UITools::createText("DescriptionText", t.description, description, 2, {1, 0}, {1, 0}, {0, 320}));

    auto timeBox = UITools::createScaledBg("TimeBg", "popup_txt_bkg_02_blue_%s.png", 2, {260, 56}, {1, 2}, {1, 2},
                                           {100, -110});
    timeBox->addChild(UITools::createImage("TimeIcon", "icon_time.png", 1, {0, 1}, {0, 1}, {10, 0}));
    UITools::TextStyle time{.constrainSize = Vec2{200, 46}, .label = "middle"};
    timeBox->addChild(UITools::createText("TimeText", t.time, time, 1, {1, 1}, {1, 1}, {20, 0}));
    UITools::TextStyle timeCaption{.constrainSize = Vec2{240, 46}, .label = "small"};
    // captioned on its left
    timeBox->addChild(UITools::createText("CaptionText", t.timeCaption, timeCaption, 1, {2, 1}, {0, 1}, {-10, 0}));
    fon->addChild(timeBox);

    fon->addChild(createTextButton("GloryButton", "popup_elem_btn_471_green.png", t.glory, {1, 2}, {1, 2}, {0, -15}));
    ButtonCallback[GloryPath] = [] {}; // the glory button does nothing yet
}

} // namespace starbase
