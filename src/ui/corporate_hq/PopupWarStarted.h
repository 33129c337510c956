#pragma once
// The earlier war announcement, with English texts of its own.

#include "ui/corporation/WarPopup.h"

namespace starbase {

class PopupWarStarted : public WarStartedPopup {
public:
    static constexpr const char* id = "scripts/ui/PopupWarStarted";

protected:
    Texts texts() const override;
};

} // namespace starbase
