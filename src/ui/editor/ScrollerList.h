#pragma once
// One folder of the editor's object palette: the buttons it puts into the palette's scroller, each
// placing one object of its type, and the palette button they are made as.

#include <functional>
#include <map>
#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

class ScrollerList {
public:
    struct Entry {
        int _id = 0;
        std::string _path; // the icon's picture
        std::function<void()> _callback;
    };

    ScrollerList(const std::string& scrollerPath, const std::string& folderIcon);

    const std::string& getFolderIconName() const { return listIcon; }
    // Every add counts, one that replaces the entry of its id too.
    void addToBuildList(int id, const std::string& icon, std::function<void()> callback);
    // The folder's buttons in the scroller, in id order, laid out in a row.
    void createElements(const host::UIElementPtr& root) const;
    void removeElements(const host::UIElementPtr& root) const;
    bool hasCallback(const std::string& path) const { return list.count(path) != 0; }
    void callback(const std::string& path) const;

    std::string key;       // the scroller's path from the page root
    std::string buttonKey; // a button's path is this and the entry's id
    std::string listIcon;
    std::map<std::string, Entry> list; // by button path
    int listSize = 0;
};

// The palette button: a pressed-glow button holding its icon fitted into 128 x 128. An icon that cannot
// be shown is a programming error: it throws.
host::UIElementPtr createObjectButtonExt(const std::string& name, int layer, const std::string& icon, Vec2 anchor,
                                         Vec2 align, Vec2 position);
host::UIElementPtr createObjectButton(const std::string& name, int layer, const std::string& icon);

} // namespace starbase
