/*
 * Builds one of four lists from the constant tables below, chosen by the host's kind, and returns
 * it as a detached element tree for the popup to attach. createElem lays out the captions and a
 * scroll frame, then turns each record into a row and adds it to the scroller. The kind counts
 * from 1 and also indexes the column and picture tables, so the enum and those tables must keep
 * one order. As rows are built, their buttons enter callbacks in the host's tables under full
 * element paths, and the greyed ones go on its disabled list.
 */
#include "ui/corporate_hq/CorporateTabList.h"

#include <string>
#include <vector>

#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace corporateTabs;

// A type of 0 reads as Attack and a result of 0 as WON; any other number gives Defense or LOST.
// The three loot places are titan, energy and trophies, with no place for crystals.
struct BattleRow {
    const char* date;
    std::vector<const char*> players;
    int type, result;
    int loot[3];
};
// Serves two tabs. The resources rows leave win, lose and the last two figures at 0, because
// memberItem does not read them for that kind.
struct MemberRow {
    int num;
    const char* player;
    int win, lose;
    int figures[4]; // titan, energy, crystals, trophies; resources rows the first two
    bool isVisit, isKick;
};
// isVotes picks the pair of buttons after VISIT: UPVOTE and DOWNVOTE when true, APPROVE and REJECT
// when false. isEnabled greys that pair alone; VISIT stays enabled.
struct ApplicantRow {
    const char* date;
    const char* player;
    int trophies, votes;
    bool isVotes, isEnabled;
};

const BattleRow kBattles[] = {
    {"11/11/11", {"Player 1"}, 0, 0, {100, 1000, 10}},
    {"22/22/22", {"Player 1", "Player 2"}, 1, 0, {100, 1000, 10}},
    {"33/33/33", {"Player 2"}, 0, 1, {-100, -1000, -10}},
};
const MemberRow kPerformance[] = {
    {1, "Player 1", 10, 1, {1000, 500, 50, 100}, true, false},
    {33, "Player 2", 5, 21, {-1000, -500, -50, -100}, true, true},
};
const MemberRow kResources[] = {
    {1, "Player 1", 0, 0, {100000, 50000, 0, 0}, true, false},
    {33, "Player 2", 0, 0, {-10, -5, 0, 0}, true, true},
};
const ApplicantRow kApplicants[] = {
    {"11/11/11", "Player 3", 111, 11, true, true},
    {"22/22/22", "Player 4", 222, 22, true, false},
    {"33/33/33", "Player 4", 333, 33, false, true},
};

struct Column {
    const char* caption;
    double x; // its middle from the row's left
};
// Indexed by kind - 1, then by position. The item functions read c[0], c[1] and so on by number,
// so inserting or moving a column here means changing the indices of that kind's cells too.
const std::vector<Column> kColumns[] = {
    {{"Date", 70}, {"Players", 220}, {"Type", 360}, {"Result", 470}, {"Loot", 620}, {"Actions", 800}},
    {{"#", 40}, {"Players", 180}, {"W/L", 330}, {"Titan/Energy/Crystals/Trophies", 540}, {"Actions", 790}},
    {{"#", 40}, {"Players", 200}, {"Rewards", 450}, {"Actions", 760}},
    {{"Date", 70}, {"Applicant", 210}, {"Trophies", 350}, {"Votes", 450}, {"Actions", 700}},
};
// In kind order as well. The second and third pictures are only the middle pieces of their rows.
const char* kRowPicture[] = {"popup_elem_corp_battle_row.png", "popup_elem_corp_perf_row.png", "popup_elem_corp_res_row.png",
                             "popup_elem_corp_appl_row.png"};
// In the order of MemberRow's figures, so one index serves both the icon and the number.
const char* kFigureIcons[] = {"TitanIcon", "EnergyIcon", "CrystalIcon", "HonorIcon"};

constexpr const char* kRowLeftEnd = "popup_elem_corp_row_left.png";
constexpr const char* kRowRightEnd = "popup_elem_corp_row_right.png";
constexpr double kRowEndWidth = 16;
constexpr double kStripHeight = 50;
constexpr double kCaptionsHeight = 36;
constexpr double kRowHeight = 80;
constexpr double kRowSpacing = 5;
constexpr Vec2 kButtonSize{110, 50};
constexpr const char* kBlue = "popup_elem_corp_list_btn_blue.png";
constexpr const char* kRed = "popup_elem_corp_list_btn_red.png";
constexpr const char* kGreen = "popup_elem_corp_list_btn_green.png";
constexpr const char* kGrey = "popup_elem_corp_list_btn_gray.png";

// The label is placed from its parent's left edge, then re-anchored to its own middle, so x is the
// centre of the text. That lets cells use a column's x directly, whatever the length of the value.
host::UIElementPtr text(const std::string& name, const std::string& value, double x, double y = 0) {
    auto t = label(name, value, "small", {0, 1}, {x, y}, CorporateTabList::CorrectFontSize);
    t->setAnchor({1, 1});
    return t;
}

// The player's name and the small icon after it.
host::UIElementPtr player(const std::string& name, const std::string& value, double x, double y = 0) {
    auto t = text(name, value, x, y);
    // The icon is a child of the text and hangs from its right edge with a gap of 4, so it follows
    // a name of any length.
    auto icon = UITools::createImage("PlayerIcon", "popup_star.png", 1, {0, 1}, {2, 1}, {4, 0});
    icon->setSize({20, 20});
    t->addChild(icon);
    return t;
}

// The icon and the figure, centred together on x.
host::UIElementPtr centredFigure(const char* icon, const std::string& value, double x) {
    auto f = figure(icon, value, {0, 1}, {x, 0});
    f->setAnchor({1, 1});
    return f;
}

host::UIElementPtr signedFigure(const char* icon, long long value, double x) {
    return centredFigure(icon, CorporateTabList::signedNumber(value), x);
}

// enabled comes last and has a default, so the lists of buttons that are always active can leave
// it out.
struct RowButton {
    const char* name;
    const char* caption;
    const char* picture;
    bool enabled = true;
};

// One corner value serves as both the picture's own anchor and the point of the row it is pinned
// to, so an end piece sits flush with its side.
host::UIElementPtr rowPicture(const char* name, const char* picture, double width, Vec2 corner, double x) {
    auto p = UITools::createImage(name, picture, 1, corner, corner, {x, 0});
    p->setSize({width, kRowHeight});
    return p;
}

// The members' rows are three-part frames: their picture stretched between two end pieces.
host::UIElementPtr row(int n, int kind, double width) {
    // The name is part of the path under which addButtons registers callbacks; the two must be
    // spelled alike or a touch finds no callback.
    const std::string name = "Item_" + std::to_string(n);
    if (kind != CorporateTabList::PERFOMANCE && kind != CorporateTabList::RESOURCES) {
        auto r = UITools::createImage(name, kRowPicture[kind - 1], 1, {0, 0}, {0, 0}, {0, 0});
        r->setSize({width, kRowHeight});
        return r;
    }
    auto r = UITools::createEmptyElement(name, 1, {width, kRowHeight}, {0, 0}, {0, 0}, {0, 0});
    r->addChild(rowPicture("LeftImage", kRowLeftEnd, kRowEndWidth, {0, 1}, 0));
    // The middle starts after the left end and gives up both ends' widths: a row 900 wide leaves
    // 900 - 32 = 868, from 16 to 884.
    r->addChild(rowPicture("MiddleImage", kRowPicture[kind - 1], width - 2 * kRowEndWidth, {0, 1}, kRowEndWidth));
    r->addChild(rowPicture("RightImage", kRowRightEnd, kRowEndWidth, {2, 1}, 0));
    return r;
}

// Sets the buttons side by side, centred as a group on middle, and registers each one under its
// row's path. n must be the number the row was named with.
void addButtons(const host::UIElementPtr& r, int n, double middle, const std::vector<RowButton>& buttons, TabHost& host) {
    const double step = kButtonSize.x + 10;
    // Half the distance between the first and last centres is taken off the middle. With a step of
    // 120, three buttons around 700 stand at 580, 700 and 820, and a single one stands at 700
    // itself.
    double x = middle - step * (static_cast<double>(buttons.size()) - 1) / 2;
    for (const auto& b : buttons) {
        auto e = button(b.name, b.picture, b.caption, kButtonSize, {0, 1}, {x, 0}, b.enabled, kGrey);
        e->setAnchor({1, 1});
        r->addChild(e);
        // The popup disables these again whenever it is shown or comes back to the top, so a
        // greyed button has to be on the list as well as drawn grey.
        if (!b.enabled) host.disabled.push_back(e);
        host.tables.ItemCallback[std::string(CorporateTabList::Rows) + ".Item_" + std::to_string(n) + "." + b.name] = [] {};
        x += step;
    }
}

// Both: VISIT left and KICK right of the column's middle; one alone: VISIT in the middle, KICK on the right.
void memberButtons(const host::UIElementPtr& r, int n, double middle, const MemberRow& m, TabHost& host) {
    // Half a step, 60. KICK alone is moved right by it and so keeps the place it has in a pair:
    // with the column's middle at 790 it stands at 850 either way.
    const double half = (kButtonSize.x + 10) / 2;
    if (m.isVisit && m.isKick) addButtons(r, n, middle, {{"VisitButton", "VISIT", kBlue}, {"KickButton", "KICK", kRed}}, host);
    else if (m.isVisit) addButtons(r, n, middle, {{"VisitButton", "VISIT", kBlue}}, host);
    else if (m.isKick) addButtons(r, n, middle + half, {{"KickButton", "KICK", kRed}}, host);
}

host::UIElementPtr battleItem(int n, const BattleRow& b, double width, TabHost& host) {
    const auto& c = kColumns[0];
    auto r = row(n, CorporateTabList::BATTLE, width);
    r->addChild(text("DateText", b.date, c[0].x));
    for (std::size_t i = 0; i < b.players.size(); ++i) {
        // A single name is centred in the row. With two, the first goes 14 above the middle and
        // the second 14 below; any further name would also get 14, so the layout has room for two.
        const double y = b.players.size() == 1 ? 0 : (i == 0 ? -14 : 14);
        r->addChild(player("PlayerText" + std::to_string(i + 1), b.players[i], c[1].x, y));
    }
    r->addChild(text("TypeText", b.type == 0 ? "Attack" : "Defense", c[2].x));
    auto result = UITools::createImage("ResultImage", b.result == 0 ? "popup_elem_corp_battle_won.png" : "popup_elem_corp_battle_lost.png",
                                       1, {1, 1}, {0, 1}, {c[3].x, 0});
    result->addChild(label("Text", b.result == 0 ? "WON" : "LOST", "small", {1, 1}, {0, 0}, CorporateTabList::CorrectFontSize));
    r->addChild(result);
    // The third loot figure is trophies, so it skips the crystal icon and takes index 3. The
    // figures are centred at 530, 610 and 690.
    for (int i = 0; i < 3; ++i) r->addChild(signedFigure(i == 2 ? kFigureIcons[3] : kFigureIcons[i], b.loot[i], c[4].x - 90 + 80 * i));
    addButtons(r, n, c[5].x, {{"ReplayButton", "REPLAY", kBlue}}, host);
    return r;
}

// Builds a row for either members' tab. Both share the number and player cells, but the columns
// after them differ, so the button column is c[4] for performance and c[3] for resources.
host::UIElementPtr memberItem(int n, int kind, const MemberRow& m, double width, TabHost& host) {
    const auto& c = kColumns[kind - 1];
    auto r = row(n, kind, width);
    r->addChild(text("NumText", std::to_string(m.num), c[0].x));
    r->addChild(player("PlayerText", m.player, c[1].x));
    if (kind == CorporateTabList::PERFOMANCE) {
        r->addChild(text("WinLoseText", std::to_string(m.win) + "/" + std::to_string(m.lose), c[2].x));
        // Four figures 100 apart, spread evenly around the column's middle of 540: 390, 490, 590
        // and 690.
        for (int i = 0; i < 4; ++i) r->addChild(signedFigure(kFigureIcons[i], m.figures[i], c[3].x - 150 + 100 * i));
        memberButtons(r, n, c[4].x, m, host);
    } else {
        // Only titan and energy, 60 to each side of 450: 390 and 510.
        for (int i = 0; i < 2; ++i) r->addChild(signedFigure(kFigureIcons[i], m.figures[i], c[2].x - 60 + 120 * i));
        memberButtons(r, n, c[3].x, m, host);
    }
    return r;
}

host::UIElementPtr applicantItem(int n, const ApplicantRow& a, double width, TabHost& host) {
    const auto& c = kColumns[3];
    auto r = row(n, CorporateTabList::APPLICANTS, width);
    r->addChild(text("DateText", a.date, c[0].x));
    r->addChild(player("PlayerText", a.player, c[1].x));
    r->addChild(centredFigure("HonorIcon", std::to_string(a.trophies), c[2].x));
    r->addChild(text("VotesText", std::to_string(a.votes), c[3].x));
    // VISIT is put first in both cases, so it is the leftmost of three buttons and the column's
    // middle falls on the second.
    std::vector<RowButton> buttons{{"VisitButton", "VISIT", kBlue}};
    if (a.isVotes) {
        buttons.push_back({"UpvoteButton", "UPVOTE", kGreen, a.isEnabled});
        buttons.push_back({"DownvoteButton", "DOWNVOTE", kRed, a.isEnabled});
    } else {
        buttons.push_back({"ApproveButton", "APPROVE", kGreen, a.isEnabled});
        buttons.push_back({"RejectButton", "REJECT", kRed, a.isEnabled});
    }
    addButtons(r, n, c[4].x, buttons, host);
    return r;
}

} // namespace

// A negative number brings its own minus and 0 gets no sign: 1000 gives "+1000", 0 gives "0" and
// -10 gives "-10".
std::string CorporateTabList::signedNumber(long long value) { return (value > 0 ? "+" : "") + std::to_string(value); }

host::UIElementPtr CorporateTabList::createElem(TabHost& host) {
    const int kind = host.kind;
    auto content = UITools::createEmptyElement("TabContent", 2, host.size, {1, 2}, {1, 2}, {0, -20});
    // Guards the kind - 1 lookups below. A kind outside 1 to 4 yields an empty content element
    // rather than an index outside the tables.
    if (kind < BATTLE || kind > APPLICANTS) return content;
    double top = 0;
    if (kind == RESOURCES) {
        auto strip = UITools::createImage("ResourcesInfoImage", "popup_elem_corp_res_info_bg.png", 1, {1, 0}, {1, 0}, {0, 0});
        // The strip is 5 shorter than the space reserved for it, which leaves a gap above the
        // captions.
        strip->setSize({host.size.x, kStripHeight - 5});
        strip->addChild(label("TreasuryText", "Resources in treasury:", "small", {0, 1}, {20, 0}, CorrectFontSize));
        strip->addChild(figure("TitanIcon", "+10000", {0, 1}, {250, 0}));
        strip->addChild(figure("EnergyIcon", "+5000", {0, 1}, {380, 0}));
        strip->addChild(label("DistributionText", "Next resource distribution: 12/10/13", "small", {2, 1}, {-20, 0}, CorrectFontSize));
        content->addChild(strip);
        top = kStripHeight;
    }
    // Starts below whatever is already at the top: at 50 on the resources tab, at 0 on the others.
    auto captions = UITools::createEmptyElement("CaptionsCon", 2, {host.size.x, kCaptionsHeight}, {0, 0}, {0, 0}, {0, top});
    int i = 0;
    for (const auto& column : kColumns[kind - 1]) captions->addChild(text("Caption" + std::to_string(++i), column.caption, column.x + 10));
    content->addChild(captions);

    // The scroll frame gets the height left under the strip and the captions. With a height of 500
    // that is 464, or 414 on the resources tab.
    const Vec2 frameSize{host.size.x, host.size.y - top - kCaptionsHeight};
    auto frame = scrollFrame(host, frameSize, {0, 2});
    auto scroller = frame->getChild("Scroller");
    content->addChild(frame);

    const double width = frameSize.x - 30;
    // Raised before each use, so rows are Item_1, Item_2 and on. The number names the row and its
    // callbacks and is separate from a member's own num.
    int n = 0;
    switch (kind) {
    case BATTLE:
        for (const auto& b : kBattles) scroller->scroller().add(battleItem(++n, b, width, host));
        break;
    case PERFOMANCE:
        for (const auto& m : kPerformance) scroller->scroller().add(memberItem(++n, kind, m, width, host));
        break;
    case RESOURCES:
        for (const auto& m : kResources) scroller->scroller().add(memberItem(++n, kind, m, width, host));
        break;
    // Only APPLICANTS can get here, since the range was checked at the top.
    default:
        for (const auto& a : kApplicants) scroller->scroller().add(applicantItem(++n, a, width, host));
        break;
    }
    // Called once, after the last row is added, so that the arrangement covers all of them.
    scroller->scroller().flushAndArrange(kRowSpacing);
    return content;
}

} // namespace starbase
