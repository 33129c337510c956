#pragma once
// What debris and decorations share: objects of the base that the player has the host take away
// (debris removed, decorations sold), without a level, dragged only in the editor, and whose atlases
// are counted as a whole from construction to destruction.

#include <string>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class RemovableObject : public BaseBuilding {
public:
    RemovableObject(host::ContainerPtr container, std::string name, AtlasList atlases);
    void postConstruct() override;

    bool isBuilding() override { return false; }
    // Only the editor moves them; elsewhere a selection picks nothing up.
    bool canDrag() override;
    void startMove() override;
    void endMove() override;
    // Removed: nothing; being removed: "cancel"; otherwise the kind's own button.
    std::vector<std::string> getHudButtons() override;
    bool update(double dt) override;
    bool doCancel() override;
    double getWorkTimeTotal() override;
    double getWorkTimeLeft() override;
    // The host reports the removal (or sale) done.
    virtual void onRemoveFinished();
    void initWithPlistElem(const host::PlistElemPtr& entry) override;
    void saveToPlist(const host::PlistElemPtr& entry) override;
    // The kind's atlases are held whole; there is no level art to count.
    void loadAtlases(int) override {}
    void unloadAtlases(int) override {}
    void destroy() override;

protected:
    virtual std::string removeButton() const = 0;
    // Placed at the record's cell.
    void placeAtRecord();

    std::string name;  // the type name, as the scene entry writes it
    AtlasList atlases; // referenced from construction to destruction

private:
    bool atlasesHeld = false;
};

} // namespace starbase
