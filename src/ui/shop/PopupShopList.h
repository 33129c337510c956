#pragma once
// The shop's item list: the cards of one category side by side in a horizontal scroller, with the
// player's titan, energy and crystals below. It carries every purchase of the shop: a new building (a
// placement preview), a crystal pack of the platform store, a resource pack for crystals (after the
// confirmation) and a shield. A shortage hands over to the not-enough-resources popup. The second list
// (PopupShopListClon) is another instance of its resource list, with a state of its own.

#include <optional>
#include <string>
#include <vector>

#include "uikit/Popup.h"

namespace starbase {

class PopupShopList : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupShopList";
    static constexpr const char* RootName = "PopupShopList";
    static constexpr const char* IconOwner = "PopupShopList"; // both lists; the icons stay loaded
    static constexpr Vec2 Size{960, 640};
    static constexpr Vec2 BodySize{960, 573};
    static constexpr Vec2 ScrollConSize{920, 440};
    static constexpr Vec2 ScrollerSize{914, 410};
    static constexpr double CardWidth = 304;
    static constexpr double CardSpacing = -8;
    static constexpr double CardStep = CardWidth + CardSpacing;
    static constexpr const char* ScrollerPath = "Body.ScrollCon.Scroller";
    static constexpr const char* SliderPath = "Body.ScrollCon.SliderContainer.Slider";
    static constexpr const char* CardPrefix = "Body.ScrollCon.Scroller._container.ItemButton_";
    static constexpr double CounterStep = 0.02; // seconds between two steps of a rolling counter

    // The counters by the shortage contract's numbers: titan 1, energy 2, antimatter 3, crystals 4.
    enum ResType : int { rtTitan = 1, rtEnergy = 2, rtAntimatter = 3, rtCrystal = 4 };

    // What a card shows; the builder makes its element from it.
    struct InfoBlock {
        std::string caption;
        std::optional<std::string> icon;
        std::string value;
    };
    struct Card {
        std::string titleText;
        std::string iconName; // "" for none
        std::optional<double> iconScale;
        std::optional<std::string> addIconName;
        bool isNew = false;
        bool isDisabled = false;
        std::string warningMessage;
        std::string costTypeIcon;
        std::string costValue;
        std::optional<InfoBlock> leftInfo;
        std::optional<InfoBlock> rightInfo;
    };

    // Takes new targets for the titan, energy and crystal counters; they roll to them, or jump.
    void updateAllResourceCon(bool instant = false);
    // Scrolls the resource list to the first card of a resource (the shortage numbers).
    void shiftScroll(int resourcesType);
    // The confirmed purchase of a crystal-priced pack.
    void resourcesItemPurchase(const std::string& key);
    // The pack cards follow the stock: a full storage disables its packs, one with room enables them.
    void updateScrollElems();

    void onUpdate(double dt) override;
    bool onButtonClicked(const std::string& path) override;
    void onDestroy() override;

    struct Counter {
        double cur = 0;  // shown
        double real = 0; // the target
    };
    struct ListedPack {
        std::string name;
        int card = 0;
    };

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override;

    // --- where the second list differs ------------------------------------------------------------
    virtual const char* rootName() const { return RootName; }
    // The category it opens on.
    virtual int category() const;
    // Its cards for the category; their number.
    virtual int fill(int category);
    // Right after the layout.
    virtual void afterLayout() {}
    virtual bool withTutorial() const { return true; }
    // The category's kinds count as seen.
    virtual void takeNewMarks(int category);
    // The looks of a card the second list leaves out.
    virtual double disabledIconAlpha() const { return 0.7; }
    virtual bool withCardExtras() const { return true; } // NEW banner, picture scale, overlay picture

    int fillResources();

private:
    int fillBuildings(int category);
    int fillProtection();
    void layoutCards(int count);
    void createCounters(const host::UIElementPtr& body);
    void createItem(int number, const Card& card);
    void createBuildingItem(int number, const std::string& typeName, int category);
    void createResourcesStoreItem(int number, int item);
    void createResourcesPackItem(int number, const std::string& name);
    void createProtectionItem(int number, int shield);
    void buildingItemCallback(const std::string& typeName);
    void resourcesItemCallback(const std::string& key);
    void protectionItemCallback(int shield);
    void showCounter(int slot);
    host::UIElementPtr card(int number) const;
    void setCardDisabled(const host::UIElementPtr& card, bool disabled);
    std::string cardPath(int number) const;

    Counter ResInfo[5]; // by ResType; 0 unused, antimatter stays 0
    struct {
        double timeCur = 0;
        double timeFlag = CounterStep;
    } animCounters;
    std::vector<ListedPack> mResArray; // the host's packs listed, in list order
    int cardCount_ = 0;
};

} // namespace starbase
