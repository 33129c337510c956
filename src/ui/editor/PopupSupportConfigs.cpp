/*
 * Shows host values as rows of switches and number edits, and sends each change straight back to
 * the host. build makes only the frame; the list is made when the popup is shown and again after
 * each accepted change, so what is drawn comes from the host and not from local state. Each
 * control registers a callback under its element path and carries its row id and Line, by which
 * onPressed and onEdited choose the host call. A rebuild therefore drops the old callbacks along
 * with the old elements.
 */
#include "ui/editor/PopupSupportConfigs.h"

#include <iterator>

#include "core/Game.h"
#include "host/Corporation.h"
#include "host/Tutorial.h"
#include "host/UIElement.h"
#include "ui/widgets/ListSlider.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupSupportConfigs;
using Line = PopupSupportConfigs::Line;

constexpr const char* kGreen = "popup_elem_btn_471_green.png";
constexpr const char* kYellow = "popup_elem_btn_471_yellow.png";
constexpr const char* kRed = "popup_elem_btn_471_red.png";
constexpr int kMaxChars = 100;
constexpr double kBodyHeight = Self::Size.y - Popup::HeadHeight;
// The list is 920 wide and the scroller 870: with 10 before it, it ends at 880, and the slider
// fills 890 to 910.
constexpr Vec2 kListSize{Self::Size.x - 40, kBodyHeight - 30};
constexpr Vec2 kScrollerSize{kListSize.x - 50, kListSize.y - 20};
constexpr Vec2 kControlSize{220, 54};
constexpr double kRowSpacing = 5;

// Ties a row id to the getter for its advisor. A getter is stored rather than an advisor, so the
// table can be constant and holds no advisor between uses.
struct AdvisorRow {
    int id;
    const char* name;
    host::AdvisorPtr (*fetch)(host::Advisors&);
};
// Ids 1 to 4 stay clear of TutorialRow and CorporationRow, as all rows share one list and the
// handlers tell them apart by id.
const AdvisorRow kAdvisorRows[] = {
    {1, "Builder Advisor", [](host::Advisors& a) -> host::AdvisorPtr { return a.getBuilderAdvisor(); }},
    {2, "Financial Advisor", [](host::Advisors& a) { return a.getFinancialAdvisor(); }},
    {3, "Military Advisor", [](host::Advisors& a) { return a.getMilitaryAdvisor(); }},
    {4, "Tactical Advisor", [](host::Advisors& a) { return a.getTacticalAdvisor(); }},
};

// The advisor of a row, fetched afresh at each use; none for another row.
host::AdvisorPtr advisorOf(int row) {
    for (const auto& r : kAdvisorRows)
        if (r.id == row) return r.fetch(*game().host.advisors);
    return nullptr;
}

// A numeric line of an advisor row: what it edits, its element's name in the path, and the label
// shown.
struct EditLine {
    Line line;
    const char* name;
    const char* label;
};
// The order here is the order from top to bottom in the row.
constexpr EditLine kEditLines[] = {
    {Line::level, "LEVEL", "LEVEL:"}, {Line::exp, "EXP", "EXP:"}, {Line::time, "TIME", "TIME LEFT:"}};

std::string valueOf(host::Advisor& advisor, Line line) {
    switch (line) {
    case Line::level: return std::to_string(advisor.getCurrentLevel());
    case Line::exp: return std::to_string(advisor.getExperience());
    case Line::time: return std::to_string(static_cast<long long>(advisor.getAdvisorTimeLeft()));
    default: return "";
    }
}

std::string itemName(int row) { return "Item_" + std::to_string(row); }

// Row 2 with "EXP" gives "Body.ScrollerScaledBg.Scroller._container.Item_2.EXP"; the callback keys
// are built on this, so it must follow the nesting that createRow and createLine make.
std::string linePath(int row, const char* lineName) {
    return std::string(Self::ContentPath) + "." + itemName(row) + "." + lineName;
}

host::UIElementPtr createRow(int row, int lines) {
    return UITools::createEmptyElement(itemName(row), 1, {kScrollerSize.x, lines * Self::LineHeight}, {0, 0}, {0, 0},
                                       {0, 0});
}

// A line at the row's top, the caller moves it down to its place; its label at the left.
host::UIElementPtr createLine(const char* lineName, const std::string& label) {
    auto line = UITools::createEmptyElement(lineName, 1, {kScrollerSize.x, Self::LineHeight}, {0, 0}, {0, 0}, {0, 0});
    if (!label.empty()) {
        UITools::TextStyle style{.constrainSize = Vec2{400, Self::LineHeight - 10}, .label = "middle"};
        line->addChild(UITools::createText("Text", label, style, 1, {0, 1}, {0, 1}, {20, 0}, false));
    }
    return line;
}

} // namespace

void PopupSupportConfigs::build(Vec2) {
    buildFrame(RootName, Size, "Cheats Of The Gods", {.bodySize = Vec2{Size.x, kBodyHeight}});
    // The link is by path, so it can be set before the list exists and need not be set again after
    // a rebuild.
    SlideLink[ScrollerPath] = SliderPath;
}

void PopupSupportConfigs::onShiftTopCallback() { ListSlider::disable(mRootElement, SliderPath); }

// --- the list -----------------------------------------------------------------------------------------------

void PopupSupportConfigs::updateConfigList() { updateScrollerContainer(); }

host::UIElementPtr PopupSupportConfigs::createContent() {
    auto list = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kListSize, {1, 1}, {1, 1},
                                        {0, 0});
    list->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 1000, 1, kScrollerSize, {0, 1}, {0, 1}, {10, 0}));
    list->addChild(ListSlider::create({20, kScrollerSize.y}, {2, 1}, {2, 1}, {-10, 0}));
    return list;
}

void PopupSupportConfigs::updateScrollerContainer() {
    // The old list goes first, so that the new one does not share its path with it.
    if (mContentElement && mContentElement->isValid()) game().host.ui->remove(mContentElement);
    // The closing dot limits the match to what lies inside the container. The entries are erased
    // because an advisor that is gone gets no new row to overwrite its old ones.
    const std::string rows = std::string(ContentPath) + ".";
    std::erase_if(ButtonCallback, [&](const auto& e) { return e.first.starts_with(rows); });
    std::erase_if(TextEditCallback, [&](const auto& e) { return e.first.starts_with(rows); });
    mContentElement = createContent();
    // Attached before the rows are added, since the scroller is looked up by path from the root.
    mRootElement->getChild("Body")->addChild(mContentElement);

    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    // An advisor the host does not return gets no row; the others keep their ids, which come from
    // the table and not from the position.
    for (const auto& r : kAdvisorRows)
        if (auto advisor = r.fetch(*game().host.advisors)) scroller->scroller().add(createAdvisorItem(r.id, r.name, *advisor));
    scroller->scroller().add(createTutorialItem());
    scroller->scroller().add(createCorporationItem());
    UITools::flushScroll(mRootElement, ScrollerPath, true, kRowSpacing);
}

host::UIElementPtr PopupSupportConfigs::createAdvisorItem(int row, const char* name, host::Advisor& advisor) {
    auto item = createRow(row, 5);
    const bool active = advisor.isActive();
    auto enabled = createButtonLine(row, Line::enabled, "Enabled", name, active, active ? "Enabled" : "Disabled");
    item->addChild(enabled);
    int index = 1;
    for (const auto& e : kEditLines) {
        auto line = createEditLine(row, e.line, e.name, e.label, valueOf(advisor, e.line));
        // LEVEL, EXP and TIME land at 60, 120 and 180 and CLEAR below at 240, which fills the five
        // lines, 300 high, given to createRow.
        line->setPosition({0, index++ * LineHeight});
        item->addChild(line);
    }
    // The given picture overrides the green or yellow choice, so the false has no effect here.
    auto clear = createButtonLine(row, Line::clear, "CLEAR", "", false, "CLEAR", kRed);
    clear->setPosition({0, index * LineHeight});
    item->addChild(clear);
    return item;
}

host::UIElementPtr PopupSupportConfigs::createTutorialItem() {
    auto item = createRow(TutorialRow, 1);
    const bool completed = game().host.tutorial->isCompleted();
    item->addChild(createButtonLine(TutorialRow, Line::enabled, "Enabled", "TUTORIAL", completed,
                                    completed ? "Completed" : "No Completed"));
    return item;
}

host::UIElementPtr PopupSupportConfigs::createCorporationItem() {
    auto item = createRow(CorporationRow, 1);
    auto info = game().host.corporation->getCorporationInfo();
    // The element is called TIME though the edit is Line::level; the name only forms the path, and
    // onEdited goes by the row. Without corporation info the box starts empty.
    item->addChild(createEditLine(CorporationRow, Line::level, "TIME", "CORPORATION LEVEL:",
                                  info ? std::to_string(info->getLevel()) : std::string()));
    return item;
}

host::UIElementPtr PopupSupportConfigs::createButtonLine(int row, Line line, const char* lineName, const std::string& label,
                                                         bool green, const std::string& caption, const char* picture) {
    auto element = createLine(lineName, label);
    element->addChild(createTextButton("Button", picture ? picture : green ? kGreen : kYellow, caption, {2, 1}, {2, 1},
                                       {-20, 0}, CaptionName, kControlSize));
    ButtonCallback[linePath(row, lineName) + ".Button"] = [press = action(&Self::onPressed), row, line] { press(row, line); };
    return element;
}

host::UIElementPtr PopupSupportConfigs::createEditLine(int row, Line line, const char* lineName, const std::string& label,
                                                       const std::string& value) {
    auto element = createLine(lineName, label);
    auto box = UITools::createScaledBg("LevelText", "popup_txt_bkg_02_blue_%s.png", 1, kControlSize, {2, 1}, {2, 1},
                                       {-20, 0});
    UITools::TextStyle style{.color = UITools::Color::Gray, .constrainSize = kControlSize - Vec2{10, 10}, .label = "middle"};
    auto edit = UITools::createTextEdit("LevelTextEdit", value, KeyboardType::ktNumbers, style, 1, {1, 1}, {1, 1}, {0, 0},
                                        true, kMaxChars);
    edit->textEdit().setup(KeyboardType::ktNumbers, kMaxChars, "", value, {0, 0}, false);
    box->addChild(edit);
    element->addChild(box);
    const std::string path = linePath(row, lineName) + ".LevelText.LevelTextEdit";
    // Other edit events are ignored, so the host is called at the end of typing and not at each
    // key. The path is carried instead of the element, which onEdited then looks up itself.
    TextEditCallback[path] = [edited = action(&Self::onEdited), path, row, line](int code) {
        if (code == EditEvents::EVENT_UID_FINISH_EDIT) edited(path, row, line);
    };
    return element;
}

// --- the switches: one host call each, then the list again ----------------------------------------------------

void PopupSupportConfigs::onPressed(int row, Line line) {
    if (row == TutorialRow) {
        auto& tutorial = *game().host.tutorial;
        tutorial.setCompleted(!tutorial.isCompleted());
    } else if (auto advisor = advisorOf(row)) {
        // The state is asked of the host at the press, not taken from what the button shows.
        if (line == Line::clear) advisor->dev_clearAdvisor();
        else if (advisor->isActive()) advisor->dev_disableAdvisor();
        else advisor->dev_buyAdvisor(true);
    }
    updateConfigList();
}

// Only a typed number goes to the host, as typed: what it stores is what the list shows next.
void PopupSupportConfigs::onEdited(const std::string& path, int row, Line line) {
    auto edit = mRootElement->getChildByPath(path);
    const auto n = edit ? UITools::readsAsNumber(edit->textEdit().getText()) : std::nullopt;
    // Returning here skips the rebuild, so unreadable text stays in the box.
    if (!n) return;
    if (row == CorporationRow) {
        auto info = game().host.corporation->getCorporationInfo();
        if (!info) return;
        info->setLevel(*n);
    } else if (auto advisor = advisorOf(row)) {
        // The enabled and clear lines carry no number, so they leave without a host call or a
        // rebuild.
        switch (line) {
        case Line::level: advisor->dev_setLevel(*n); break;
        case Line::exp: advisor->dev_setExperience(*n); break;
        case Line::time: advisor->dev_setActiveTimeLeft(*n); break;
        default: return;
        }
    } else {
        return;
    }
    updateConfigList();
}

} // namespace starbase
