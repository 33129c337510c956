// The smallest host: it makes the Game with no services, keeps it current, opens one screen by its
// identifier and lets the Game go, as an engine would around its first frame.

#include <iostream>

#include "game/exports.h"
#include "host/Host.h"

namespace {
starbase::Game* current = nullptr;
} // namespace

starbase::Game& starbase::game() { return *current; }

int main() {
    const starbase::host::Host services{};
    auto made = starbase::exports::createGame(services, 1);
    current = made.get();
    const bool screen = starbase::exports::createScreen("scripts/ui/HUD") != nullptr;
    made.reset();
    current = nullptr;
    std::cout << (screen ? "the installed logic links and makes its screens\n" : "the installed logic makes no screen\n");
    return screen ? 0 : 1;
}
