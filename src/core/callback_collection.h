#pragma once
// A set of listeners that an event is fanned out to. A std::function has no identity of its own, so
// each listener is registered under a key naming it (its owner and role): registering the same key
// twice changes nothing, and unRegister takes the key. An owner is named by its serial number, never by
// its address, which a later object may have.

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace starbase {

struct CallbackKey {
    std::uint64_t owner = 0; // a logic object's serial number; 0 for a key named by its role alone
    std::string role;

    CallbackKey() = default;
    CallbackKey(std::uint64_t owner_, std::string role_) : owner(owner_), role(std::move(role_)) {}
    CallbackKey(const char* role_) : role(role_) {}
    CallbackKey(std::string role_) : role(std::move(role_)) {}
    auto operator<=>(const CallbackKey&) const = default;
};

template <class... Args>
class CallbackCollection {
public:
    using Fn = std::function<void(Args...)>;

    CallbackCollection() = default;
    // A copy has listeners of its own and a life of its own.
    CallbackCollection(const CallbackCollection& other) : callbacks_(copied(other)), live_(other.live_) {}
    // A call in progress on this collection skips what the copy replaced.
    CallbackCollection& operator=(const CallbackCollection& other) {
        if (this == &other) return *this;
        callbacks_ = copied(other);
        live_ = other.live_;
        ++generation_;
        return *this;
    }
    ~CallbackCollection() { *alive_ = false; }

    void registerCallback(const CallbackKey& key, Fn fn) {
        if (isRegistered(key)) return;
        callbacks_.push_back(std::make_shared<Entry>(Entry{key, std::move(fn)}));
        ++live_;
    }

    void unRegister(const CallbackKey& key) {
        for (const auto& e : callbacks_)
            if (!e->removed && e->key == key) {
                e->removed = true;
                --live_;
            }
        compactUnlessCalling();
    }

    // Calls the listeners registered when it starts: a listener removed before its turn is skipped,
    // one added meanwhile waits for the next call. A listener may even destroy the collection; the rest
    // are then not called. Entries removed meanwhile go once no call runs.
    void call(Args... args) {
        if (live_ == 0) return;
        const Calling calling(*this);
        const std::uint64_t generation = generation_;
        const std::size_t n = callbacks_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // held, so that the listener lives through its call whatever it does to the collection
            const std::shared_ptr<Entry> e = callbacks_[i];
            if (e->removed || !e->fn) continue;
            e->fn(args...);
            if (!*calling.alive || generation != generation_) return;
        }
    }

    bool isRegistered(const CallbackKey& key) const {
        for (const auto& e : callbacks_)
            if (!e->removed && e->key == key) return true;
        return false;
    }
    bool empty() const { return live_ == 0; }
    std::size_t size() const { return live_; }
    void clear() {
        callbacks_.clear();
        live_ = 0;
        ++generation_;
    }

private:
    struct Entry {
        CallbackKey key;
        Fn fn;
        bool removed = false;
    };
    // Counts the calls in progress while the collection lives.
    struct Calling {
        explicit Calling(CallbackCollection& c) : collection(c), alive(c.alive_) { ++c.calling_; }
        ~Calling() {
            if (!*alive) return;
            --collection.calling_;
            collection.compactUnlessCalling();
        }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;
        CallbackCollection& collection;
        const std::shared_ptr<const bool> alive;
    };

    static std::vector<std::shared_ptr<Entry>> copied(const CallbackCollection& other) {
        std::vector<std::shared_ptr<Entry>> out;
        out.reserve(other.live_);
        for (const auto& e : other.callbacks_)
            if (!e->removed) out.push_back(std::make_shared<Entry>(Entry{e->key, e->fn}));
        return out;
    }
    void compactUnlessCalling() {
        if (calling_ > 0 || live_ == callbacks_.size()) return;
        std::erase_if(callbacks_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::shared_ptr<Entry>> callbacks_;
    std::size_t live_ = 0;            // entries not removed
    std::uint64_t generation_ = 0;    // moves on when the entries are replaced as a whole
    int calling_ = 0;
    // Shared with the calls in progress, which outlive the collection when a listener destroys it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A single hook: holds one function, replaced by assignment; by default it does nothing.
template <class... Args>
class HookSlot {
public:
    using Fn = std::function<void(Args...)>;
    HookSlot() = default;
    HookSlot& operator=(Fn fn) {
        fn_ = fn ? std::make_shared<const Fn>(std::move(fn)) : nullptr;
        return *this;
    }
    // Runs the function it holds now, kept alive while it runs: the function may replace itself, or
    // destroy the slot. Running it copies no function.
    void operator()(Args... args) const {
        if (const auto fn = fn_) (*fn)(args...);
    }
    explicit operator bool() const { return fn_ != nullptr; }
    void reset() { fn_.reset(); }

private:
    std::shared_ptr<const Fn> fn_;
};

} // namespace starbase
