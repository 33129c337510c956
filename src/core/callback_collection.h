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
    CallbackCollection(const CallbackCollection& other) : callbacks_(other.callbacks_), lastId_(other.lastId_) {}
    // Fresh identities, so a call in progress on this collection skips what the copy replaced.
    CallbackCollection& operator=(const CallbackCollection& other) {
        if (this == &other) return *this;
        std::vector<Entry> copy = other.callbacks_;
        for (auto& e : copy) e.id = ++lastId_;
        callbacks_ = std::move(copy);
        return *this;
    }
    ~CallbackCollection() { *alive_ = false; }

    void registerCallback(const CallbackKey& key, Fn fn) {
        for (const auto& e : callbacks_)
            if (e.key == key) return;
        callbacks_.push_back({key, std::move(fn), ++lastId_});
    }

    void unRegister(const CallbackKey& key) {
        std::erase_if(callbacks_, [&](const Entry& e) { return e.key == key; });
    }

    // Calls a snapshot: a listener removed before its turn is skipped, one added meanwhile waits for
    // the next call. A listener may even destroy the collection; the rest are then not called.
    void call(Args... args) {
        if (callbacks_.empty()) return;
        std::vector<std::pair<std::uint64_t, Fn>> snapshot;
        snapshot.reserve(callbacks_.size());
        for (const auto& e : callbacks_) snapshot.emplace_back(e.id, e.fn);
        const std::shared_ptr<const bool> alive = alive_;
        for (auto& [id, fn] : snapshot) {
            if (!*alive) return;
            if (!isRegistered(id)) continue;
            if (fn) fn(args...);
        }
    }

    bool isRegistered(const CallbackKey& key) const {
        for (const auto& e : callbacks_)
            if (e.key == key) return true;
        return false;
    }
    bool empty() const { return callbacks_.empty(); }
    std::size_t size() const { return callbacks_.size(); }
    void clear() { callbacks_.clear(); }

private:
    struct Entry {
        CallbackKey key;
        Fn fn;
        std::uint64_t id;
    };
    bool isRegistered(std::uint64_t id) const {
        for (const auto& e : callbacks_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> callbacks_;
    std::uint64_t lastId_ = 0;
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
        fn_ = std::move(fn);
        return *this;
    }
    // Runs a copy: the function may replace itself, or destroy the slot, while it runs.
    void operator()(Args... args) const {
        if (auto fn = fn_) fn(args...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    void reset() { fn_ = nullptr; }

private:
    Fn fn_;
};
