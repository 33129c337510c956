/*
 * Builds the element tree of the information popups and offers helpers that change parts of it
 * later by path. Create puts a head and a body on the root, and the body takes the description
 * band, the picture area and the parameter area, whose sizes derive from the constants below.
 * Builders leave placeholder texts and shares that the caller replaces, so the element names are
 * the contract between the two. Lists of stats and tabs for troops are built here too, from the
 * UIBuffer tables and from the records passed in. In anchor and align pairs 0 is left or top, 1
 * the centre and 2 right or bottom.
 */
#include "ui/buildings/InformationPopupCreator.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "uikit/AssistPanel.h"
#include "uikit/Popup.h"
#include "uikit/UITools.h"

namespace starbase {

namespace InformationPopupCreator {

namespace {

constexpr double kBodyHeight = 573;
constexpr double kMargin = 20;    // the body's, on every side
constexpr double kBandHeight = 230; // the description band
constexpr double kGap = 5;
constexpr double kInnerWidth = RootSize.x - 2 * kMargin;
// The gap is taken off here and again in kParamWidth, so picture area, gap and parameter area
// together fill kInnerWidth exactly.
constexpr double kPictureWidth = 0.33 * kInnerWidth - kGap;
constexpr double kParamWidth = kInnerWidth - kPictureWidth - kGap;
// What the body has left under the band: 573 - 40 - 230 - 5 = 298.
constexpr double kLowerHeight = kBodyHeight - 2 * kMargin - kBandHeight - kGap;
// As high as the description band, because the two stand side by side in the defence layout.
constexpr Vec2 kDefenceFrame{230, 230};
constexpr Vec2 kHeadSize{895, 86};
constexpr Vec2 kBoxSize{151, 33};
// Vertical centres of the rows, measured from the top of the parameter area.
constexpr double kRowMiddles[] = {80, 125, 170};
constexpr double kSmallBarInset = 121;
// Taken once from the width and once from the height; as the bars are centred, 3 remain on each
// side.
constexpr double kBarInset = 6;       // the bars inside their background, each way
// Just under the area's caption, which starts at 10 and is 40 high.
constexpr double kStatsTop = 50;
constexpr double kStatsRowHeight = 30;
constexpr int kTabStep = 200;
constexpr int kStarStep = 29;
constexpr double kUnitScale = 0.6;
constexpr double kLockedAlpha = 0.6;
constexpr const char* kPanelPattern = "popup_txt_bkg_03_blue_%s.png";
constexpr const char* kBoxPicture = "popup_elem_info_storage_bg.png";

using UITools::createLabelText;

// The size is set after creation so that it replaces the one the image was created with.
host::UIElementPtr imageOfSize(const std::string& name, const std::string& picture, int layer, Vec2 size,
                               Vec2 anchor, Vec2 align, Vec2 position) {
    auto image = UITools::createImage(name, picture, layer, anchor, align, position);
    image->setSize(size);
    return image;
}

void addHead(const host::UIElementPtr& root) {
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, kHeadSize, {0, 0}, {0, 0}, {0, 0});
    head->addChild(createLabelText("HeadText", "#head_text", "big", kHeadSize - Vec2{40, 10}, 1, {1, 1}, {1, 1}, {0, 0}, true,
                        UITools::getColor(19, 38, 81)));
    root->addChild(head);
}

void addDescription(const host::UIElementPtr& body, const std::string& rootName, bool defenceLayout) {
    // In the defence layout the band gives up the frame's 230 and the gap of 5. It hangs from the
    // right margin, so the space comes free on the left, where Create puts the frame.
    const double width = defenceLayout ? kInnerWidth - kDefenceFrame.x - kGap : kInnerWidth;
    auto band = UITools::createScaledBg("AssistScaledBg", kPanelPattern, 1, {width, kBandHeight}, {2, 0}, {2, 0},
                                        {-kMargin, kMargin});
    // shown still: the information popups never advance their figure
    auto figure = AssistPanel::createPanel(rootName, {0, 0}, {0, 0}, {10, 10});
    band->addChild(figure);
    // The figure is made first because its width decides where the text begins: 10 before it and
    // 10 after it. A figure 200 wide puts the text at 220, and the text's width leaves 10 free at
    // the band's right end.
    const double textLeft = 20 + figure->getSize().x;
    band->addChild(createLabelText("AssistText", "#assist_text", "small", {width - textLeft - 10, kBandHeight - 20}, 2, {0, 0},
                        {0, 0}, {textLeft, 10}, false));
    body->addChild(band);
}

void addPictureArea(const host::UIElementPtr& body, bool defenceLayout) {
    const Vec2 size{kPictureWidth, kLowerHeight};
    auto area = UITools::createScaledBg("ImageScaledBg", kPanelPattern, 1, size, {0, 2}, {0, 2}, {kMargin, -kMargin});
    if (!defenceLayout) area->addChild(imageOfSize("FonImage", "popup_elem_icon_bkg_600.png", 1, size, {0, 0}, {0, 0}, {0, 0}));
    area->addChild(createLabelText("Text", "#text", "middle", {size.x - 20, 40}, 2, {1, 0}, {1, 0}, {0, 10}));
    // The defence layout shows its picture in the frame beside the band, so this area holds the
    // stats list instead and needs no picture background.
    if (defenceLayout)
        area->addChild(createDefenceStats({size.x - 10, size.y}));
    else
        area->addChild(UITools::createImage("Image", "popup_elem_assistant.png", 2, {1, 1}, {1, 1}, {0, 0}));
    body->addChild(area);
}

// Shadow, bar and split mark of a row's bar background; each may be missing.
void showProgress(const host::UIElementPtr& background, double shadowPercent, double barPercent) {
    auto shadow = background->getChild("ShadowBar");
    auto bar = background->getChild("Bar");
    auto split = background->getChild("SplitImage");
    if (shadow) shadow->bar().setProgress(shadowPercent);
    if (bar) bar->bar().setProgress(barPercent);
    if (!split) return;
    // The mark separates the current share from the gain. It is left out when the shares are
    // equal, as there is no gain, and when the bar is empty, as there is no filled part to end.
    // Shares of 50 and 25 show it, 25 and 25 or 50 and 0 do not.
    const bool shown = bar && shadowPercent != barPercent && barPercent > 0;
    split->setVisible(shown);
    // at the end of the filled part, vertically centred
    if (shown) split->setPosition({bar->getPositionByAnchor(0, 0).x + bar->bar().getRealSize().x, 0});
}

// The background is placed from the row's right edge and its size is taken from its picture, so
// bars and value text fit the small and the wide picture alike. A single-bar row has no shadow and
// no split mark, and showProgress passes over both.
host::UIElementPtr createRow(const std::string& name, double middle, bool smallBar, bool singleBar = false) {
    const Vec2 size{kParamWidth - 40, 50};
    auto row = UITools::createEmptyElement(name, 1, size, {1, 1}, {1, 0}, {0, middle});
    row->addChild(createLabelText("Text", "#caption", "small", {200, size.y}, 1, {0, 1}, {0, 1}, {0, 0}, false));
    row->addChild(UITools::createImage("IconImage", "popup_star.png", 1, {1, 1}, {0, 1}, {216, 0}));
    const std::string pictures = smallBar ? "popup_elem_info_small" : "popup_elem_info";
    auto background = UITools::createImage("BarBgImage", pictures + "_bar_bg.png", 1, {2, 1}, {2, 1},
                                           {smallBar ? -kSmallBarInset : 0, 0});
    const Vec2 backgroundSize = background->getSize();
    const Vec2 barSize = backgroundSize - Vec2{kBarInset, kBarInset};
    if (!singleBar) {
        // The shadow lies on layer 0 and the bar on layer 2, so the part of the shadow that sticks
        // out past the bar is what shows as the gain.
        auto shadow = UITools::createBar("ShadowBar", pictures + "_bar.png", "", "", BarDirection::LEFT, 0, 1, barSize,
                                         {1, 1}, {1, 1}, {0, 0});
        shadow->setAlpha(0.5);
        background->addChild(shadow);
    }
    background->addChild(UITools::createBar("Bar", pictures + "_bar.png", "", "", BarDirection::LEFT, 0, 2, barSize,
                                            {1, 1}, {1, 1}, {0, 0}));
    if (!singleBar)
        background->addChild(UITools::createImage("SplitImage", "popup_elem_info_bar_split.png", 3, {1, 1}, {0, 1}, {0, 0}));
    background->addChild(createLabelText("Text", "#0/0", "small", backgroundSize, 4, {1, 1}, {1, 1}, {0, 0}));
    // Placeholder shares until setBarProgress is called for the row.
    showProgress(background, 50, 25);
    row->addChild(background);
    return row;
}

using Icons = std::vector<std::pair<const char*, const char*>>; // name, picture

// A box of the upgrade section: its background, and the container of its icons, centred on its left
// edge, and its text; the icons of the cost box wait hidden for the caller to show the price's one.
host::UIElementPtr createBox(const std::string& name, double left, const Icons& icons, bool iconsHidden) {
    auto box = imageOfSize(name, kBoxPicture, 1, kBoxSize, {0, 1}, {0, 2}, {left, -47});
    auto align = UITools::createEmptyElement("AlignContainer", 1, kBoxSize, {1, 1}, {1, 1}, {0, 0});
    for (const auto& [iconName, picture] : icons) {
        auto icon = UITools::createImage(iconName, picture, 1, {1, 1}, {0, 1}, {0, 0});
        icon->setVisible(!iconsHidden);
        align->addChild(icon);
    }
    align->addChild(createLabelText("Text", "#0", "small", kBoxSize, 2, {1, 1}, {1, 1}, {5, 0}));
    box->addChild(align);
    return box;
}

void addParamArea(const host::UIElementPtr& body, bool smallBars, bool warning, bool defenceLayout) {
    auto area = UITools::createScaledBg("ParamScaledBg", kPanelPattern, 1, {kParamWidth, kLowerHeight}, {2, 2},
                                        {2, 2}, {-kMargin, -kMargin});
    area->addChild(createLabelText("CaptionText", UITools::getString("PARAMETERS_CAPTION"), "middle", {kParamWidth - 20, 40}, 1,
                        {1, 0}, {1, 0}, {0, 10}));
    const int rows = defenceLayout ? 2 : 3;
    for (int i = 0; i < rows; ++i)
        area->addChild(createRow("Container" + std::to_string(i + 1), kRowMiddles[i], smallBars && i > 0));
    area->addChild(createLabelText("UpgradeText", "#upgrade_text", "middle", {kParamWidth - 20, 40}, 1, {1, 1}, {1, 2}, {0, -80}));
    // The two branches exclude each other: with the warning there are no boxes and no upgrade
    // button in the tree. A caller therefore has to settle the warning before calling Create.
    if (warning) {
        auto container = UITools::createEmptyElement("WarningContainer", 1, {kParamWidth, 74}, {1, 2}, {1, 2}, {0, 0});
        container->addChild(createLabelText("WarningText", "#warning", "middle", {kParamWidth - 20, 74}, 1, {1, 1}, {1, 1}, {0, 0},
                                 true, UITools::getColor(255, 0, 0)));
        area->addChild(container);
    } else {
        area->addChild(createBox("TimeBg", 20, {{"IconImage", "icon_time.png"}}, false));
        // Starts 15 after the time box: 20 + 151 + 15 = 186. Both icons wait hidden, so the caller
        // has to show the one that fits the price.
        area->addChild(createBox("ResourceBg", 20 + kBoxSize.x + 15,
                                 {{"IconTitan", "icon_titan.png"}, {"IconEnergy", "icon_energy.png"}}, true));
        area->addChild(Popup::createCaptionButton("UpgradeButton", "popup_elem_btn_471_green.png", "UPGRADE", {2, 2},
                                                  {2, 2}, {-10, -10}, "ButtonText"));
    }
    body->addChild(area);
}

void setValue(const host::UIElementPtr& list, const char* tag, const std::string& value) {
    auto row = list->getChild(tag);
    if (auto t = row ? row->getChild("Value") : nullptr) t->text().change(value);
}

// A kind missing from the table gives an empty text, and find, unlike the map's index operator,
// adds no entry for it.
std::string wordOf(const std::map<int, std::string>& words, int kind) {
    auto it = words.find(kind);
    return it == words.end() ? "" : it->second;
}

// The list of the entries at those places of BufferTroopsStatsName, stacked from the top.
host::UIElementPtr createStats(Vec2 size, const std::vector<std::size_t>& places) {
    auto list = UITools::createEmptyElement("StatsContainer", 1, size, {1, 0}, {1, 0}, {0, kStatsTop});
    const auto& entries = UIBuffer::load().BufferTroopsStatsName;
    double top = 0;
    for (std::size_t place : places) {
        // A place past the end is skipped before top moves on, so no empty row is left. With 4
        // entries, the places 1, 3 and 4 give two rows, at 0 and 30.
        if (place >= entries.size()) continue;
        auto row = createTroopsStat(size.x - 20, entries[place]);
        row->setPosition({0, top});
        list->addChild(row);
        top += kStatsRowHeight;
    }
    return list;
}

} // namespace

// The three flags fix which elements exist, and changing a layout later means building a new tree.
// The defence frame is added to the body here, while the three areas add themselves.
host::UIElementPtr Create(const std::string& rootName, bool smallBars, bool warning, bool defenceLayout) {
    auto root = UITools::createPopupRoot(rootName, 1, RootSize);
    addHead(root);
    root->addChild(Popup::createCloseButton(Popup::WideCloseButtonSize));
    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, {RootSize.x, kBodyHeight}, {1, 2}, {1, 2},
                                        {0, 0});
    if (defenceLayout) {
        auto frame = imageOfSize("DefImageScaledBg", "popup_elem_icon_bkg_460.png", 1, kDefenceFrame, {0, 0}, {0, 0},
                                 {kMargin, kMargin});
        frame->addChild(UITools::createImage("DefImage", "popup_elem_assistant.png", 1, {1, 1}, {1, 1}, {0, 0}));
        body->addChild(frame);
    }
    addDescription(body, rootName, defenceLayout);
    addPictureArea(body, defenceLayout);
    addParamArea(body, smallBars, warning, defenceLayout);
    root->addChild(body);
    return root;
}

// A null element or an unknown row path changes nothing. The split mark is placed anew on each
// call that finds the row, so it follows the bar.
void setBarProgress(const host::UIElementPtr& element, const std::string& rowPath, double shadowPercent,
                    double barPercent) {
    if (auto background = element ? element->getChildByPath(rowPath + ".BarBgImage") : nullptr)
        showProgress(background, shadowPercent, barPercent);
}

host::UIElementPtr createSingleBarRow(const std::string& name, double middle) {
    return createRow(name, middle, false, true);
}

void setBarColor(const host::UIElementPtr& element, const std::string& rowPath, host::Color colour) {
    auto background = element ? element->getChildByPath(rowPath + ".BarBgImage") : nullptr;
    if (!background) return;
    // Bar and shadow take the same colour; a single-bar row has no shadow, and that name is
    // skipped.
    for (const char* name : {"Bar", "ShadowBar"})
        if (auto bar = background->getChild(name)) bar->bar().setColor(colour);
}

// Writes the container's "Text" child and leaves its icons as they are, so showing the right icon
// stays with the caller.
void updateAligmentContainer(const host::UIElementPtr& element, const std::string& containerPath,
                             const std::string& value) {
    auto container = element ? element->getChildByPath(containerPath) : nullptr;
    if (auto t = container ? container->getChild("Text") : nullptr) t->text().change(value);
}

// Places count from 0, so these are the second, fourth and fifth entries of BufferTroopsStatsName.
host::UIElementPtr createDefenceStats(Vec2 size) { return createStats(size, {1, 3, 4}); }

host::UIElementPtr createTroopsStats(Vec2 size) {
    std::vector<std::size_t> all(UIBuffer::load().BufferTroopsStatsName.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return createStats(size, all);
}

// The row is named after the entry's tag, which is how setValue finds it later. Caption and value
// each take half the width, and the value reads "#0" until it is set.
host::UIElementPtr createDefenceStat(double width, const UIBuffer::TroopsStatsRow& entry) {
    auto row = UITools::createEmptyElement(entry.tag, 1, {width, kStatsRowHeight}, {1, 0}, {1, 0}, {0, 0});
    const Vec2 half{width / 2, kStatsRowHeight};
    row->addChild(createLabelText("Caption", entry.text, "small", half, 1, {0, 1}, {0, 1}, {0, 0}, false));
    row->addChild(createLabelText("Value", "#0", "small", half, 1, {2, 1}, {2, 1}, {0, 0}, false));
    return row;
}

host::UIElementPtr createTroopsStat(double width, const UIBuffer::TroopsStatsRow& entry) {
    return createDefenceStat(width, entry);
}

// Rows are looked up by tag, so a list without one of these tags simply keeps its other rows. The
// list must have been filled by createStats or use the same names.
void updateDefenceStats(const host::UIElementPtr& list, double range, int damageType, int targetType) {
    if (!list) return;
    const auto& words = UIBuffer::load().BufferTroopsStatsDesc;
    setValue(list, "range", numberToString(range));
    // a type without a word of its own shows nothing rather than a word past the table
    setValue(list, "dmgType", damageType == 0 || damageType == 1 ? wordOf(words.DmgType, damageType + 1) : "");
    std::string area;
    // Target type 0 gives the first word, 1 the second and 2 both with "/" between them; another
    // value leaves the text empty. The slash is added only after a first word that is not empty,
    // so a missing word leaves no leading slash.
    if (targetType == 0 || targetType == 2) area += wordOf(words.DmgArea, 1);
    if (targetType == 1 || targetType == 2) {
        if (!area.empty()) area += "/";
        area += wordOf(words.DmgArea, 2);
    }
    setValue(list, "dmgArea", area);
}

host::UIElementPtr createTroopsTabButtons(Vec2 size, const std::vector<TroopTabRecord>& records) {
    auto container = UITools::createEmptyElement("TabContainer", 1, size, {1, 0}, {1, 0}, {0, 5});
    const int n = static_cast<int>(records.size());
    // Centres the group on the container: 4 tabs give -300, so they stand at -300, -100, 100 and
    // 300. Without records the container stays empty.
    const int first = n > 0 ? -((kTabStep * (n - 1)) / 2) : 0; // whole: the group's half, floored
    for (int i = 1; i <= n; ++i) {
        auto tab = createTroopsTabButton(i, records[static_cast<std::size_t>(i - 1)]);
        tab->setPosition({static_cast<double>(first + (i - 1) * kTabStep), 0});
        container->addChild(tab);
    }
    return container;
}

// The position counts from 1 and goes into the name, "Tab_1" for the first. The tab is created at
// offset 0, and createTroopsTabButtons moves it to its place in the group.
host::UIElementPtr createTroopsTabButton(int position, const TroopTabRecord& record) {
    auto tab = UITools::createEmptyElement("Tab_" + std::to_string(position), 1, {185, 195}, {1, 1}, {1, 1}, {0, 0});
    // Reaching the needed level exactly is enough to unlock.
    const bool unlocked = record.buildingCurLevel >= record.buildingNeedLevel;
    const Vec2 buttonSize{195, 175};
    auto button = UITools::createButtonWithAddImage(
        "UnitEnableButton", unlocked ? "popup_elem_hire_troops_unit_blue.png" : "popup_elem_hire_troops_unit_gray.png", 1,
        buttonSize, {1, 0}, {1, 0}, {0, 0});
    auto select = imageOfSize("SelectImage",
                              unlocked ? "popup_elem_hire_troops_unit_green.png" : "popup_elem_hire_troops_unit_gray.png",
                              2, buttonSize, {1, 1}, {1, 1}, {0, 0});
    select->image().setBlendAdditive(true);
    select->setAlpha(kLockedAlpha);
    // Hidden at first; the caller shows it to mark the chosen tab.
    select->setVisible(false);
    button->addChild(select);
    auto unit = UITools::createImage("UnitImage", record.texName, 3, {1, 1}, {1, 1}, {0, 0});
    unit->setSize(unit->getSize() * kUnitScale);
    if (!unlocked) unit->setAlpha(kLockedAlpha, true);
    button->addChild(unit);
    tab->addChild(button);
    // A locked tab ends here, with its picture faded and no star slots.
    if (!unlocked) return tab;
    // Integer division floors the half: 4 slots give 87 / 2 = 43, so they stand at -43, -14, 15
    // and 44.
    const int firstStar = record.maxLevel > 0 ? -((kStarStep * (record.maxLevel - 1)) / 2) : 0;
    for (int j = 1; j <= record.maxLevel; ++j) {
        auto slot = UITools::createImage("StarBgImage_" + std::to_string(j), "popup_elem_troops_info_star_bg.png", 2,
                                         {1, 2}, {1, 2}, {static_cast<double>(firstStar + (j - 1) * kStarStep), 0});
        // Slots up to the current level hold a star and the rest stay empty: level 2 of 4 gives
        // two stars and two bare slots. The slots belong to the tab, not the button, and sit at
        // its bottom edge, where the tab is 20 higher than the button.
        if (j <= record.curLevel) {
            auto star = UITools::createImage("StarImage", "popup_elem_troops_info_star.png", 1, {1, 1}, {1, 1}, {0, 0});
            star->image().setBlendAdditive(true);
            slot->addChild(star);
        }
        tab->addChild(slot);
    }
    return tab;
}

} // namespace InformationPopupCreator

} // namespace starbase
