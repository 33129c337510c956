/*
 * Reads, edits and writes property lists through light handles on libplist nodes. A handle pairs a
 * raw node with shared ownership of the whole tree, so the tree lives as long as some handle to it
 * does. Trees come from makeDict or from fromXml, which checks and tidies the input before handing
 * out a handle. Lookups that fail give a handle without a node, on which reads return empty values
 * and edits do nothing, so calls can be chained without null tests.
 */
#include "sim/SimPlist.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string_view>

#include "sim/PlistShape.h"
#include "sim/ReadFile.h"

namespace sim {

// Sole owner of the tree. Nodes inside it are freed with the root, so handles must not free
// theirs.
struct SimPlistElem::Doc {
    plist_t root = nullptr;
    ~Doc() {
        if (root) plist_free(root);
    }
};

namespace {
plist_t P(void* n) { return static_cast<plist_t>(n); }

// Saved scenes and profiles stay far below this; the parser takes no more than 32 bits of length.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
} // namespace

std::shared_ptr<SimPlistElem> SimPlistElem::makeDict() {
    auto doc = std::make_shared<Doc>();
    doc->root = plist_new_dict();
    return std::make_shared<SimPlistElem>(doc, doc->root);
}

// Takes the binary form as well as XML, and returns null for input that is refused or does not
// parse. Until Doc takes the root at the end, each early return has to free it by hand.
std::shared_ptr<SimPlistElem> SimPlistElem::fromXml(const std::string& xml) {
    using namespace plistShape;
    // The parser's length is 32 bits wide; without this test the cast below would cut a longer
    // text.
    if (xml.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
    const auto size = static_cast<uint32_t>(xml.size());
    // the binary parser recurses and trusts its keys, so that form is looked at first; a tree from
    // the XML parser is measured once parsed
    if (plist_is_binary(xml.data(), size) && !binaryIsSafe(xml)) return nullptr;
    plist_t root = nullptr;
    plist_from_memory(xml.data(), size, &root);
    if (!root) return nullptr;
    // Comes before the other passes over the tree, so they meet no tree deeper than kMaxDepth.
    if (depthOf(root) > kMaxDepth) {
        freeFlat(root);
        return nullptr;
    }
    endTextsAtNul(root);
    if (repeatsAKey(root)) {
        // Builds a second tree; the first is freed here and must not be used afterwards.
        plist_t read = withoutRepeats(root);
        plist_free(root);
        root = read;
    }
    auto doc = std::make_shared<Doc>();
    doc->root = root;
    return std::make_shared<SimPlistElem>(doc, root);
}

// Null both for a file that cannot be read within the size limit and for one that does not parse.
std::shared_ptr<SimPlistElem> SimPlistElem::loadFile(const std::string& path) {
    const FileText file = readFile(path, kMaxFileBytes);
    return file.status == FileText::ok ? fromXml(file.text) : nullptr;
}

// The new handle shares the document. A null node is allowed and gives the empty handle.
std::shared_ptr<SimPlistElem> SimPlistElem::wrap(void* node) const { return std::make_shared<SimPlistElem>(doc_, node); }

bool SimPlistElem::isDict() const { return node_ && plist_get_node_type(P(node_)) == PLIST_DICT; }
bool SimPlistElem::isArray() const { return node_ && plist_get_node_type(P(node_)) == PLIST_ARRAY; }

SimPlistElem::Kind SimPlistElem::kind() const {
    if (!node_) return Kind::none;
    switch (plist_get_node_type(P(node_))) {
    case PLIST_DICT: return Kind::dict;
    case PLIST_ARRAY: return Kind::array;
    case PLIST_UINT: return Kind::integer;
    case PLIST_REAL: return Kind::real;
    case PLIST_BOOLEAN: return Kind::boolean;
    case PLIST_STRING: return Kind::text;
    default: return Kind::other;
    }
}

// Replaces the item under the key. Handles to a replaced item would dangle, so a value of the same
// kind is changed in place instead.
void SimPlistElem::set(const std::string& key, void* item) {
    // This function owns the item it is given: the dictionary takes it over, or it is freed here
    // so that it does not leak.
    if (!isDict()) {
        plist_free(P(item));
        return;
    }
    plist_dict_set_item(P(node_), key.c_str(), P(item));
}

// Returns the dictionary already under the key with its content, or adds an empty one. A value of
// another kind is replaced, and handles to that value become invalid.
std::shared_ptr<SimPlistElem> SimPlistElem::dict(const std::string& key) {
    if (!isDict()) return wrap(nullptr);
    if (plist_t old = plist_dict_get_item(P(node_), key.c_str()); old && plist_get_node_type(old) == PLIST_DICT)
        return wrap(old);
    plist_t d = plist_new_dict();
    set(key, d);
    return wrap(d);
}

// An existing array is returned as it is, so appending continues after its old elements.
std::shared_ptr<SimPlistElem> SimPlistElem::addArray(const std::string& key) {
    if (!isDict()) return wrap(nullptr);
    if (plist_t old = plist_dict_get_item(P(node_), key.c_str()); old && plist_get_node_type(old) == PLIST_ARRAY)
        return wrap(old);
    plist_t a = plist_new_array();
    set(key, a);
    return wrap(a);
}

void SimPlistElem::addInt(const std::string& key, long long value) {
    if (!isDict()) return;
    if (plist_t old = plist_dict_get_item(P(node_), key.c_str()); old && plist_get_node_type(old) == PLIST_UINT) {
        // Negative values are stored as their unsigned 64-bit pattern: -1 becomes
        // 18446744073709551615, and getInt casts it back to -1.
        plist_set_uint_val(old, static_cast<uint64_t>(value));
        return;
    }
    set(key, plist_new_uint(static_cast<uint64_t>(value)));
}

void SimPlistElem::addReal(const std::string& key, double value) {
    if (!isDict()) return;
    // An integer under the key is another kind, so it is replaced by a new real node rather than
    // changed in place.
    if (plist_t old = plist_dict_get_item(P(node_), key.c_str()); old && plist_get_node_type(old) == PLIST_REAL) {
        plist_set_real_val(old, value);
        return;
    }
    set(key, plist_new_real(value));
}

void SimPlistElem::addBool(const std::string& key, bool value) {
    if (!isDict()) return;
    if (plist_t old = plist_dict_get_item(P(node_), key.c_str()); old && plist_get_node_type(old) == PLIST_BOOLEAN) {
        plist_set_bool_val(old, value ? 1 : 0);
        return;
    }
    set(key, plist_new_bool(value ? 1 : 0));
}

void SimPlistElem::addString(const std::string& key, const std::string& value) {
    if (!isDict()) return;
    if (plist_t old = plist_dict_get_item(P(node_), key.c_str()); old && plist_get_node_type(old) == PLIST_STRING) {
        // Passed as a C string, so the stored text ends at the first NUL byte.
        plist_set_string_val(old, value.c_str());
        return;
    }
    set(key, plist_new_string(value.c_str()));
}

// Adds a new element on each call, unlike dict, which reuses what is there.
std::shared_ptr<SimPlistElem> SimPlistElem::appendDict() {
    if (!isArray()) return wrap(nullptr);
    plist_t d = plist_new_dict();
    plist_array_append_item(P(node_), d);
    return wrap(d);
}

void SimPlistElem::appendInt(long long value) {
    // The array test comes first, so no node is created that nobody would own.
    if (isArray()) plist_array_append_item(P(node_), plist_new_uint(static_cast<uint64_t>(value)));
}

void SimPlistElem::appendString(const std::string& value) {
    if (isArray()) plist_array_append_item(P(node_), plist_new_string(value.c_str()));
}

// A missing key and a node that is no dictionary both give the empty handle.
std::shared_ptr<SimPlistElem> SimPlistElem::child(const std::string& key) {
    if (!isDict()) return wrap(nullptr);
    return wrap(plist_dict_get_item(P(node_), key.c_str()));
}

// Reals lose their fraction towards zero (2.9 gives 2, -2.9 gives -2), and booleans give 1 or 0.
// Text is not parsed: "12" reads as 0.
long long SimPlistElem::getInt() {
    if (!node_) return 0;
    switch (plist_get_node_type(P(node_))) {
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(P(node_), &v);
        return static_cast<long long>(v);
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(P(node_), &d);
        // a cast out of range is undefined: the far ends saturate, and what is no number reads as 0
        if (std::isnan(d)) return 0;
        // 2^63 is one more than the largest long long, so it must saturate already, while -2^63
        // still fits; hence >= here and a strict < below.
        if (d >= 0x1p63) return std::numeric_limits<long long>::max();
        if (d < -0x1p63) return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(P(node_), &b);
        return b ? 1 : 0;
    }
    default: return 0;
    }
}

bool SimPlistElem::getBool() {
    if (!node_) return false;
    if (plist_get_node_type(P(node_)) == PLIST_BOOLEAN) {
        uint8_t b = 0;
        plist_get_bool_val(P(node_), &b);
        return b != 0;
    }
    // Numbers count as true when their whole part is not zero, so a real of 0.5 reads as false.
    return getInt() != 0;
}

std::string SimPlistElem::getString() {
    if (!node_ || plist_get_node_type(P(node_)) != PLIST_STRING) return "";
    // By its length: the library's own getter aborts on a text that holds a NUL byte. A text ends at
    // the first, as fromXml cuts them: the forms disagree on what follows (XML zero-fills it, the
    // binary form keeps UTF-16 but drops ASCII) and the writers take C strings.
    uint64_t length = 0;
    const char* s = plist_get_string_ptr(P(node_), &length);
    if (!s) return "";
    const std::string_view text(s, static_cast<std::size_t>(length));
    // Without a NUL, find returns npos and substr keeps the whole text. The copy is needed because
    // the bytes belong to the node.
    return std::string(text.substr(0, text.find('\0')));
}

std::vector<std::string> SimPlistElem::keys() const {
    std::vector<std::string> out;
    if (!isDict()) return out;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(P(node_), &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(P(node_), it, &key, &value);
        // A null value marks the end of the dictionary.
        if (!value) break;
        out.emplace_back(key ? key : "");
        // The library hands out a fresh copy of the key each time, and the caller has to free it,
        // as it does the iterator below.
        std::free(key);
    }
    std::free(it);
    return out;
}

int SimPlistElem::getNumElems() {
    if (!node_) return 0;
    if (isArray()) return static_cast<int>(plist_array_get_size(P(node_)));
    // Counts key and value pairs, not single nodes.
    if (isDict()) return static_cast<int>(plist_dict_get_size(P(node_)));
    return 0;
}

std::shared_ptr<SimPlistElem> SimPlistElem::elemAt(int index) {
    // Negative indexes must be refused before the unsigned cast below, which would turn -1 into
    // 4294967295.
    if (!isArray() || index < 0 || index >= static_cast<int>(plist_array_get_size(P(node_)))) return wrap(nullptr);
    return wrap(plist_array_get_item(P(node_), static_cast<uint32_t>(index)));
}

// Writes the part of the tree under this node, so a handle to an inner node gives just that part.
std::string SimPlistElem::toXml() const {
    if (!node_) return "";
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(P(node_), &xml, &len);
    // Copied with its length before the library's buffer is released.
    std::string out = xml ? std::string(xml, len) : "";
    plist_to_xml_free(xml);
    return out;
}

bool SimPlistElem::saveFile(const std::string& path) const {
    // Made before the file is opened, because opening truncates it: a handle without a node leaves
    // an existing file untouched.
    const std::string xml = toXml();
    if (xml.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << xml;
    return static_cast<bool>(out);
}

} // namespace sim
