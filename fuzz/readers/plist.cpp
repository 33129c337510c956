// The property-list reader: every node of what parses is read through PlistElem, as the logic reads
// saved scenes, profiles and replies; the tree is written and read back, and reads the same.

#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/FuzzReader.h"
#include "sim/PlistShape.h"
#include "sim/SimPlist.h"

namespace {

// What a reader can see of a node and all below it, as text.
void view(const std::shared_ptr<sim::SimPlistElem>& node, std::string& out, std::size_t depth) {
    auto* elem = node.get();
    fuzz::check(elem && node->isValid(), "a child is a valid node");
    const std::string text = node->getString();
    fuzz::check(text.find('\0') == std::string::npos, "a text ends at a NUL byte");
    out += std::to_string(node->getInt()) + (node->getBool() ? " t " : " f ") + std::to_string(text.size()) + ':' +
           text;
    const int n = node->getNumElems();
    fuzz::check(!node->plist_getElemByIndex(-1)->isValid(), "no element before the first");
    if (elem->isDict() || elem->isArray())
        fuzz::check(depth <= sim::plistShape::kMaxDepth, "a tree read nests within the limit");
    if (elem->isDict()) {
        const auto keys = elem->keys();
        fuzz::check(static_cast<int>(keys.size()) == n, "a dictionary has as many keys as elements");
        out += " {";
        for (const auto& key : keys) {
            out += std::to_string(key.size()) + ':' + key + '=';
            view(node->child(key), out, depth + 1);
        }
        out += '}';
    } else if (elem->isArray()) {
        out += " [";
        for (int i = 0; i < n; ++i) {
            view(node->elemAt(i), out, depth + 1);
            out += ',';
        }
        fuzz::check(!node->plist_getElemByIndex(n)->isValid(), "no element past the last");
        out += ']';
    } else {
        fuzz::check(n == 0, "a value has no elements");
        fuzz::check(!node->child("")->isValid(), "a value has no keys");
    }
}

std::string viewOf(const std::shared_ptr<sim::SimPlistElem>& root) {
    std::string out;
    view(root, out, 1);
    return out;
}

// Where two views part, for the failure message.
std::string whereTheyPart(const std::string& a, const std::string& b) {
    const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const auto near = [at](const std::string& v) { return "..." + v.substr(at < 40 ? 0 : at - 40, 80) + "..."; };
    return "; first: " + near(a) + " then: " + near(b);
}

std::shared_ptr<sim::SimPlistElem> writtenAndReadBack(const std::shared_ptr<sim::SimPlistElem>& tree) {
    auto back = sim::SimPlistElem::fromXml(tree->toXml());
    fuzz::check(back != nullptr, "a tree that was read is written so that it reads back");
    return back;
}

} // namespace

STARBASE_FUZZ_READER(plist) {
    const auto root = sim::SimPlistElem::fromXml(std::string(reinterpret_cast<const char*>(data), size));
    if (!root) return;
    const std::string seen = viewOf(root);
    const auto once = writtenAndReadBack(root);
    const std::string onceSeen = viewOf(once);
    // The XML form has no kind for the binary form's UIDs: they are written as {"CF$UID": n}.
    if (root->toXml().find("<key>CF$UID</key>") == std::string::npos)
        fuzz::check(onceSeen == seen, "a tree written and read back reads the same" + whereTheyPart(seen, onceSeen));
    const std::string twiceSeen = viewOf(writtenAndReadBack(once));
    fuzz::check(twiceSeen == onceSeen, "a tree written twice reads the same" + whereTheyPart(onceSeen, twiceSeen));
}
