#pragma once
// The war announcement with localised texts. Its namespace keeps it apart from the earlier screen of the
// same name: each of the two is a class of its own, on its own root, so closing one leaves the other.

#include "ui/corporation/WarPopup.h"

namespace starbase {
namespace corporation {

class PopupWarStarted : public WarStartedPopup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupWarStarted";

protected:
    Texts texts() const override;
};

} // namespace corporation
} // namespace starbase
