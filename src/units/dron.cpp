#include "units/dron.h"

#include "core/Game.h"

void Dron::postConstruct() {
    BaseUnit::postConstruct();
    game().world<units::State>().drons.push_back(std::static_pointer_cast<Dron>(shared_from_this()));
}

void Dron::destroy() {
    std::erase_if(game().world<units::State>().drons, [this](const auto& w) {
        auto d = w.lock();
        return !d || d.get() == this;
    });
    BaseUnit::destroy();
}

std::vector<std::shared_ptr<Dron>> Dron::drons() {
    std::vector<std::shared_ptr<Dron>> out;
    for (const auto& w : game().world<units::State>().drons)
        if (auto d = w.lock()) out.push_back(std::move(d));
    return out;
}
