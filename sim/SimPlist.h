#pragma once
// PlistElem backed by libplist: saved scenes and profiles are real property-list files and server
// replies are real dictionaries.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/PlistElem.h"

using namespace starbase;

namespace sim {

class SimPlistElem : public host::PlistElem {
public:
    struct Doc;

    // A new document whose root is an empty dictionary.
    static std::shared_ptr<SimPlistElem> makeDict();
    // Of either form. A key that a dictionary holds twice keeps its first place and its last value.
    static std::shared_ptr<SimPlistElem> fromXml(const std::string& xml);
    // Reads an XML or binary property-list file; none when it cannot be read, is over 16 MiB or
    // nests deeper than 256 levels.
    static std::shared_ptr<SimPlistElem> loadFile(const std::string& path);

    SimPlistElem(std::shared_ptr<Doc> doc, void* node) : doc_(std::move(doc)), node_(node) {}

    host::PlistElemPtr getElem(const std::string& key) override { return child(key); }
    bool isValid() override { return node_ != nullptr; }
    long long getInt() override;
    bool getBool() override;
    host::PlistElemPtr addDict(const std::string& key) override { return dict(key); }
    void addInt(const std::string& key, long long value) override;
    void addBool(const std::string& key, bool value) override;
    void addString(const std::string& key, const std::string& value) override;

    // --- the rest of a node, for the host's own readers and writers ---------------------------------
    std::shared_ptr<SimPlistElem> child(const std::string& key); // getElem, as the sim's own node
    std::shared_ptr<SimPlistElem> dict(const std::string& key);  // addDict, as the sim's own node
    std::string getString() override;
    int getNumElems() override;
    host::PlistElemPtr plist_getElemByIndex(int index) override { return elemAt(index); }
    std::shared_ptr<SimPlistElem> elemAt(int index); // plist_getElemByIndex, as the sim's own node

    // --- builders for replies, and files ---------------------------------------------------------
    std::shared_ptr<SimPlistElem> addArray(const std::string& key);
    std::shared_ptr<SimPlistElem> appendDict(); // on an array
    void appendInt(long long value);
    void appendString(const std::string& value);
    void addReal(const std::string& key, double value);
    bool isDict() const;
    bool isArray() const;
    // What kind of value the node holds (the reader of a saved scene checks its fields by it).
    enum class Kind { none, dict, array, integer, real, boolean, text, other };
    Kind kind() const;
    std::vector<std::string> keys() const; // of a dictionary, in order
    std::string toXml() const;
    bool saveFile(const std::string& path) const; // XML

private:
    void set(const std::string& key, void* item);
    std::shared_ptr<SimPlistElem> wrap(void* node) const;

    std::shared_ptr<Doc> doc_;
    void* node_;
};

} // namespace sim
