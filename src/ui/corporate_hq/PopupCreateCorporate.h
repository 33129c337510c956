#pragma once
// The older create popup: names a new corporation, or edits the own one's name and motto, through the
// value entry, and records them in BufferCorpInfo at DONE! only. Its texts are English as they stand.

#include <string>

#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupCreateCorporate : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupCreateCorporate";
    static constexpr const char* RootName = "PopupCreateCorpRoot";
    static constexpr Vec2 Size{700, 560};
    static constexpr int NameMaxChar = 20;
    static constexpr int MottoMaxChar = 40;
    static constexpr const char* NamePath = "Body.InfoCon.NameCon.Button";
    static constexpr const char* MottoPath = "Body.InfoCon.MottoCon.Button";
    static constexpr const char* EditLogoPath = "Body.InfoCon.LogoCon.EditButton";
    static constexpr const char* DonePath = "Body.InfoCon.DoneButton";

    struct Entry {
        std::string text;          // "" for none
        bool isNeedUpdate = false; // a new entry waits to be shown
        host::UIElementPtr elem;
    };
    Entry mNameText, mMottoText;

protected:
    void build(Vec2 rootSize) override;
    void onShiftTopCallback() override;

private:
    host::UIElementPtr createEntryBox(const std::string& name, const std::string& caption, const std::string& hint,
                                      Entry& entry, double y);
    void openEntry(const char* title, const char* desc, const Entry& entry, int maxChar,
                   void (PopupCreateCorporate::*callback)(const std::string&));
    void onNameButton();
    void onMottoButton();
    void onNameEntered(const std::string& text);
    void onMottoEntered(const std::string& text);
    void onDone();
};

} // namespace starbase
