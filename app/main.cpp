// starbase: runs a scenario headless through the simulated host and prints what happened.

#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "scenario/Scenario.h"

int main(int argc, char** argv) {
    CLI::App app{"starbase: the game logic of a space-strategy game, run headless on a simulated host"};
    std::string path;
    scenario::RunOptions options;
    app.add_option("scenario", path, "scenario file (JSON); the built-in default scenario when omitted");
    app.add_flag("--journal", options.journal, "print the host-call journal as well");
    app.add_option("--save-scene", options.saveScene, "save the scene at the end of the run to this property-list file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "starbase: " << e.what() << "\n";
        return 2;
    }

    try {
        const scenario::Scenario scenario = path.empty()
                                                ? scenario::Scenario::parse(scenario::Scenario::defaultJson(), "default scenario")
                                                : scenario::Scenario::load(path);
        // A run that fails half-way (a tap on nothing) prints its one error line and no half report.
        std::ostringstream report;
        const int status = scenario::runScenario(scenario, report, options);
        std::cout << report.str();
        return status;
    } catch (const std::exception& e) { // a ScenarioError among them
        std::cerr << "starbase: " << e.what() << "\n";
        return 2;
    }
}
