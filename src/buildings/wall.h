#pragma once
// Walls: one big cell each, joined in their pictures with the walls to their left and below, weighting
// the path finder's cells instead of occupying them. A selected wall can pick up the straight row it
// stands in and move it as one; a wall bought from its preview keeps the preview, which moves on to the
// next cell of the line; in the editor a dragged wall leaves a copy behind.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class Game;
class Wall;
using WallPtr = std::shared_ptr<Wall>;

// The registry of the walls standing on the map, by their cells, the walls fallen there (whose breaks
// their neighbours show), and what chain buying remembers.
namespace Walls {

WallPtr get(Vec2 cell);
void clear(Vec2 cell);
// A wall destroyed where it stood leaves the registry for the fallen ones: its cell takes a new wall.
WallPtr fallenAt(Vec2 cell);
// Raises when another wall stands there; a cell left of, right of or above the map is ignored.
void set(const WallPtr& wall, Vec2 cell);
// The cell of the last purchase; the step from the one before becomes the direction, none unless it
// is one big cell along an axis.
void setLastBuyedPos(Vec2 cell);
std::optional<Vec2> getLastBuyedPos();
std::optional<Vec2> getDirection();

// Of the current scene: its map's width is read when the scene first uses the registry.
struct World {
    explicit World(Game& game);
    int maxWidth = 0;
    std::unordered_map<long long, std::weak_ptr<Wall>> walls;  // by x + y * maxWidth
    std::unordered_map<long long, std::weak_ptr<Wall>> fallen; // the same, of the destroyed ones
};

struct State {
    std::optional<Vec2> lastBuyedPos;
    std::optional<Vec2> buildDirection;
};

} // namespace Walls

class Wall : public BaseBuilding {
public:
    // The pictures of the shapes, by the number each name ends in.
    enum Shape : int { kSingle = 1, kHorizontal = 2, kCross = 3, kVertical = 4 };
    static constexpr int kLevels = 11; // levels with pictures
    static std::string names(int levelIndex, Shape shape);
    static AtlasList Atlases();
    struct Offsets {
        Vec2 single, horizontal, vertical, cross;
    };
    static Offsets offsets();

    using BaseBuilding::BaseBuilding;
    void postConstruct() override;

    void onStateChanged(int state) override;
    void setPosition(Vec2 cell) override;
    void updateWallSpritesPositions();
    void updateSpritePosition() override { updateWallSpritesPositions(); }
    int getWeightOnMap() const { return 5; }
    bool canEstablishHere() override;
    // Commits this one wall at its cell: raises when another wall or building stands there.
    void simpleEstablishHere();
    void establishHere() override;
    void releaseWeight();
    void releaseCells() override;
    Rect getRectForMoveBuildingUI() override;
    bool isPositionValidForNewWall(Vec2 cell);
    // The next cell for chain buying, or none.
    std::optional<Vec2> getAdjacentPosition();
    void doBuy() override;
    std::vector<std::string> getHudButtonsInIdleState() override;
    void selectRow() override;
    bool isRowSelected() const { return rowIsSelected; }
    void setSelected(bool flag = false) override;
    // Refreshes the walls for which the cell is the left or lower neighbour, then this wall as if at it.
    void updateAllConnections(Vec2 cell);
    bool canPlaceWallToOtherWall(Vec2 cell);
    bool checkBreakToOtherWall(Vec2 cell);
    void updateMyConnections(std::optional<Vec2> cell = std::nullopt);
    bool getInside(Vec2 point) override;
    void unloadAllAtlases(int levelIndex) override;
    void loadAtlases(int) override {}
    void unloadAtlases(int) override {}
    void setVisualWithUpgradeLevel() override;
    void createSprites(int levelIndex) override;
    void destroySprites(int levelIndex) override;
    void createPlateIfEmpty() override {}
    void destroy() override;
    void onLevelChanged(int level) override;

    // A wall of a row and where it stands from the row's anchor.
    struct RowWall {
        std::weak_ptr<Wall> wall;
        Vec2 offset;
    };
    // False when the cell is where a wall of the records stood before its move.
    static bool notBlockedByOriginalMovedWallsPositions(Vec2 cell, const std::vector<RowWall>& records);
    // Appends the walls registered one after another from origin + step on, with their offsets.
    static void addSelectedWalls(std::vector<RowWall>& records, Vec2 origin, Vec2 step);

private:
    WallPtr selfWall() { return std::static_pointer_cast<Wall>(shared_from_this()); }
    bool registeredAt(Vec2 cell);
    // Registered here only for the join refresh, when no wall is.
    void refreshJoinsAround(Vec2 cell);
    // Out of the registry and off the grid at once, whether moving or not.
    void leaveCells();
    bool insidePicture(Vec2 point);
    std::vector<WallPtr> rowWalls() const;

    struct Sprites {
        host::SpritePtr horizontal, vertical, cross, left_break, down_break;
    } sprites;
    bool rowIsSelected = false;
    std::vector<RowWall> selectedWalls;
    std::optional<Vec2> buildingDirection; // a preview's step from its last cell to this one
    bool atlasHeld = false;                // the wall atlas, counted once from construction
    std::optional<Vec2> weightedAt;        // where its weight lies on the grid
};

BuildingConfig WallCfg();
// The factory's row: the one wall atlas at every level, the levels past the last picture's too.
ObjectClass WallClass();

} // namespace starbase
