/*
 * Shows the corporations of InfoArray as rows, filtered by the open tab, and rebuilds the rows
 * whenever something changes. A tab tap, a header tap and APPLY each change one piece of state
 * (the current tab, the sort column, isSendRequest) and then go through updateList. That function
 * removes the old rows by the keys in ItemIdArray, empties ItemCallback and builds new rows
 * through createItem. The element tree must be complete before the first updateList, since rows
 * and scroller are looked up by path.
 */
#include "ui/corporate_hq/PopupJoinCorporate.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupJoinCorporate;

constexpr double kTabsHeight = 80;
constexpr double kHeaderHeight = 50;
constexpr double kListWidth = 920;
// Header and rows both start at x = 10 and advance by this width, which keeps the captions above
// their cells. The seventh column starts at 10 + 6 * 120 = 730, and its 100 wide button ends at
// 830, inside the 860 of a row.
constexpr double kColumnWidth = 120;
constexpr Vec2 kRowSize{860, 60};
constexpr double kRowSpacing = 5;
constexpr std::size_t kCorporationColumn = 0;
constexpr host::Color kGreen = 0xFF00FF00;

// One row ties a tab's path to its button and its filter, so building the tabs and filtering the
// list read the same table.
struct TabInfo {
    const char* path;
    const char* name;
    const char* caption;
    int status; // the rows' status it lists; -1 for every row
};
constexpr TabInfo kTabs[] = {
    {Self::NoEntryTab, "NoEntryTabButton", "NO ENTRY FEE", 0},
    {Self::AffordableTab, "AffordableEntryTabButton", "AFFORDABLE ENTRY FEE", 1},
    {Self::AllTab, "AllTabButton", "ALL CORPORATIONS", -1},
};

// The text is held to 120 - 40 = 80. Set 30 to the right of a star it ends at x + 110, still
// inside its column.
host::UIElementPtr cell(const char* name, const std::string& text, double x, host::Color color = UITools::Color::White) {
    UITools::TextStyle style{.color = color, .constrainSize = Vec2{kColumnWidth - 40, 40}, .label = "small"};
    return UITools::createText(name, text, style, 2, {0, 1}, {0, 1}, {x, 0}, false);
}

host::UIElementPtr star(const char* name, double x) {
    return UITools::createImage(name, "popup_star.png", 2, {0, 1}, {0, 1}, {x, 0});
}

} // namespace

void PopupJoinCorporate::build(Vec2) {
    auto body = buildFrame(RootName, Size, "Join Corporation");
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        // The offsets from the middle are -300, 0 and 300 for the three tabs, so the table's order
        // is the order on screen.
        auto button = createTextButton(kTabs[i].name, "popup_elem_btn_471_blue.png", kTabs[i].caption, {1, 0}, {1, 0},
                                       {(static_cast<double>(i) - 1) * 300, 8});
        addTabMark(button, "popup_elem_btn_471_select_green.png", 3);
        addTab(body, button, kTabs[i].path, action(&Self::SelectTab));
    }
    createSortHeader(body);

    // The list takes the height that the head, the tabs and the column headers leave over, less 15
    // for margins.
    const Vec2 listSize{kListWidth, Size.y - HeadHeight - kTabsHeight - kHeaderHeight - 15};
    auto list = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, listSize, {1, 2}, {1, 2},
                                        {0, -10});
    // The scroller is 870 wide and starts at 10, so it ends at 880. The slider is 20 wide and
    // stands 10 from the right edge, from 890 to 910, clear of the rows.
    const Vec2 scrollerSize = listSize - Vec2{50, 20};
    list->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 0, 1, scrollerSize, {0, 1}, {0, 1}, {10, 0}));
    auto sliderCon = UITools::createEmptyElement("SliderContainer", 1, {20, scrollerSize.y}, {2, 1}, {2, 1}, {-10, 0});
    // the indicator alone: it takes no touch and shows whatever the number of rows
    sliderCon->addChild(UITools::createSlider("Slider", SliderType::VERT, "popup_elem_slider_knob.png",
                                              "popup_elem_slider_bg.png", "", "", 1, {20, scrollerSize.y}, {0, 0}, {0, 0},
                                              {0, 0}));
    list->addChild(sliderCon);
    body->addChild(list);
    SlideLink[ScrollerPath] = SliderPath;

    // Needs the header in place, because the arrows are found by path. All columns start at state
    // 0, so this shows the down arrow of the first one.
    advanceSort(kCorporationColumn);
    SelectTab(AllTab);
}

void PopupJoinCorporate::createSortHeader(const host::UIElementPtr& body) {
    auto header = UITools::createEmptyElement("SortContainer", 2, {kListWidth, kHeaderHeight}, {1, 0}, {1, 0}, {0, kTabsHeight});
    // The reference to header is good because the lambda is used only inside this function.
    const auto headerButton = [&header](const char* name, const char* label, double x, bool arrows) {
        auto button = UITools::createButtonWithAddImage(name, "popup_elem_join_corp_sort_btn.png", 2,
                                                        {kColumnWidth, kHeaderHeight}, {0, 1}, {0, 1}, {x, 0});
        UITools::TextStyle style{.constrainSize = Vec2{kColumnWidth - 24, 36}, .label = "small"};
        button->addChild(UITools::createText("Text", label, style, 2, {1, 1}, {1, 1}, {0, 0}));
        if (arrows) {
            for (const auto& [arrow, picture] : {std::pair{"ArrowDown", "popup_elem_join_corp_arrow_down.png"},
                                                 std::pair{"ArrowUp", "popup_elem_join_corp_arrow_up.png"}}) {
                auto image = UITools::createImage(arrow, picture, 3, {2, 1}, {2, 1}, {-4, 0});
                // Both arrows start hidden and lie in the same spot; advanceSort shows at most one
                // of them.
                image->setVisible(false);
                button->addChild(image);
            }
        }
        header->addChild(button);
    };
    // Declared outside the loop because the Status and Actions captions carry on from where the
    // sortable columns end.
    double x = 10;
    for (std::size_t c = 0; c < Sort.size(); ++c, x += kColumnWidth) {
        headerButton(Sort[c].button, Sort[c].label, x, true);
        // The column index is captured by value, since the callback runs long after the loop has
        // ended.
        ButtonCallback[std::string(SortPath) + Sort[c].button] = [sort = action(&Self::onSort), c] { sort(c); };
    }
    headerButton("StatusButton", "Status", x, false);
    x += kColumnWidth;
    UITools::TextStyle actions{.constrainSize = Vec2{kColumnWidth, 36}, .label = "small"};
    header->addChild(UITools::createText("ActionsText", "Actions", actions, 2, {0, 1}, {0, 1}, {x + 20, 0}, false));
    body->addChild(header);
}

// The column and its arrows are recorded; the rows stay in key order.
void PopupJoinCorporate::advanceSort(std::size_t column) {
    for (std::size_t c = 0; c < Sort.size(); ++c) {
        auto& col = Sort[c];
        // The chosen column goes 0 to 1, 1 to 2 and 2 back to 1, so repeated taps switch its
        // arrow. The other columns fall back to 0 and show none.
        col.state = c == column ? col.state % 2 + 1 : 0;
        const std::string path = std::string(SortPath) + col.button;
        if (auto down = mRootElement->getChildByPath(path + ".ArrowDown")) down->setVisible(col.state == 1);
        if (auto up = mRootElement->getChildByPath(path + ".ArrowUp")) up->setVisible(col.state == 2);
    }
}

void PopupJoinCorporate::onSort(std::size_t column) {
    advanceSort(column);
    updateList();
}

void PopupJoinCorporate::SelectTab(const std::string& path) {
    // When swapTab refuses the change, the rows on screen are left as they are.
    if (!swapTab(path)) return;
    updateList();
}


// Rebuilds the rows from InfoArray; it is the one place that adds or removes them.
void PopupJoinCorporate::updateList() {
    // Rows live in the scroller's inner "_container", not directly under the scroller, and are
    // found there by the "Item_" name that createItem gives them.
    auto rows = mRootElement->getChildByPath(RowsPath);
    for (int key : ItemIdArray)
        if (auto row = rows ? rows->getChild("Item_" + std::to_string(key)) : nullptr) game().host.ui->remove(row);
    // Emptied only after the loop above has used the keys. The button callbacks go too, as their
    // paths belong to removed rows.
    ItemIdArray.clear();
    ItemCallback.clear();
    // A current tab that matches no table row leaves -1, which lists everything.
    int status = -1;
    for (const auto& tab : kTabs)
        if (currentTab() == tab.path) status = tab.status;
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    if (!scroller) return;
    for (const auto& corp : InfoArray) {
        // With the array as it stands, status 0 lists keys 1 and 3, status 1 lists key 2, and -1
        // skips nothing.
        if (status >= 0 && corp.status != status) continue;
        scroller->scroller().add(createItem(corp));
        ItemIdArray.push_back(corp.key);
    }
    // Called once after the last row is added; the rows are created at {0, 0} and get their places
    // here, 5 apart.
    scroller->scroller().flushAndArrange(kRowSpacing);
}

host::UIElementPtr PopupJoinCorporate::createItem(const Corporation& corp) {
    const std::string name = "Item_" + std::to_string(corp.key);
    auto e = UITools::createImage(name, "popup_elem_join_corp_row.png", 1, {0, 0}, {0, 0}, {0, 0});
    e->setSize(kRowSize);
    double x = 10;
    e->addChild(star("CorpIconImage", x));
    e->addChild(cell("CorpNameText", corp.name, x + 30));
    x += kColumnWidth;
    e->addChild(cell("MembersText", std::to_string(corp.curMem) + "/" + std::to_string(corp.maxMem), x));
    x += kColumnWidth;
    // A fee of zero or less is written as "None", without a star.
    if (corp.fee > 0) {
        e->addChild(star("FeeIcon", x));
        e->addChild(cell("FeeText", std::to_string(corp.fee), x + 30));
    } else {
        e->addChild(cell("FeeText", "None", x));
    }
    x += kColumnWidth;
    e->addChild(star("UpkeepIcon", x));
    e->addChild(cell("UpkeepText", std::to_string(corp.upkeep), x + 30));
    x += kColumnWidth;
    e->addChild(star("TrophiesIcon", x));
    e->addChild(cell("TrophiesText", std::to_string(corp.trophies), x + 30));
    x += kColumnWidth;
    // A status other than 0 or 1 gives an empty cell, and the column keeps its width.
    e->addChild(cell("StatusText", corp.status == 0 ? "Open" : corp.status == 1 ? "Approve" : "", x));
    x += kColumnWidth;
    if (!corp.isSendRequest) {
        auto apply = UITools::createButtonWithAddImage("Button", "popup_elem_join_corp_btn_green.png", 2, {100, 46}, {0, 1},
                                                       {0, 1}, {x, 0});
        UITools::TextStyle caption{.constrainSize = Vec2{90, 40}, .label = "small"};
        apply->addChild(UITools::createText("Text", "APPLY", caption, 2, {1, 1}, {1, 1}, {0, 0}));
        e->addChild(apply);
        // The path must match the row's place in the tree, "_container" included. The key is
        // captured rather than the corporation, and onApply looks the record up again.
        ItemCallback[std::string(RowsPath) + "." + name + ".Button"] = [apply = action(&Self::onApply), key = corp.key] {
            apply(key);
        };
    } else {
        e->addChild(cell("RequestedText", "Requested", x, kGreen));
    }
    return e;
}

// Marks the record and rebuilds the rows, so the button gives way to "Requested". The mark is kept
// in InfoArray and therefore survives a change of tab.
void PopupJoinCorporate::onApply(int key) {
    for (auto& corp : InfoArray)
        if (corp.key == key) corp.isSendRequest = true;
    updateList();
}

// The close button's BUTTON event is reported as handled here and does not reach the base class;
// other events are passed on.
bool PopupJoinCorporate::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    if (prop == UIProp::BUTTON && path == "CloseButton") return true;
    return Popup::onCustomPropEvent(path, prop, code, value);
}

} // namespace starbase
