#pragma once
// What a scenario run reports of its page: the loading overlay with its tip, the widgets once built,
// and, after each frame, the counters, the shield and the screen layer where they changed.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenario/TutorialReport.h"

namespace sim {
class SimHost;
class SimElement;
class SimContainer;
} // namespace sim

namespace scenario {

struct Run;

// An element of the open page by its path below the page's root ("Screen.NextButton"); none while no
// page stands or once its root has gone.
std::shared_ptr<sim::SimElement> pageElement(const sim::SimHost& h, const std::string& path);
// Its text; "" for none.
std::string pageText(const sim::SimHost& h, const std::string& path);
// The same below the root of the open popup of that identifier.
std::shared_ptr<sim::SimElement> popupElement(const sim::SimHost& h, const std::string& id, const std::string& path);
std::string popupText(const sim::SimHost& h, const std::string& id, const std::string& path);

class ScenarioPage {
public:
    // Packages queued before it (by an earlier scene on the host) are not its to report.
    explicit ScenarioPage(sim::SimHost& h);

    // The overlay of the page just opened: "tip LOADING_TIP_007, 0%", or "" without one.
    std::string overlay() const;
    // The page's layers and what stands on them, by name.
    std::string built() const;
    // The own page's badges after its build and the profile's load: "shop 12, ratings none".
    std::string badges() const;
    // What the player sees changed since the last call, as lines of the report: "frame 3 (0.75 s): titan
    // 1,500; energy 1,200". A counter that rolls on frame by frame shows its first step, and once it comes
    // to rest one line for the roll, "frames 23 to 30 (1.15 to 1.5 s): titan rolled from 30% to 46%"; what
    // a page shows while its loading overlay stands is no figure of its own, and counts from when it goes.
    std::vector<std::string> changes(const Run& run);
    // The rolls still running at the scene's end, as they stand.
    std::vector<std::string> settle(const Run& run);
    // The action bar and the widgets over map objects that came, changed or went since the last call,
    // one line each: "bar for Headquarters, level 3: Info, Upgrade", "plate over academy at (24, 8): 75%,
    // 15m", "bubble over titan_mine at (10, 20) gone".
    std::vector<std::string> overlays();
    // The pages and popups that opened or closed since the last call, what an information popup shows
    // and what the not-enough-resources popup reads, the choices of the download confirmation, the
    // packages queued for download, the rows of the new applications, of the corporation directory and
    // of a profile, the toast shown, where the corporation panel stands, a tabbed screen's tabs, what
    // its tab shows and its rows, what was sent to the corporation chat and the tutorial's steps.
    std::vector<std::string> screens();

private:
    sim::SimHost& h_;
    std::weak_ptr<void> page_;
    bool pageSeen_ = false;
    std::vector<std::string> popups_;
    std::string choices_;
    std::string hire_;  // what the hire troops screen shows
    std::string ships_; // and the starships screen
    std::string research_; // and a troop research screen
    std::size_t wanted_ = 0;
    int saved_ = 0; // the editor's stores of the base seen so far
    std::size_t developerMark_ = 0; // the journal's mark after the developer calls reported last
    std::string applications_, toast_, panelX_, panelRows_;
    std::string switch_; // the defend-base switch at rest while its popup is open
    TutorialReport tutorial_;
    std::map<std::string, std::string> lists_; // the corporation lists' rows last printed, by screen
    struct TabsShown {
        std::string tabs, shows;
        std::vector<std::string> rows;
    };
    std::map<std::string, TabsShown> tabs_; // a tabbed screen's last printed, by screen
    std::size_t sent_ = 0;                  // chat messages sent before this scene's

    // A counter's change not yet printed: one that comes the frame after its last is part of its roll.
    struct Roll {
        std::string from, to;
        int first = 0, last = 0;
        double firstAt = 0, lastAt = 0;
        int steps = 1;
        bool resting = false; // its counter went: it ends where it stood
    };
    std::vector<std::string> settled(const Run& run, bool all);
    void corporationLines(std::vector<std::string>& out);
    void tabLines(std::vector<std::string>& out);

    std::map<std::string, std::string> shown_;
    std::map<std::string, Roll> rolls_;
    std::weak_ptr<void> countersPage_; // the page whose counters shown_ holds
    std::map<std::string, std::string> overlays_;
    // What tells an overlay's change worth a line: its text, but for a bar the quarter it stands in.
    std::map<std::string, std::string> overlayMarks_;
    std::map<std::string, std::string> names_; // each overlay's name where its object stood last
    // Each overlay element's object, as first seen, and its key: where the object stood then, so that a
    // troop's health bar stays one overlay while the troop walks.
    struct Owner {
        std::weak_ptr<sim::SimElement> element;
        std::weak_ptr<sim::SimContainer> object;
        std::string key;
    };
    std::vector<Owner> owners_;
};

} // namespace scenario
