/*
 * Shows corporations in two tabs that share one scroller but keep separate received lists.
 * refreshData asks the server in the current order, the answer is stored for its tab, and
 * updateList sorts the current tab's list, filters it and builds the rows from it. A click on a
 * column goes through sortBy, which works on the stored list without a request. Switching tabs
 * rebuilds the header, steps the name column's sorting and then asks again. The current tab,
 * CurrentOrder and CurrentAcsending are the state these steps share, so they must be set before a
 * request or a rebuild.
 */
#include "ui/corporation/PopupSearchCorporations.h"

#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "host/Pages.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupSearchCorporations;

constexpr double kTabsHeight = 80;
constexpr double kHeaderHeight = 50;
// As wide as the scroller: the list's 920 less the 50 taken off for the scroller in build and
// updateTopList.
constexpr Vec2 kRowSize{870, 60};
constexpr double kRowSpacing = 5;
constexpr double kListWidth = 920;
constexpr double kColumnWidth = 110;
// An index into Columns. It has to follow the name column if the columns are reordered, since each
// tab switch sorts by it.
constexpr std::size_t kCorporationColumn = 0;

struct TabInfo {
    const char* path;
    const char* name;
    const char* caption;
};
// A path is "Body." and the button's name, because the button is a child of the body. The same
// path identifies the tab in currentTab.
constexpr TabInfo kTabs[] = {
    {Self::AllTab, "AllCorporationsTabButton", "CORPORATION_SEARCH_TAB_ALL"},
    {Self::SearchTab, "SearchCorporationsTabButton", "CORPORATION_SEARCH_TAB_BY_NAME"},
};

// ASCII letters upper-cased, every other byte as it is: the filter gives no character a meaning.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// An optional without a value equals neither status, so a record that lacks one gets nullptr and
// an empty cell too.
const char* statusKey(const std::optional<corpStatus::Status>& s) {
    if (s == corpStatus::open) return "CORPORATION_RECRUITMENT_OPEN";
    if (s == corpStatus::byRequest) return "CORPORATION_RECRUITMENT_BY_REQUEST";
    return nullptr; // a closed corporation's cell stays empty
}

host::UIElementPtr cell(const char* name, const std::string& text, double x) {
    UITools::TextStyle style{.constrainSize = Vec2{kColumnWidth - 6, 40}, .label = "small"};
    return UITools::createText(name, text, style, 2, {1, 1}, {0, 1}, {x, 0});
}

} // namespace

void PopupSearchCorporations::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("CORPORATION_SEARCH_HEADER"));
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        // The offsets are (0 - 0.5) * 260 = -130 and (1 - 0.5) * 260 = 130, so the two tabs sit
        // evenly about the middle.
        auto button = createCaptionButton(kTabs[i].name, "popup_elem_btn_471_blue.png", kTabs[i].caption, {1, 0}, {1, 0},
                                          {(static_cast<double>(i) - 0.5) * 260, 8});
        addTabMark(button, "popup_elem_btn_471_green.png", 1);
        addTab(body, button, kTabs[i].path, [select = action(&Self::SelectTab)](const std::string& path) {
            select(path, true);
        });
    }
    // The full list size, as the All tab uses it. It is kept because updateTopList works out both
    // tabs' sizes from it; shrinking the current size instead would add up over repeated switches.
    mScrollerScaledBgInitedSize = {kListWidth, Size.y - HeadHeight - kTabsHeight - kHeaderHeight - 15};
    auto list = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, mScrollerScaledBgInitedSize,
                                        {1, 2}, {1, 2}, {0, -10});
    const Vec2 scrollerSize = mScrollerScaledBgInitedSize - Vec2{50, 20};
    list->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 0, 1, scrollerSize, {0, 1}, {0, 1}, {10, 0}));
    auto sliderCon = UITools::createEmptyElement("SliderContainer", 1, {20, scrollerSize.y}, {2, 1}, {2, 1}, {-10, 0});
    sliderCon->addChild(UITools::createSlider("Slider", SliderType::VERT, "popup_elem_slider_knob.png",
                                              "popup_elem_slider_bg.png", "", "", 1, {20, scrollerSize.y}, {0, 0},
                                              {0, 0}, {0, 0}));
    list->addChild(sliderCon);
    body->addChild(list);
    SlideLink[ScrollerPath] = "Body.ScrollerScaledBg.SliderContainer.Slider";
    // Registered once, by path, before the header exists. updateTopList rebuilds the header under
    // the same names, so these callbacks outlast a tab switch. The search button and the text edit
    // have an element behind their paths just while the By name tab is open.
    for (std::size_t c = 0; c < Columns.size(); ++c)
        ButtonCallback[std::string("Body.SortContainer.") + Columns[c].button] = [sort = action(&Self::sortBy), c] { sort(c); };
    ButtonCallback["Body.SortContainer.SendCon.SearchButton"] = action(&Self::refreshData);
    TextEditCallback[TextEditPath] = action(&Self::onTextEdit);
    // Comes last because it looks up the list, the scroller and the slider by path. It sends no
    // request, as onShown makes the first one.
    SelectTab(AllTab, false);
}

void PopupSearchCorporations::onShown() {
    disableCurrentTab();
    refreshData();
}

void PopupSearchCorporations::onShiftTopCallback() { disableCurrentTab(); }

// --- tabs and the header -------------------------------------------------------------------------------

void PopupSearchCorporations::SelectTab(const std::string& path, bool request) {
    // Choosing the open tab again must do nothing: going on would rebuild the header, lose the
    // typed text and flip the name column's direction.
    if (path == currentTab()) return;
    // The banner belongs to the request of the tab being left.
    endWait(ListPath);
    // Has to precede updateTopList, which reads currentTab to choose the header and, through
    // sortBy and updateList, the stored list.
    swapTab(path);
    clearScrollerContainer();
    updateTopList();
    // Sent after updateTopList, so that the request carries the order set there.
    if (request) refreshData();
}

void PopupSearchCorporations::updateTopList() {
    auto body = mRootElement->getChild("Body");
    // The old header goes first, since the new one takes the same name. Its text edit goes with
    // it, so typed text does not survive a tab switch.
    if (auto old = body->getChild("SortContainer")) game().host.ui->remove(old);
    const bool byName = currentTab() == SearchTab;
    // The header grows by what the list loses: on the By name tab it is 50 + 56 = 106 high and the
    // list 56 shorter. The list hangs from the bottom of the body, so the room appears at its top.
    const double shorter = byName ? SearchRowHeight : 0;
    auto list = mRootElement->getChildByPath(ListPath);
    list->setSize(mScrollerScaledBgInitedSize - Vec2{0, shorter});
    const Vec2 scrollerSize = mScrollerScaledBgInitedSize - Vec2{50, 20 + shorter};
    mRootElement->getChildByPath(ScrollerPath)->setSize(scrollerSize);
    mRootElement->getChildByPath("Body.ScrollerScaledBg.SliderContainer")->setSize({20, scrollerSize.y});
    mRootElement->getChildByPath("Body.ScrollerScaledBg.SliderContainer.Slider")->setSize({20, scrollerSize.y});

    auto header = UITools::createEmptyElement("SortContainer", 2, {kListWidth, kHeaderHeight + shorter}, {1, 0}, {1, 0},
                                              {0, kTabsHeight});
    if (byName) {
        auto search = UITools::createEmptyElement("SendCon", 1, {kListWidth, SearchRowHeight}, {1, 0}, {1, 0}, {0, 0});
        UITools::TextStyle style{.color = UITools::Color::Gray, .constrainSize = Vec2{600, 40}, .label = "middle"};
        auto edit = UITools::createTextEdit("TextEdit", UITools::getString("CORPORATION_SEARCH_ENTER_NAME", true),
                                            KeyboardType::ktName, style, 2, {0, 1}, {0, 1}, {20, 0}, false, 100);
        edit->textEdit().setup(KeyboardType::ktName, 100, "", UITools::getString("CORPORATION_SEARCH_ENTER_NAME", true),
                               {0, 0}, false);
        search->addChild(edit);
        search->addChild(UITools::createButton("SearchButton", "popup_elem_search_corp_find_btn.png", 2, {60, 50}, {2, 1},
                                               {2, 1}, {-20, 0}));
        header->addChild(search);
    }
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        const auto& column = Columns[c];
        auto button = UITools::createButtonWithAddImage(column.button, "popup_elem_join_corp_sort_btn.png", 2,
                                                        {kColumnWidth, kHeaderHeight}, {0, 2}, {0, 2},
                                                        {10 + kColumnWidth * static_cast<double>(c), 0});
        UITools::TextStyle style{.constrainSize = Vec2{kColumnWidth - 24, 36}, .label = "small"};
        button->addChild(UITools::createText("Text", UITools::getString(column.label, true), style, 2, {1, 1}, {1, 1}, {0, 0}));
        if (column.arrows) {
            // Both arrows start hidden; sortBy then shows the one that fits the column's count.
            for (const char* arrow : {"ArrowUp", "ArrowDown"}) {
                auto image = UITools::createImage(arrow, arrow == std::string("ArrowUp") ? "popup_elem_join_corp_arrow_up.png"
                                                                                          : "popup_elem_join_corp_arrow_down.png",
                                                  3, {2, 1}, {2, 1}, {-4, 0});
                image->setVisible(false);
                button->addChild(image);
            }
        }
        header->addChild(button);
    }
    UITools::TextStyle actions{.constrainSize = Vec2{kColumnWidth, 36}, .label = "small"};
    // Takes the place after the last sort column: with seven columns of 110 it starts at 10 + 770
    // = 780.
    auto heading = UITools::createEmptyElement("ActionsCon", 2, {kColumnWidth, kHeaderHeight}, {0, 2}, {0, 2},
                                               {10 + kColumnWidth * static_cast<double>(Columns.size()), 0});
    heading->addChild(UITools::createText("Text", UITools::getString("ACTIONS", true), actions, 1, {1, 1}, {1, 1}, {0, 0}));
    header->addChild(heading);
    // The header must be in the tree before sortBy runs, because the arrows are found by their
    // path from the root.
    body->addChild(header);
    // as a click on it: a tab switch moves the name column on a step and resets the others
    sortBy(kCorporationColumn);
}

void PopupSearchCorporations::sortBy(std::size_t column) {
    if (column >= Columns.size()) return;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        auto& col = Columns[c];
        // The clicked column goes 0 to 1, 1 to 2 and 2 back to 1, and the others return to 0. A
        // first click on LEVEL therefore sorts descending, a second ascending, a third descending
        // again. After a click on another column, LEVEL starts over with descending.
        col.cnt = c == column ? col.cnt % 2 + 1 : 0;
        if (c == column) {
            CurrentOrder = col.order;
            CurrentAcsending = col.cnt == 2 ? "ascending" : "";
        }
        // A column without arrows still sorts; it just has no mark to show for it.
        if (!col.arrows) continue;
        const std::string path = std::string("Body.SortContainer.") + col.button;
        if (auto up = mRootElement->getChildByPath(path + ".ArrowUp")) up->setVisible(col.cnt == 2);
        if (auto down = mRootElement->getChildByPath(path + ".ArrowDown")) down->setVisible(col.cnt == 1);
    }
    // Rearranges the rows already received. The server learns of the new order with the next
    // refreshData, which matters because a request returns no more than Limit corporations.
    updateList();
}

// --- requests and answers ----------------------------------------------------------------------------

std::string PopupSearchCorporations::searchText() {
    // The edit exists just on the By name tab. Elsewhere the lookup finds nothing and the text
    // counts as empty.
    auto edit = mRootElement->getChildByPath(TextEditPath);
    return edit ? edit->textEdit().getText() : "";
}

void PopupSearchCorporations::refreshData() {
    const bool ascending = CurrentAcsending == "ascending";
    if (currentTab() == AllTab) {
        corporations::getCorporationsList(CurrentOrder, ascending, Limit, action(&Self::onAllCorporationsListUpdated));
    } else {
        const std::string text = searchText();
        // An empty search asks for the plain list, but the answer still goes to the search tab's
        // callback and so into SearchCorporationData.
        if (!text.empty())
            corporations::getCorporationsListBySearch(CurrentOrder, ascending, Limit, text,
                                                      action(&Self::onSearchCorporationsListUpdated));
        else
            corporations::getCorporationsList(CurrentOrder, ascending, Limit, action(&Self::onSearchCorporationsListUpdated));
    }
    auto list = mRootElement->getChildByPath(ListPath);
    // Uses the list's present size, which depends on the tab that is open.
    beginWait(ListPath, list, list->getSize());
}

void PopupSearchCorporations::onAllCorporationsListUpdated(ReplyStatus status, const CorporationListPtr& list) {
    // a failure keeps the banner, as a tab switch or the close removes it
    if (status != host::QVProtocolResponse::sCompleted) return;
    AllCorporationData = list;
    endWait(ListPath);
    updateList();
}

void PopupSearchCorporations::onSearchCorporationsListUpdated(ReplyStatus status, const CorporationListPtr& list) {
    // A failed search keeps the list received before. The wait ends all the same, and the old rows
    // come back, filtered by the text now in the edit.
    if (status == host::QVProtocolResponse::sCompleted) SearchCorporationData = list;
    endWait(ListPath);
    updateList();
}


// --- the rows --------------------------------------------------------------------------------------------

void PopupSearchCorporations::clearScrollerContainer() {
    auto rows = mRootElement->getChildByPath(RowsPath);
    // Goes by the numbers of the rows built last, so it has to run before ItemIdArray is refilled.
    // A missing container or row is passed over.
    for (int n : ItemIdArray)
        if (auto row = rows ? rows->getChild("Item_" + std::to_string(n)) : nullptr) game().host.ui->remove(row);
    ItemIdArray.clear();
    ItemCallback.clear();
}

void PopupSearchCorporations::updateList() {
    clearScrollerContainer();
    InfoArray.clear();
    const bool byName = currentTab() == SearchTab;
    const auto& stored = byName ? SearchCorporationData : AllCorporationData;
    // Nothing has been received for this tab yet, so the list stays empty until its first answer.
    if (!stored) return;
    // Sorts the stored list itself, before the copy below, so InfoArray and the row numbers follow
    // the chosen order.
    corporations::sortCorporationsList(stored, CurrentOrder, CurrentAcsending);
    InfoArray.reserve(stored->size());
    for (const auto& r : *stored) {
        if (!r) continue;
        // Missing fields become an empty text or 0. The status stays optional, so that statusKey
        // can tell a missing one from a real one.
        InfoArray.push_back({r->corporationId.value_or(""), r->name.value_or(""), r->trophies.value_or(0),
                             r->members.value_or(0), r->level.value_or(0), r->wins.value_or(0), r->status});
    }
    // Taken from the edit as it is now, not as it was when the request went out, so text typed
    // since then already filters the rows at the next sort.
    const std::string wanted = byName ? upper(searchText()) : "";
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    ItemIdArray.reserve(InfoArray.size());
    int n = 0;
    // Keeps the names that contain the wanted text, whatever the case of ASCII letters. With "al"
    // typed, the rows Alpha, Beta and Alps give Item_1 and Item_3, and ItemIdArray holds 1 and 3.
    for (const auto& row : InfoArray) {
        ++n;
        // a skipped row leaves its number unused
        if (!wanted.empty() && upper(row.name).find(wanted) == std::string::npos) continue;
        scroller->scroller().add(createItem(n, row, byName));
        ItemIdArray.push_back(n);
    }
    scroller->scroller().flushAndArrange(kRowSpacing);
}

host::UIElementPtr PopupSearchCorporations::createItem(int n, const InfoRow& row, bool byName) {
    const std::string name = "Item_" + std::to_string(n);
    auto e = UITools::createImage(name, "popup_elem_search_corp_all_row.png", 1, {0, 0}, {0, 0}, {0, 0});
    e->setSize(kRowSize);
    double x = 10;
    if (byName) {
        e->addChild(UITools::createImage("CorpIconImage", "popup_star.png", 2, {0, 1}, {0, 1}, {x, 0}));
        x += 30;
    }
    // The width shrinks as the start moves right, so the name ends at 140 on both tabs: 10 + 130
    // without the icon, 40 + 100 with it.
    UITools::TextStyle nameStyle{.constrainSize = Vec2{kColumnWidth + 30 - x, 40}, .label = "small"};
    e->addChild(UITools::createText("CorpNameText", row.name, nameStyle, 2, {0, 1}, {0, 1}, {x, 0}, false));
    // Half a column plus the left margin of 10, which is 65. Whole columns are added to it, so the
    // trophies sit at 65 + 110 = 175 and the members at 285.
    const double column = kColumnWidth / 2 + 10;
    e->addChild(cell("FameText", UITools::getNumber(row.fame), column + kColumnWidth));
    e->addChild(cell("MembersText", UITools::getNumber(row.members), column + 2 * kColumnWidth));
    e->addChild(cell("LevelText", std::to_string(row.level), column + 3 * kColumnWidth));
    e->addChild(cell("WinsText", UITools::getNumber(row.wins), column + 4 * kColumnWidth));
    e->addChild(cell("StreakText", UITools::getNumber(row.wins), column + 5 * kColumnWidth));
    const char* status = statusKey(row.status);
    e->addChild(cell("StatusText", status ? UITools::getString(status) : "", column + 6 * kColumnWidth));
    auto info = UITools::createButtonWithAddImage("Button", "popup_elem_join_corp_btn_green.png", 2, {100, 46}, {2, 1},
                                                  {2, 1}, {-10, 0});
    UITools::TextStyle caption{.constrainSize = Vec2{90, 40}, .label = "small"};
    info->addChild(UITools::createText("Text", UITools::getString("INFO", true), caption, 2, {1, 1}, {1, 1}, {0, 0}));
    e->addChild(info);
    // Copies the id into the callback, because InfoArray is cleared and refilled whenever the list
    // is rebuilt. The key must match the name given to the row above.
    ItemCallback[std::string(RowsPath) + "." + name + ".Button"] = [open = action(&Self::onInfoButtonClick),
                                                                    id = row.corporationId] { open(id); };
    return e;
}

void PopupSearchCorporations::onInfoButtonClick(const std::string& corporationId) {
    // The call that opens the profile takes no corporation, so the id travels in the shared buffer
    // and has to be there first.
    UIBuffer::load().BufferCorpInfo.profileId = corporationId;
    game().host.pages->showPopupFromScript(PopupCorporationProfile::id, ScreenLayer::Popup, true);
}

void PopupSearchCorporations::onTextEdit(int code) {
    // Typing alone sends nothing; return does the same as the search button.
    if (code == EditEvents::EVENT_UID_RETURN_PRESSED) refreshData();
}

} // namespace starbase
