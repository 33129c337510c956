/*
 * Turns type names into numeric identities and creates map objects from the class rows registered
 * under those names. Registration interns the name and stores its row; creation looks the row up,
 * calls its factory function, stamps serial and type, adds the object to the registry and only
 * then runs its second phase. A class must therefore be registered before its first object is
 * asked for.
 */
#include "core/ObjectManager.h"

#include "core/Game.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"

namespace starbase {

// The factory alone gives an object its identity and its type.
struct ObjectFactoryAccess {
    static void identify(BaseObject& object, std::uint64_t serial, ObjectTypeId type) {
        object.serial_ = serial;
        object.typeId_ = type;
    }
};

namespace ObjectManager {

namespace {

const std::vector<std::string> kGarbageTypes = {
    // placed debris
    "titan_wagon", "radio_module", "old_turret", "old_plasma", "old_tesla", "old_generator",
    // falling debris
    "asteroid1", "asteroid2", "satellite1", "satellite2", "satellite3", "ship1", "ship2", "ship3",
};

const std::vector<std::string> kDecorationTypes = {"flag_rus"};

const std::vector<std::string> kTypeNameList(kTypeNames.begin(), kTypeNames.end());

} // namespace

const std::vector<std::string>& typeNames() { return kTypeNameList; }

// Seeds the table in the order of kTypeNames, so a built-in type's identity is its index there as
// long as no name repeats.
State::State() {
    for (std::string_view name : kTypeNames) {
        typeIds.emplace(name, static_cast<ObjectTypeId>(interned.size()));
        interned.emplace_back(name);
    }
}

// An identity is the name's index in interned: with 40 names held, a new one gets 40, and asking
// again returns 40.
ObjectTypeId internType(std::string_view name) {
    auto& s = game().state<State>();
    if (auto it = s.typeIds.find(name); it != s.typeIds.end()) return it->second;
    const auto id = static_cast<ObjectTypeId>(s.interned.size());
    s.interned.emplace_back(name);
    s.typeIds.emplace(name, id);
    return id;
}

const std::string& typeName(ObjectTypeId id) {
    const auto& interned = game().state<State>().interned;
    // Also catches kNoObjectType, the largest value of its type.
    if (id >= interned.size()) throw std::out_of_range("typeName: no type of that identity");
    return interned[id];
}
const std::vector<std::string>& garbageTypeNames() { return kGarbageTypes; }
const std::vector<std::string>& decorationTypeNames() { return kDecorationTypes; }

void registerClass(const std::string& typeName, ObjectClass row) {
    internType(typeName);
    // Registering a name again replaces its row but keeps its identity.
    game().state<State>().classes[typeName] = std::move(row);
}

const ObjectClass* getObjectTable(const std::string& typeName) {
    const auto& classes = game().state<State>().classes;
    auto it = classes.find(typeName);
    // A name can be interned and still have no row here.
    return it == classes.end() ? nullptr : &it->second;
}

// An unknown type or a factory that yields nothing gives null, while an exception from
// postConstruct reaches the caller.
BaseObjectPtr ScriptCreateGameObject(const std::string& typeName, const host::ContainerPtr& container) {
    const ObjectClass* cls = getObjectTable(typeName);
    if (!cls || !cls->create) {
        print("ObjectManager.ScriptCreateGameObject: unknown type - " + typeName);
        return nullptr;
    }
    BaseObjectPtr obj = cls->create(container, typeName);
    if (!obj) return nullptr;
    // Stamped before objects::add, so the registry and postConstruct meet an object that already
    // has its identity.
    ObjectFactoryAccess::identify(*obj, ++game().state<State>().lastSerial, internType(typeName));
    // Registered before the second phase, so init already knows its type name.
    objects::add(obj);
    try {
        obj->postConstruct();
    } catch (...) {
        // The object dies unbuilt: its entry must not outlive it.
        objects::remove(obj.get());
        throw;
    }
    return obj;
}

} // namespace ObjectManager

} // namespace starbase
