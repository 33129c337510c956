#pragma once
// The builder drone of a drone pod (and, as its subclass, the advisor drone).

#include <memory>
#include <vector>

#include "units/base.h"

class Dron : public BaseUnit {
public:
    using BaseUnit::BaseUnit;
    // A drone joins drons when constructed and leaves it when destroyed.
    void postConstruct() override;
    void destroy() override;
    // Flies back to its home pod, when it has one.
    virtual void goToHome() {}

    // Every live drone; no order.
    static std::vector<std::shared_ptr<Dron>> drons();
};
