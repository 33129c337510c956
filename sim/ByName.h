#pragma once
// A lookup by name into a list of records that tests and scenarios change freely, as a real host's
// hashed one: an index checked at every hit and built again on a miss, so that it never answers a
// record of another name.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sim {

template <class T>
class ByName {
public:
    // The first record of that name, or none.
    const T* find(const std::vector<T>& items, std::string_view name) {
        if (const T* hit = look(items, name)) return hit;
        index_.clear();
        for (std::size_t i = 0; i < items.size(); ++i) index_.try_emplace(items[i].name, i);
        return look(items, name);
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const T* look(const std::vector<T>& items, std::string_view name) const {
        auto it = index_.find(name);
        if (it == index_.end() || it->second >= items.size() || items[it->second].name != name) return nullptr;
        return &items[it->second];
    }
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

} // namespace sim
