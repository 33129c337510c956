/*
 * Defines the placed debris through one constant table: a type name leads to a row with its
 * footprint, picture and depth rule. The factory row made by classRow and the objects themselves
 * look up the same table, so a kind is changed in one place. An object keeps a pointer to its row,
 * draws the row's picture once the base class is constructed, and leaves removal and reward to the
 * debris base.
 */
#include "garbage/pregenerated.h"

#include <map>

#include "buildings/base_building_parts.h"
#include "core/GameLogicHooks.h"

namespace starbase {

using namespace base_building::parts;

namespace garbage::pregenerated {

namespace {

// The arguments follow the columns of the table below. The sounds are not among them and keep
// their default.
Row row(int size, const char* sprite, bool zGround, Vec2 offset, int experience, int price, int time) {
    Row r;
    r.size = size;
    r.sprite = sprite;
    r.zGround = zGround;
    r.offset = offset;
    r.experience = experience;
    r.priceToRemove = price;
    r.timeToClear = time;
    return r;
}

// Built on the first call and never changed afterwards, so pointers to its rows stay valid and
// objects may keep them.
const std::map<std::string, Row>& rows() {
    static const std::map<std::string, Row> table = {
        {"titan_wagon", row(4, "garbage_trolley.png", true, {124, 8}, 4, 500, 20)},
        {"radio_module", row(4, "garbage_radio_module.png", true, {116, 0}, 4, 500, 20)},
        {"old_turret", row(4, "garbage_old_machinegun.png", false, {128, -10}, 4, 500, 20)},
        {"old_plasma", row(4, "garbage_old_plasma.png", false, {132, 8}, 4, 500, 20)},
        {"old_tesla", row(4, "garbage_old_tesla.png", true, {100, 0}, 6, 10000, 45)},
        {"old_generator", row(6, "garbage_old_energy_generator.png", false, {154, -8}, 7, 20000, 60)},
    };
    return table;
}

} // namespace

// Returns null for a name outside the table; each user of the pointer has to allow for that.
const Row* Objects(const std::string& typeName) {
    auto it = rows().find(typeName);
    return it == rows().end() ? nullptr : &it->second;
}

AtlasList Atlases() { return {{"garbage_pregen_0", "textures/garbage"}}; }

Object::Object(host::ContainerPtr container, const std::string& typeName)
    : base::Object(std::move(container), typeName, Atlases()), cfg(Objects(typeName)) {}

// The base class goes first, then the picture is made. With an unknown type name there is no row,
// and the object stays without a picture.
void Object::postConstruct() {
    base::Object::postConstruct();
    // the building model places it, at cellToPos(position) + offset
    if (cfg) mSprite = createSprite(cfg->sprite, GameLogic::ZLayers().ground);
}

// Kinds marked zGround lie flat: they get one fixed depth just above the ground interface layer,
// wherever they stand. The others take the depth the base class works out.
int Object::getZ() {
    if (cfg && cfg->zGround) return GameLogic::ZLayers().groundUI + 1;
    return base::Object::getZ();
}

// The lambda is needed for its return type: it turns the pointer to this file's row into one to
// the base row, which is all the shared factory code knows.
ObjectClass classRow(const std::string& typeName) {
    return base::classRow<Object>(typeName, [](const std::string& t) -> const base::Row* { return Objects(t); },
                                  [](const std::string&) { return Atlases(); });
}

} // namespace garbage::pregenerated

} // namespace starbase
