/*
 * Builds the upgrade popup's element tree from fixed sizes, then changes parts of it by path.
 * Create makes the root, head and body and lets three helpers hang the picture, parameter and
 * upgrade boxes on the body. The element names given in those helpers have to agree with the path
 * constants in the header, since the callers and the functions at the end find their elements by
 * nothing else. setBarProgress, setBarColor and fillScroll work on a tree that Create has already
 * returned, and take its root anew on each call.
 */
#include "ui/buildings/UpgradePopupCreator.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uikit/Popup.h"
#include "uikit/UITools.h"

namespace starbase {

namespace UpgradePopupCreator {

namespace {

constexpr Vec2 kHeadSize{895, 86};
constexpr double kBodyHeight = 573;
constexpr double kMargin = 20;
constexpr double kGap = 5;
// 920 of the root's 960. The two upper boxes share it: 300 for the picture, a gap of 5 and 615 for
// the parameters.
constexpr double kInnerWidth = RootSize.x - 2 * kMargin;
constexpr double kUpperHeight = 250;
constexpr double kPictureWidth = 300;
constexpr double kParamWidth = kInnerWidth - kPictureWidth - kGap;
// 573 less both margins, the upper boxes and one gap leaves 278. The lower box therefore starts at
// 275, five below the upper ones, which end at 270.
constexpr double kLowerHeight = kBodyHeight - 2 * kMargin - kUpperHeight - kGap;
constexpr Vec2 kRowSize{kParamWidth - 40, 40};
// Measured from the top of the box to the middle of each row. Rows are 40 high, so these touch
// without overlapping: 40 to 80, 80 to 120 and 120 to 160. Another row height needs other middles.
constexpr double kRowMiddles[] = {60, 100, 140};
constexpr double kBarInset = 6; // the bars inside their background, each way
constexpr Vec2 kLineSize{280, 33}; // the time and cost rows
constexpr double kLineIconX = 130;
constexpr Vec2 kListBoxSize{889, 116};
constexpr Vec2 kScrollerSize = kListBoxSize - Vec2{6, 20};
// Centred in the 116 high list box, the 96 high scroller would span 10 to 106 and run well into
// the strip at 96 to 116. Raised by 8 it spans 2 to 98.
constexpr double kScrollerRaise = 8; // above the slider strip
constexpr Vec2 kStripSize{kListBoxSize.x - 20, 20};
constexpr double kTileSpacing = 2;
constexpr double kTileIconScale = 0.3;
constexpr int kTopTileLayer = 50;
constexpr const char* kPanelPattern = "popup_txt_bkg_03_blue_%s.png";
constexpr const char* kValuePicture = "popup_elem_info_txt_bg.png";

using UITools::createLabelText;

host::UIElementPtr caption(const std::string& name, double width) {
    return createLabelText(name, "Text", "middle", {width - 20, 40}, 2, {1, 0}, {1, 0}, {0, 10});
}

// The row is placed by its middle, and its parts share that centre line: the caption takes the
// left 200, the icon is centred at 216 and the bar background ends at the right edge. The
// background keeps its picture's own size, from which the bars and the text are measured.
host::UIElementPtr createRow(const std::string& name, double middle) {
    auto row = UITools::createEmptyElement(name, 1, kRowSize, {1, 1}, {1, 0}, {0, middle});
    row->addChild(createLabelText(RowCaption, "Caption:", "small", {200, kRowSize.y}, 1, {0, 1}, {0, 1}, {0, 0}, false));
    row->addChild(UITools::createImage(RowIcon, "popup_star.png", 1, {1, 1}, {0, 1}, {216, 0}));
    auto background = UITools::createImage("BarBgImage", "popup_elem_info_bar_bg.png", 1, {2, 1}, {2, 1}, {0, 0});
    const Vec2 backgroundSize = background->getSize();
    const Vec2 barSize = backgroundSize - Vec2{kBarInset, kBarInset};
    // The layers inside the background matter: shadow 1, bar 2, split mark 3, text 4. With the
    // shadow below the bar, just the part that reaches past the bar's end is seen, which is the
    // gain of the next level.
    auto shadow = UITools::createBar("ShadowBar", "popup_elem_info_bar.png", "", "", BarDirection::LEFT, 0, 1, barSize,
                                     {1, 1}, {1, 1}, {0, 0});
    shadow->setAlpha(0.5);
    shadow->bar().setProgress(50);
    background->addChild(shadow);
    auto bar = UITools::createBar("Bar", "popup_elem_info_bar.png", "", "", BarDirection::LEFT, 0, 2, barSize, {1, 1},
                                  {1, 1}, {0, 0});
    bar->bar().setProgress(25);
    background->addChild(bar);
    background->addChild(UITools::createImage("SplitImage", "popup_elem_info_bar_split.png", 3, {1, 1}, {0, 1}, {0, 0}));
    background->addChild(createLabelText("Text", "0/0", "small", backgroundSize, 4, {1, 1}, {1, 1}, {0, 0}));
    row->addChild(background);
    return row;
}

// The time or the cost row: its caption, its icons in one place and its value field.
host::UIElementPtr createLine(const std::string& name, double bottom, const std::vector<std::pair<const char*, const char*>>& icons,
                              bool iconsHidden) {
    // Fixed to the lower left corner of the box, so the distance from the bottom goes in as a
    // negative offset.
    auto line = UITools::createEmptyElement(name, 1, kLineSize, {0, 2}, {0, 2}, {kMargin, -bottom});
    line->addChild(createLabelText("Text", "Caption:", "small", {kLineIconX - 10, kLineSize.y}, 1, {0, 1}, {0, 1}, {0, 0}, false));
    for (const auto& [iconName, picture] : icons) {
        auto icon = UITools::createImage(iconName, picture, 1, {1, 1}, {0, 1}, {kLineIconX, 0});
        // All icons of a line lie on the same spot, so at most one should be visible. The cost row
        // starts with all of them hidden and the caller shows the one that fits the price.
        icon->setVisible(!iconsHidden);
        line->addChild(icon);
    }
    auto value = UITools::createImage("ValueBgImage", kValuePicture, 1, {2, 1}, {2, 1}, {0, 0});
    value->addChild(createLabelText("Text", "0", "small", value->getSize(), 1, {1, 1}, {1, 1}, {0, 0}));
    line->addChild(value);
    return line;
}

void addPictureBox(const host::UIElementPtr& body) {
    const Vec2 size{kPictureWidth, kUpperHeight};
    auto box = UITools::createScaledBg("ImageScaledBg", kPanelPattern, 1, size, {0, 0}, {0, 0}, {kMargin, kMargin});
    auto frame = UITools::createImage("BgImage", "popup_elem_icon_bkg_600.png", 1, {0, 0}, {0, 0}, {0, 0});
    frame->setSize(size);
    box->addChild(frame);
    box->addChild(UITools::createImage("Image", "popup_elem_assistant.png", 2, {1, 1}, {1, 1}, {0, 0}));
    box->addChild(caption("CaptionText", size.x));
    body->addChild(box);
}

void addParamBox(const host::UIElementPtr& body) {
    // Held by its right edge, the box begins at 960 - 20 - 615 = 325, just past the picture box
    // and the gap.
    auto box = UITools::createScaledBg("ParamScaledBg", kPanelPattern, 1, {kParamWidth, kUpperHeight}, {2, 0}, {2, 0},
                                       {-kMargin, kMargin});
    box->addChild(caption("CaptionText", kParamWidth));
    // Counting from 1 gives Container1 to Container3, the names behind Row1 to Row3.
    for (std::size_t i = 0; i < 3; ++i) box->addChild(createRow("Container" + std::to_string(i + 1), kRowMiddles[i]));
    // The time row stands one line and 5 above the cost row, 53 from the bottom. It thus covers
    // 164 to 197 of the 250 high box and stays clear of the third bar row, which ends at 160.
    box->addChild(createLine("ContainerTime", 15 + kLineSize.y + 5, {{"IconImage", "icon_time.png"}}, false));
    box->addChild(createLine("ContainerCost", 15,
                             {{"IconTitan", "icon_titan.png"}, {"IconEnergy", "icon_energy.png"}, {"IconCrystal", "icon_crystal.png"}},
                             true));
    body->addChild(box);
}

void addUpgradeBox(const host::UIElementPtr& body) {
    auto box = UITools::createScaledBg("UpgradeScaledBg", kPanelPattern, 1, {kInnerWidth, kLowerHeight}, {1, 2}, {1, 2},
                                       {0, -kMargin});
    box->addChild(caption("CaptionText", kInnerWidth));
    auto list = UITools::createScaledBg("ScrollCon", "popup_txt_bkg_02_blue_%s.png", 1, kListBoxSize, {1, 1}, {1, 1},
                                        {0, -12});
    list->addChild(UITools::createScroll("Scroller", ScrollType::HORZ, 10, 1, kScrollerSize, {1, 1}, {1, 1},
                                         {0, -kScrollerRaise}));
    auto strip = UITools::createEmptyElement("SliderContainer", 2, kStripSize, {1, 2}, {1, 2}, {0, 0});
    auto track = UITools::createImage("SliderBg", "popup_slider_fon_horn.png", 1, {0, 0}, {0, 0}, {0, 0});
    track->setSize(kStripSize);
    track->setAlpha(0.2);
    strip->addChild(track);
    // shows where the list stands; the list itself takes the drags
    auto slider = UITools::createSlider("Slider", SliderType::HORZ, "popup_slider_bit_horz.png", "", "", "", 2, kStripSize,
                                        {1, 1}, {1, 1}, {0, 0});
    slider->setAlpha(0.5);
    strip->addChild(slider);
    list->addChild(strip);
    box->addChild(list);
    auto button = Popup::createCaptionButton("UpgradeButton", "popup_elem_btn_471_green.png", "UPGRADE", {1, 2}, {1, 2},
                                             {0, -10}, "ButtonText");
    // With its own picture for the disabled state, the button turns grey when a caller disables
    // it, without a change of picture by hand.
    button->button().setStatePicture(ButtonState::DISABLED, "popup_elem_btn_471_gray.png", {0, 0}, {1, 1},
                                     UITools::Color::WhiteRGB);
    box->addChild(button);
    body->addChild(box);
}

host::UIElementPtr createTile(int n, const UnlockTile& record) {
    // Each tile lies one layer below the one before it: the first on 49, the second on 48. The
    // position is left at zero because the scroller arranges the tiles when it is flushed.
    auto tile = UITools::createScaledBg("Item_" + std::to_string(n), kPanelPattern, kTopTileLayer - n, TileSize, {0, 0},
                                        {0, 0}, {0, 0});
    auto icon = UITools::createImage("IconImage", record.icon, 1, {1, 1}, {1, 1}, {0, 0});
    // The icon keeps its proportions at three tenths of its picture's size, so a larger picture
    // gives a larger icon in the same tile.
    icon->setSize(icon->getSize() * kTileIconScale);
    tile->addChild(icon);
    auto count = UITools::createImage("CountBgImage", "popup_elem_info_cnt_bg.png", 2, {0, 0}, {0, 0}, {4, 5});
    count->addChild(createLabelText("CountText", "x" + std::to_string(record.cnt), "small", count->getSize(), 1, {1, 1}, {1, 1},
                         {0, 0}));
    tile->addChild(count);
    return tile;
}

} // namespace

host::UIElementPtr Create(const std::string& rootName) {
    auto root = UITools::createPopupRoot(rootName, 1, RootSize);
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, kHeadSize, {0, 0}, {0, 0}, {0, 0});
    head->addChild(createLabelText("HeadText", "Head Text", "big", kHeadSize - Vec2{40, 10}, 1, {1, 1}, {1, 1}, {0, 0}, true,
                        UITools::getColor(19, 38, 81)));
    root->addChild(head);
    root->addChild(Popup::createCloseButton(Popup::WideCloseButtonSize));
    // The body is held at the bottom and 573 high, which leaves 67 above it for a head of 86. The
    // two overlap by 19.
    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, {RootSize.x, kBodyHeight}, {1, 2}, {1, 2},
                                        {0, 0});
    addPictureBox(body);
    addParamBox(body);
    addUpgradeBox(body);
    root->addChild(body);
    return root;
}

void setBarProgress(const host::UIElementPtr& root, const std::string& rowPath, double shadowPercent,
                    double barPercent) {
    const std::string background = rowPath + ".BarBgImage.";
    // Both bars are set before the split mark is placed, because its position is read from the
    // bar's resulting width.
    UITools::setBarProgress(root, background + "ShadowBar", shadowPercent);
    UITools::setBarProgress(root, background + "Bar", barPercent);
    auto split = root ? root->getChildByPath(background + "SplitImage") : nullptr;
    auto bar = root ? root->getChildByPath(background + "Bar") : nullptr;
    if (!split || !bar) return;
    // With 50 and 25 the mark shows; with 100 and 100, or with an empty bar, it is hidden, as
    // there is no boundary to mark.
    const bool shown = shadowPercent != barPercent && barPercent > 0;
    split->setVisible(shown);
    // The x is the bar's left edge plus its filled width. A bar that starts at 3 and is filled for
    // 60 puts the mark at 63. The y of 0 keeps it on the middle line.
    if (shown) split->setPosition({bar->getPositionByAnchor(0, 0).x + bar->bar().getRealSize().x, 0});
}

// One colour serves both bars, since the half alpha given to the shadow in createRow already sets
// it apart. A bar that is not found is skipped.
void setBarColor(const host::UIElementPtr& root, const std::string& rowPath, host::Color colour) {
    for (const char* name : {".BarBgImage.Bar", ".BarBgImage.ShadowBar"})
        if (auto bar = root ? root->getChildByPath(rowPath + name) : nullptr) bar->bar().setColor(colour);
}

// Meant for a freshly built list: tile names start again at Item_1 on each call, and a slider
// strip once hidden is not shown again here.
void fillScroll(const host::UIElementPtr& root, const std::string& listBoxPath, const std::vector<UnlockTile>& tiles) {
    auto list = root ? root->getChildByPath(listBoxPath) : nullptr;
    auto scroller = list ? list->getChild("Scroller") : nullptr;
    if (!scroller) return;
    const std::string scrollerPath = listBoxPath + ".Scroller";
    int n = 0;
    for (const auto& record : tiles) UITools::addScrollElem(root, scrollerPath, createTile(++n, record));
    // The content's width is read only after this flush, which lays the added tiles out.
    UITools::flushScroll(root, scrollerPath, true, kTileSpacing);
    auto content = scroller->getChild("_container");
    const Vec2 contentSize = content ? content->getSize() : Vec2{};
    // Nine tiles of 96 with gaps of 2 need about 880 and fit into 883, so they are centred; ten
    // need more and scroll. An exact fit counts as scrolling.
    if (scroller->getSize().x <= contentSize.x) return;
    // a short row stands centred in the list box and needs no slider
    scroller->setSize(contentSize);
    // Shrunk to its content and held by its centre, the scroller centres the row. The zero offset
    // also takes back the raise, which only made room for the strip.
    scroller->setPosition({0, 0});
    if (auto strip = list->getChild("SliderContainer")) strip->setVisible(false);
}

} // namespace UpgradePopupCreator

} // namespace starbase
