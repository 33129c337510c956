#pragma once
// The one object holding all state the logic keeps between host calls. The host makes it when it starts
// the logic (a test makes a fresh one per test) and provides game().
//
// Each module keeps its state in a struct of its own and reaches it from its own files:
//     game().state<timed::State>()   the module's state, made on first use, kept while the Game lives
//     game().world<T>()              the module's part of the current game world, made on first use;
//                                    beginWorld() drops every such part at once
// so adding a module or giving one more state edits no shared header. A state struct is built with
// its default constructor, or with the Game when it takes one.

#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/Host.h"

namespace starbase {

class Game;

// States indexed by their type. They are destroyed in the reverse order of their making, so a state
// made while another was built goes after it.
class StateStore {
public:
    StateStore() = default;
    StateStore(StateStore&& other) noexcept = default;
    StateStore& operator=(StateStore&& other) noexcept;
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;
    ~StateStore() { clear(); }

    template <class T>
    T& get(Game& game) {
        if (T* found = find<T>()) return *found;
        auto slot = std::make_unique<Holder<T>>(game);
        T& made = slot->value;
        index_.emplace(key<T>(), &made);
        slots_.push_back({key<T>(), std::move(slot)});
        return made;
    }

    template <class T>
    T* find() const {
        auto it = index_.find(key<T>());
        return it == index_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Destroys every state, the last made first. A destructor may still look states up meanwhile.
    void clear();

private:
    template <class T>
    struct Key {
        static constexpr char id = 0;
    };
    template <class T>
    static const void* key() {
        return &Key<T>::id;
    }

    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder final : Slot {
        explicit Holder(Game& game) : value(make(game)) {}
        static T make(Game& game) {
            if constexpr (std::is_constructible_v<T, Game&>) return T(game);
            else return T();
        }
        T value;
    };

    std::unordered_map<const void*, void*> index_;
    std::vector<std::pair<const void*, std::unique_ptr<Slot>>> slots_;
};

class Game {
public:
    explicit Game(const host::Host& services, std::uint32_t seed = 0);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    host::Host host;

    // The one seeded generator; every random choice of the logic comes from it.
    std::mt19937& random() { return random_; }

    template <class T>
    T& state() {
        return modules_.get<T>(*this);
    }
    template <class T>
    T& world() {
        return world_.get<T>(*this);
    }
    // The same without making it: none when it is not there (not yet, or no more while the Game goes).
    template <class T>
    T* findState() const {
        return modules_.find<T>();
    }
    template <class T>
    T* findWorld() const {
        return world_.find<T>();
    }

    // A new game world starts loading: every part of the previous one goes, as a whole. While a call
    // still runs in the world that was current (a timer's tick: WorldInUse), its parts go only once
    // that call returns.
    void beginWorld();
    // Counts the worlds begun, so that a call can tell that its world was replaced meanwhile.
    std::uint64_t worldNumber() const { return worldNumber_; }

    // Keeps the current world's parts alive for as long as it lives, whatever beginWorld does meanwhile.
    class WorldInUse {
    public:
        explicit WorldInUse(Game& game) : game_(game) { ++game_.worldsInUse_; }
        ~WorldInUse();
        WorldInUse(const WorldInUse&) = delete;
        WorldInUse& operator=(const WorldInUse&) = delete;

    private:
        Game& game_;
    };

private:
    std::mt19937 random_;
    StateStore modules_;
    StateStore world_;
    std::uint64_t worldNumber_ = 0;
    int worldsInUse_ = 0;
    std::vector<StateStore> replaced_; // worlds replaced while in use, until the last use returns
};

// The current Game. Provided by the host, which owns the Game it made and keeps it current until it
// has destroyed it.
Game& game();

} // namespace starbase
