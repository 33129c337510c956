#include "units/dron.h"

#include "core/Game.h"

// The list alone keeps a drone's entry number; a drone leaves it by taking the last one's place.
struct DronListAccess {
    static void add(Dron& d) {
        auto& list = game().world<units::State>().drons;
        d.dronSlot_ = list.size();
        list.push_back(std::static_pointer_cast<Dron>(d.shared_from_this()));
    }
    static void remove(Dron& d) {
        auto* s = game().findWorld<units::State>();
        const std::size_t slot = d.dronSlot_;
        d.dronSlot_ = ~std::size_t{0};
        if (!s || slot >= s->drons.size() || s->drons[slot].lock().get() != &d) return;
        auto& list = s->drons;
        list[slot] = std::move(list.back());
        list.pop_back();
        if (slot < list.size())
            if (auto moved = list[slot].lock()) moved->dronSlot_ = slot;
    }
};

void Dron::postConstruct() {
    BaseUnit::postConstruct();
    DronListAccess::add(*this);
}

void Dron::destroy() {
    DronListAccess::remove(*this);
    BaseUnit::destroy();
}

std::vector<std::shared_ptr<Dron>> Dron::drons() {
    std::vector<std::shared_ptr<Dron>> out;
    for (const auto& w : game().world<units::State>().drons)
        if (auto d = w.lock()) out.push_back(std::move(d));
    return out;
}
