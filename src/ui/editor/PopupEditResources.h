#pragma once
// The editor's resources: the loaded base's titan, energy, antimatter and crystals, each changed through
// the value entry. In developer mode OK sets the amounts, in any other mode it adds them; Cancel drops
// them. Its texts are literals of its own.

#include <string>

#include "host/Host.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupEditResources : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupEditResources";
    static constexpr const char* RootName = "PopupEditResources";
    static constexpr Vec2 Size{450, 510};
    static constexpr long long CrystalsMax = 1000000;

    struct Record {
        long long max = 0;   // the capacity read at opening; the crystals' shown nowhere
        long long value = 0; // what OK applies: the stock at opening
        host::UIElementPtr elem;
    };
    Record Titan, Energy, Antimatter, Crystals;

protected:
    void build(Vec2 rootSize) override;
    void onShiftTopCallback() override { showValues(); }

private:
    bool developer() const;
    host::UIElementPtr createRow(const std::string& name, const std::string& label, Record& record, double y);
    void openValue(const char* title, const char* desc, const Record& record, void (PopupEditResources::*callback)(const std::string&));
    void OpenTitanValue();
    void OpenEnergyValue();
    void OpenAntimatterValue();
    void OpenCrystalsValue();
    void setResourceValue(Record& record, int rt, const std::string& text);
    void SetTitanValueCallback(const std::string& text);
    void SetEnergyValueCallback(const std::string& text);
    void SetAntimatterValueCallback(const std::string& text);
    void SetCrystalsValueCallback(const std::string& text);
    void onSetMax();
    void onSet();
    void showValues();
};

} // namespace starbase
