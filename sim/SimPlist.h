#pragma once
// PlistElem backed by libplist: saved scenes and profiles are real property-list files and server
// replies are real dictionaries.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/PlistElem.h"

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
    long long getInt() override;

    // --- the rest of a node, for the host's own readers and writers, and for the logic to come ---
    std::shared_ptr<SimPlistElem> child(const std::string& key); // getElem, as the sim's own node
    std::shared_ptr<SimPlistElem> addDict(const std::string& key);
    void addInt(const std::string& key, long long value);
    void addBool(const std::string& key, bool value);
    void addString(const std::string& key, const std::string& value);
    bool isValid() const { return node_ != nullptr; }
    bool getBool();
    std::string getString();
    int getNumElems();
    std::shared_ptr<SimPlistElem> plist_getElemByIndex(int index); // 0-based

    // --- builders for replies, and files ---------------------------------------------------------
    std::shared_ptr<SimPlistElem> addArray(const std::string& key);
    std::shared_ptr<SimPlistElem> appendDict(); // on an array
    void appendInt(long long value);
    void appendString(const std::string& value);
    void addReal(const std::string& key, double value);
    bool isDict() const;
    bool isArray() const;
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
