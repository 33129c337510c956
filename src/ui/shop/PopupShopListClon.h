#pragma once
// The second resource list: another instance of the shop list's resource list, with a state of its
// own, so that it can stand over an open shop list. The not-enough-resources popup's Buy opens it in
// that popup's place, scrolled to the packs of the missing resource. It has no tutorial, leaves the NEW
// marks alone and draws its cards plainer.

#include "ui/shop/PopupShopList.h"

namespace starbase {

class PopupShopListClon : public PopupShopList {
public:
    static constexpr const char* id = "scripts/ui/PopupShopListClon";
    static constexpr const char* RootName = "PopupShopListClon";

protected:
    const char* rootName() const override { return RootName; }
    int category() const override;
    int fill(int category) override;
    void afterLayout() override;
    bool opensWithoutShift() override { return true; }
    void onShown() override {}
    bool withTutorial() const override { return false; }
    void takeNewMarks(int) override {}
    double disabledIconAlpha() const override { return 1; }
    bool withCardExtras() const override { return false; }
};

} // namespace starbase
