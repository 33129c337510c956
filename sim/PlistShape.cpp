#include "sim/PlistShape.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sim::plistShape {

namespace {

std::uint64_t bigEndian(const unsigned char* p, std::size_t bytes) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The object table of the binary form, as far as nesting and keys need it.
class BinaryTable {
public:
    // Where a container's references start, how many there are, and how many of them name keys.
    struct Refs {
        bool container = false;
        std::size_t at = 0;
        std::uint64_t count = 0;
        std::uint64_t keys = 0;
    };

    bool open(std::string_view data) {
        b_ = reinterpret_cast<const unsigned char*>(data.data());
        const std::size_t size = data.size();
        if (size < 8 + 32) return false;
        const unsigned char* trailer = b_ + size - 32;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        count_ = bigEndian(trailer + 8, 8);
        top_ = bigEndian(trailer + 16, 8);
        const std::uint64_t table = bigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
        if (table < 8 || table > size - 32) return false;
        table_ = static_cast<std::size_t>(table);
        return count_ > 0 && top_ < count_ && count_ <= (size - 32 - table_) / offsetSize_;
    }
    std::uint64_t count() const { return count_; }
    std::uint64_t top() const { return top_; }

    // A container's references, Refs{} for other objects, none when the object cannot be read.
    std::optional<Refs> refsOf(std::uint64_t object) const {
        const auto h = header(object);
        if (!h) return std::nullopt;
        if (h->kind != 0xa && h->kind != 0xc && h->kind != 0xd) return Refs{}; // array, set, dictionary
        const bool dict = h->kind == 0xd; // keys, then values
        if (dict && h->count > UINT64_MAX / 2) return std::nullopt;
        const std::uint64_t n = dict ? 2 * h->count : h->count;
        if (n > (table_ - h->at) / refSize_) return std::nullopt;
        return Refs{true, h->at, n, dict ? h->count : 0};
    }
    std::uint64_t ref(const Refs& refs, std::uint64_t i) const {
        return bigEndian(b_ + refs.at + i * refSize_, refSize_);
    }
    // A key must be a text without a NUL: the library makes a broken key of anything else and then
    // aborts on reading it.
    bool isKey(std::uint64_t object) const {
        const auto h = header(object);
        if (!h || (h->kind != 0x5 && h->kind != 0x6)) return false; // ASCII, UTF-16
        const std::size_t unit = h->kind == 0x5 ? 1 : 2;
        if (h->count > (table_ - h->at) / unit) return false;
        for (std::size_t i = 0; i < h->count; ++i)
            if (bigEndian(b_ + h->at + i * unit, unit) == 0) return false;
        return true;
    }

private:
    // An object's kind, its count, and where what it holds starts.
    struct Header {
        unsigned kind;
        std::uint64_t count;
        std::size_t at;
    };
    std::optional<Header> header(std::uint64_t object) const {
        const std::uint64_t at = bigEndian(b_ + table_ + object * offsetSize_, offsetSize_);
        if (at < 8 || at >= table_) return std::nullopt;
        std::size_t p = static_cast<std::size_t>(at);
        const unsigned kind = b_[p] >> 4;
        std::uint64_t n = b_[p++] & 0xfu;
        if (n == 0xf) { // the count follows as an integer object
            if (p >= table_ || (b_[p] >> 4) != 0x1) return std::nullopt;
            const std::size_t bytes = std::size_t{1} << (b_[p] & 0xfu);
            if (bytes > 8 || bytes > table_ - p - 1) return std::nullopt;
            n = bigEndian(b_ + p + 1, bytes);
            p += 1 + bytes;
        }
        return Header{kind, n, p};
    }

    const unsigned char* b_ = nullptr;
    std::size_t offsetSize_ = 0, refSize_ = 0, table_ = 0;
    std::uint64_t count_ = 0, top_ = 0;
};

// Calls fn(key, item) for each item of a dictionary, in order.
template <class F>
void forEachItem(plist_t dict, F&& fn) {
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dict, it, &key, &item);
        if (!item) break;
        fn(key ? key : "", item);
        std::free(key);
    }
    std::free(it);
}

// Calls fn on every node of a tree, without recursion.
template <class F>
void forEachNode(plist_t root, F&& fn) {
    std::vector<plist_t> todo{root};
    while (!todo.empty()) {
        const plist_t node = todo.back();
        todo.pop_back();
        fn(node);
        if (plist_get_node_type(node) == PLIST_ARRAY) {
            for (uint32_t i = 0, size = plist_array_get_size(node); i < size; ++i) todo.push_back(plist_array_get_item(node, i));
        } else if (plist_get_node_type(node) == PLIST_DICT) {
            forEachItem(node, [&todo](const char*, plist_t item) { todo.push_back(item); });
        }
    }
}

// A child that removeChild can take off cheaply: an array's last; of a dictionary, the one that
// its first key finds (keys are cut at a NUL byte, so two may read alike).
plist_t someChild(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_ARRAY: {
        const uint32_t n = plist_array_get_size(node);
        return n ? plist_array_get_item(node, n - 1) : nullptr;
    }
    case PLIST_DICT: {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        std::free(it);
        plist_t found = key ? plist_dict_get_item(node, key) : nullptr;
        std::free(key);
        return found;
    }
    default: return nullptr;
    }
}

// Frees the child; false when it could not be taken off.
bool removeChild(plist_t node, plist_t child) {
    if (plist_get_node_type(node) == PLIST_ARRAY) {
        const uint32_t before = plist_array_get_size(node);
        plist_array_remove_item(node, plist_array_get_item_index(child));
        return plist_array_get_size(node) < before;
    }
    const uint32_t before = plist_dict_get_size(node);
    char* key = nullptr;
    plist_dict_get_item_key(child, &key);
    if (key) plist_dict_remove_item(node, key);
    std::free(key);
    return plist_dict_get_size(node) < before;
}

} // namespace

bool binaryIsSafe(std::string_view data) {
    BinaryTable t;
    if (!t.open(data)) return false;
    // per object: 0 unseen, kOnPath while below it is walked, else 1 + its depth
    constexpr std::uint16_t kOnPath = UINT16_MAX;
    static_assert(kMaxDepth + 1 < kOnPath);
    std::vector<std::uint16_t> mark(static_cast<std::size_t>(t.count()), 0);
    std::vector<bool> keyChecked(static_cast<std::size_t>(t.count()), false);
    struct Frame {
        std::uint64_t object;
        BinaryTable::Refs refs;
        std::uint64_t next = 0;
        std::size_t below = 0; // the depth of the deepest child so far
    };
    std::vector<Frame> path;
    // Marks a leaf or an empty container at once, puts any other container on the path.
    const auto enter = [&](std::uint64_t object) {
        const auto refs = t.refsOf(object);
        if (!refs) return false;
        if (refs->container && path.size() + 1 > kMaxDepth) return false;
        if (refs->container && refs->count > 0) {
            mark[object] = kOnPath;
            path.push_back({object, *refs});
        } else {
            mark[object] = refs->container ? 2 : 1;
        }
        return true;
    };
    if (!enter(t.top())) return false;
    while (!path.empty()) {
        Frame& f = path.back();
        if (f.next == f.refs.count) {
            const std::size_t depth = f.below + 1;
            mark[f.object] = static_cast<std::uint16_t>(depth + 1);
            path.pop_back();
            if (!path.empty()) path.back().below = std::max(path.back().below, depth);
            continue;
        }
        const bool key = f.next < f.refs.keys;
        const std::uint64_t child = t.ref(f.refs, f.next++);
        if (child >= t.count() || mark[child] == kOnPath) return false;
        if (key && !keyChecked[child]) { // a key object may be named by many dictionaries
            if (!t.isKey(child)) return false;
            keyChecked[child] = true;
        }
        if (mark[child] == 0 && !enter(child)) return false;
        if (mark[child] == kOnPath) continue; // entered: walked next
        // a child already measured, through another path perhaps, counts at this depth as well
        const std::size_t depth = mark[child] - 1u;
        if (path.size() + depth > kMaxDepth) return false;
        path.back().below = std::max(path.back().below, depth);
    }
    return true;
}

std::size_t depthOf(plist_t node) {
    std::size_t deepest = 0;
    std::vector<std::pair<plist_t, std::size_t>> todo{{node, 1}};
    while (!todo.empty()) {
        const auto [n, depth] = todo.back();
        todo.pop_back();
        const plist_type type = plist_get_node_type(n);
        if (type == PLIST_ARRAY) {
            for (uint32_t i = 0, size = plist_array_get_size(n); i < size; ++i)
                todo.emplace_back(plist_array_get_item(n, i), depth + 1);
        } else if (type == PLIST_DICT) {
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(n, &it);
            for (plist_t item = nullptr;;) {
                plist_dict_next_item(n, it, nullptr, &item);
                if (!item) break;
                todo.emplace_back(item, depth + 1);
            }
            std::free(it);
        } else {
            continue;
        }
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

void freeFlat(plist_t root) {
    std::vector<plist_t> path{root};
    while (!path.empty()) {
        const plist_t node = path.back();
        if (const plist_t child = someChild(node)) {
            path.push_back(child);
            continue;
        }
        path.pop_back();
        if (path.empty()) {
            plist_free(node);
        } else if (!removeChild(path.back(), node)) { // childless now: the library frees it flat
            plist_free(root);                          // not expected; never loop on it
            return;
        }
    }
}

bool repeatsAKey(plist_t root) {
    bool repeated = false;
    forEachNode(root, [&repeated](plist_t node) {
        if (repeated || plist_get_node_type(node) != PLIST_DICT) return;
        std::unordered_set<std::string> keys;
        forEachItem(node, [&](const char* key, plist_t) { repeated = repeated || !keys.insert(key).second; });
    });
    return repeated;
}

void endTextsAtNul(plist_t root) {
    forEachNode(root, [](plist_t node) {
        if (plist_get_node_type(node) != PLIST_STRING) return;
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        if (text && std::memchr(text, '\0', static_cast<std::size_t>(length)))
            plist_set_string_val(node, std::string(text).c_str()); // to its first NUL
    });
}

plist_t withoutRepeats(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_ARRAY: {
        plist_t copy = plist_new_array();
        for (uint32_t i = 0, size = plist_array_get_size(node); i < size; ++i)
            plist_array_append_item(copy, withoutRepeats(plist_array_get_item(node, i)));
        return copy;
    }
    case PLIST_DICT: {
        plist_t copy = plist_new_dict();
        // a repeat replaces the value in place
        forEachItem(node, [copy](const char* key, plist_t item) { plist_dict_set_item(copy, key, withoutRepeats(item)); });
        return copy;
    }
    default: return plist_copy(node);
    }
}

} // namespace sim::plistShape
