/*
 * Turns the host calls journaled since the previous report into lines about the tutorial: one for
 * each step with its milestone and text keys, then one if it was completed or its overlay removed.
 * The journal tells what happened, while the element tree tells only what is on screen now, so
 * just the last step can be described by its looks. That description finds the overlay and reads
 * its box, the gaps between its walls, its lock, hands and banners. Reading it changes nothing;
 * asking for the lines moves the journal mark on.
 */
#include "scenario/TutorialReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace scenario {

using namespace sim;

namespace {

// These must match the start of the journal's lines to the letter: with a changed wording the
// lines are passed over without an error. The step's number begins right where the first one ends.
constexpr std::string_view kStepLine = "log: TutorialPanel.nextStep(): step ";
constexpr std::string_view kKeyLine = "localization_getString(\"TUTORIAL_";
constexpr std::string_view kMilestoneLine = "completeCurrentStep(";
constexpr std::string_view kCompletedLine = "setCompleted(true)";
constexpr std::string_view kRemovedLine = "log: TutorialPanel: removed";
constexpr const char* kOverlay = "TutorialPanel";

std::string point(Vec2 p) { return "(" + numberToString(std::round(p.x)) + ", " + numberToString(std::round(p.y)) + ")"; }

// The overlay where it hangs: under the page's "Screen", the page's root or a popup's root; none while
// it is detached or gone.
SimElementPtr findOverlay(const SimHost& h) {
    // The page comes before the popups, and the first overlay found wins.
    std::vector<SimElementPtr> roots;
    if (const auto& page = h.pages.page()) roots.push_back(asSim(page->root));
    for (const auto& p : h.pages.popups()) roots.push_back(asSim(p.root));
    for (const auto& root : roots) {
        if (!root || !root->valid) continue;
        if (auto o = asSim(root->getChild(kOverlay))) return o;
        if (auto screen = asSim(root->getChild("Screen")))
            if (auto o = asSim(screen->getChild(kOverlay))) return o;
    }
    return nullptr;
}

struct Box {
    Vec2 from, to;
};

// The parts of the screen no shown wall covers, each as the box around it.
std::vector<Box> openAreas(const std::vector<Box>& walls, Vec2 screen) {
    std::vector<double> xs{0, screen.x}, ys{0, screen.y};
    for (const auto& w : walls) {
        for (double x : {w.from.x, w.to.x})
            if (x > 0 && x < screen.x) xs.push_back(x);
        for (double y : {w.from.y, w.to.y})
            if (y > 0 && y < screen.y) ys.push_back(y);
    }
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        // Walls often share an edge, and a repeated one would make cells without width. Removing
        // repeats this way needs the sorted order.
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    const std::size_t columns = xs.size() - 1, rows = ys.size() - 1;
    std::vector<int> cell(columns * rows, 0); // 0 open, 1 covered, 2 taken into an area
    for (std::size_t i = 0; i < columns; ++i)
        for (std::size_t j = 0; j < rows; ++j) {
            // The centre speaks for the whole cell, since no wall's edge runs through the inside
            // of one.
            const Vec2 c{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
            for (const auto& w : walls)
                if (w.from.x <= c.x && c.x <= w.to.x && w.from.y <= c.y && c.y <= w.to.y) cell[i * rows + j] = 1;
        }
    std::vector<Box> out;
    for (std::size_t start = 0; start < cell.size(); ++start) {
        if (cell[start] != 0) continue;
        // Starts inside out, so the first cell taken sets all four sides.
        Box area{{screen.x, screen.y}, {0, 0}};
        std::vector<std::size_t> todo{start};
        cell[start] = 2;
        while (!todo.empty()) {
            const std::size_t k = todo.back();
            todo.pop_back();
            // Cells are stored column by column: a step of one changes the row, a step of a
            // column's length changes the column. With 3 rows, cell 7 is column 2, row 1.
            const std::size_t i = k / rows, j = k % rows;
            area.from = {std::min(area.from.x, xs[i]), std::min(area.from.y, ys[j])};
            area.to = {std::max(area.to.x, xs[i + 1]), std::max(area.to.y, ys[j + 1])};
            auto visit = [&](std::size_t n) {
                if (cell[n] == 0) {
                    // Marked when queued, not when handled, so a cell reachable from two sides
                    // enters the list once. Only cells sharing a side are joined; areas touching
                    // at a corner stay apart.
                    cell[n] = 2;
                    todo.push_back(n);
                }
            };
            if (i > 0) visit(k - rows);
            if (i + 1 < columns) visit(k + rows);
            if (j > 0) visit(k - 1);
            if (j + 1 < rows) visit(k + 1);
        }
        out.push_back(area);
    }
    return out;
}

// The topmost shown button of the overlay's screen under a point, by its path; "" for none.
std::string buttonAt(const SimElementPtr& overlay, Vec2 p) {
    auto root = overlay->root();
    std::string found;
    std::optional<int> layer;
    root->forEach([&](SimElement& e) {
        // A button on the same layer replaces the one found before, so among equals the last
        // visited wins.
        if (!e.buttonPart || !e.shownOnScreen() || (layer && e.globalLayer() < *layer)) return;
        // Skips the overlay's own buttons, which would otherwise hide the game button that the gap
        // leaves free.
        for (auto a = e.parent.lock(); a; a = a->parent.lock())
            if (a == overlay) return;
        const auto [from, to] = e.screenBox();
        if (p.x < from.x || p.x > to.x || p.y < from.y || p.y > to.y) return;
        layer = e.globalLayer();
        found = e.pathFrom(root.get());
    });
    return found;
}

} // namespace

TutorialReport::TutorialReport(const SimHost& h) : h_(h), mark_(h.journal.mark()) {}

std::string TutorialReport::look() const {
    auto overlay = findOverlay(h_);
    if (!overlay) return "off the screen";
    auto shown = [&](const char* path) {
        auto e = asSim(overlay->getChildByPath(path));
        // A missing element and a hidden one give the same null, so both are reported as hidden.
        return e && e->shownOnScreen() ? e : nullptr;
    };
    std::string out;
    if (auto box = shown("HelperCon")) {
        out = box->align.y == 2 ? "box at the bottom" : "box at the top";
        if (!shown("HelperCon.MainText")) out += ", main text hidden";
        if (!shown("HelperCon.ActionText")) out += ", action text hidden";
    } else {
        out = "box hidden";
    }
    std::vector<Box> walls;
    for (const char* name : {"Wall_1", "Wall_2", "Wall_3", "Wall_4"})
        if (auto w = shown(name)) walls.push_back({w->touchBox().first, w->touchBox().second});
    const Vec2 screen = h_.state.screenSize;
    const auto open = openAreas(walls, screen);
    // Tested before the areas, because without walls the whole screen would come back as one
    // opening.
    if (walls.empty()) {
        out += "; no walls";
    } else if (open.empty()) {
        out += "; full wall";
    } else {
        for (std::size_t i = 0; i < open.size(); ++i) {
            out += (i == 0 ? "; open " : " and ") + point(open[i].from) + " to " + point(open[i].to);
            // Asks at the middle of the gap: for (0, 40) to (100, 100) that is (50, 70). A button
            // lying off the middle is not named.
            const auto over = buttonAt(overlay, (open[i].from + open[i].to) / 2);
            if (!over.empty()) out += " over " + over;
        }
    }
    if (shown("Button")) out += "; lock";
    std::string hands;
    for (const auto& c : overlay->children) {
        if (!c->name.ends_with("HandCon") || !c->shownOnScreen()) continue;
        const auto [from, to] = c->screenBox();
        hands += (hands.empty() ? "" : ", ") + c->name + " at " + point((from + to) / 2);
    }
    out += hands.empty() ? "; no hand" : "; hand " + hands;
    if (auto banners = shown("BuildingsBanner")) out += "; " + std::to_string(banners->children.size()) + " banners";
    return out;
}

std::vector<std::string> TutorialReport::lines() {
    // Keys and milestones belong to the step logged last before them; those ahead of the first
    // step line are dropped.
    std::vector<Step> steps;
    bool completed = false, removed = false;
    for (const auto& l : h_.journal.since(mark_)) {
        const std::string_view line = l;
        if (line.starts_with(kStepLine)) {
            // Parses from the string, not the view, since atoi needs a closing NUL; it stops at
            // the first character after the number.
            steps.push_back({std::atoi(l.c_str() + kStepLine.size()), {}, {}});
        } else if (line.starts_with(kKeyLine) && !steps.empty()) {
            // The key is the text between the first two quotes, so its "TUTORIAL_" prefix stays in
            // the report.
            const auto key = line.substr(line.find('"') + 1);
            steps.back().keys.emplace_back(key.substr(0, key.find('"')));
        } else if (line.starts_with(kMilestoneLine) && !steps.empty()) {
            // Takes the text up to the first closing bracket, "intro" from
            // "completeCurrentStep(intro)". A second milestone in one step replaces the first.
            steps.back().milestone = std::string(line.substr(kMilestoneLine.size(), line.find(')') - kMilestoneLine.size()));
        } else if (line.starts_with(kCompletedLine)) {
            completed = true;
        } else if (line.starts_with(kRemovedLine)) {
            removed = true;
        }
    }
    mark_ = h_.journal.mark();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        std::string line = "tutorial step " + std::to_string(s.number);
        if (!s.milestone.empty()) line += ", milestone " + s.milestone;
        line += ": ";
        for (std::size_t k = 0; k < s.keys.size(); ++k) line += (k ? " / " : "") + s.keys[k];
        if (!s.keys.empty()) line += "; ";
        // With steps 3, 4 and 5 in one batch, 3 and 4 were already replaced and only 5 can be
        // looked at. If the batch also holds a removal, not even the last one is.
        line += i + 1 < steps.size() || removed ? "shown no time" : look();
        out.push_back(std::move(line));
    }
    if (completed || removed)
        out.push_back(completed && removed ? "tutorial completed, overlay removed"
                      : completed          ? "tutorial completed"
                                           : "tutorial overlay removed");
    return out;
}

} // namespace scenario
