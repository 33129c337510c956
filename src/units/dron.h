#pragma once
// The builder drone of a drone pod (and, as its subclass, the advisor drone).

#include <cstddef>
#include <memory>
#include <vector>

#include "units/base.h"

class BaseBuilding;
class DronPod;

class Dron : public BaseUnit {
public:
    using BaseUnit::BaseUnit;
    // A drone joins drons when constructed and leaves it when destroyed.
    void postConstruct() override;
    void destroy() override;
    // Flies back to its home pod, when it has one.
    virtual void goToHome() {}
    // A building in a work state asks for the drone: true when the drone takes the job.
    virtual bool requestToWork(const std::shared_ptr<BaseBuilding>&) { return false; }
    // The building's work ended: a drone working on it flies home.
    virtual void cancelRequestToWork(const std::shared_ptr<BaseBuilding>&) {}
    // The building was set down at a new place (or the drone's pod at its first place).
    virtual void buildEstablished(const std::shared_ptr<BaseBuilding>&) {}
    // Binds the drone to its home pod, on whose centre it parks.
    virtual void setHomeDronPod(const std::shared_ptr<DronPod>&) {}

    // Every live drone; no order.
    static std::vector<std::shared_ptr<Dron>> drons();

private:
    friend struct DronListAccess;
    std::size_t dronSlot_ = ~std::size_t{0}; // its entry in the drone list, which it leaves in one step
};
