#pragma once
// Page and popup service and the drive of a full page's game world.

#include <string>
#include "host/Host.h"

namespace starbase {

namespace host {

// The start values a full page receives from gotoPageFromScriptWithParam (popups get none).
struct PageParams {
    int kind = 0;
    std::string text1;
    double number1 = 0;
    double number2 = 0;
    std::string text2;
    bool given = false; // false when the page was opened without start values
};

class Pages {
public:
    virtual ~Pages() = default;
    // Replaces the full-screen page: its popups close, the old page gets onDestroy, the new one onCreate
    // with the start values.
    virtual void gotoPageFromScriptWithParam(const std::string& id, int layer, int kind, const std::string& text1,
                                             double number1, double number2, const std::string& text2) = 0;
    // The same without start values.
    virtual void gotoPageFromScript(const std::string& id, int layer, bool flag = true) = 0;
    // Opens a popup at the layer (ScreenLayer: popup, or notice) and calls its onCreate.
    virtual void showPopupFromScript(const std::string& id, int layer, bool flag = true) = 0;
    // Closes the top popup; with none left the page gets onCloseTopPopup.
    virtual void closePopupFromScript(bool flag = false) = 0;
    // Closes the popup of that root wherever it stands, the popups above it staying open; with none left
    // the page gets onCloseTopPopup.
    virtual void closePopupFromScriptWithRoot(const UIElementPtr& root) = 0;
    virtual void pageFadeIn(double value) = 0; // then the page gets onFadeInDone
    virtual void pageFadeOut(double value) = 0;
    virtual void gameUpdate(double dt) = 0; // one frame of the page's map world
    virtual void gameShutdown() = 0;        // ends the page's world
    // The name the analytics service gives the screen the player is on.
    virtual void BasePage_changeAnalyticsTrackerName(const std::string& name) = 0;
};

} // namespace host

} // namespace starbase
