#pragma once
// The map grid: W x H cells, each with an occupant and a path weight. Cells are projected the way a real
// map draws them, as rhombi w x h pixels wide and high (not square, axes skewed):
// cellToPos(x, y) = origin + ((x - y) * w / 2, (x + y) * h / 2), exactly inverted by posToCell;
// toGameLayer(y) = floor(y).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/BaseBorder.h"
#include "host/Camera.h"
#include "host/MapGrid.h"
#include "host/Shaker.h"

using namespace starbase;

namespace sim {

class SimHost;

// It is also the camera, the base outline and the shaker of the map.
class SimGrid : public host::MapGrid, public host::Camera, public host::BaseBorder, public host::Shaker {
public:
    explicit SimGrid(SimHost& h) : h_(h) {}

    Vec2 cellToPos(Vec2 cell) override;
    Vec2 posToCell(Vec2 px) override;
    int toGameLayer(double depthY) override;
    Vec2 getMapSize() override;
    bool checkEstablishHere(Vec2 cell, int n) override;
    bool checkEstablishHereVec2(Vec2 cell, Vec2 extent) override;
    Vec2 scaleCellToMap(Vec2 cellDelta) override;
    Vec2 getCellSizes() override;
    int rotationToIntRange(double angle, int n) override;
    void fillCellsWithObject(Vec2 anchor, int size, const host::ContainerPtr& container) override;
    void releaseCellsWithObject(Vec2 anchor, int size) override;
    void fillCellsWithWeight(Vec2 cell, int size, int weight, const host::ContainerPtr& container) override;
    void releaseCellsWithWeight(Vec2 cell, int size) override;
    host::ContainerPtr map_getObjectAt(Vec2 cell) override;
    bool map_isEmptyCell(Vec2 cell) override;
    double getCameraScale() override;
    void setCameraPos(double x, double y) override;
    void setCameraFreeze(bool frozen) override;
    Vec2 cnvPointMapToScreen(Vec2 mapPx) override;
    Vec2 tools_getScreenSize() override;
    Vec2 tools_convertScreenToWorld(Vec2 screenPx) override;
    Vec2 tools_convertWorldToScreen(Vec2 px) override;
    int maxGameLayer() override;
    bool map_isBaseCell(Vec2 cell) override;
    void doruvizu_border_recreate() override;
    void doruvizu_border_setup(double width, std::uint32_t colourA, std::uint32_t colourB) override;
    void doruvizu_border_show() override;
    void doruvizu_border_hide() override;
    void doruvizu_border_dev_setAlwaysVisible(bool visible) override;
    host::EffectsQueuePtr getVaryGameEffectsQueue() override;
    void shaker_init(const host::EffectsQueuePtr& queue) override;
    void shaker_start(double a, double b, double strength, double d) override;

    // --- the host's view of the base outline -------------------------------------------------------
    struct Border {
        double width = 0;
        std::uint32_t colourA = 0, colourB = 0;
        bool shown = false;
        bool alwaysVisible = false;
    } border;
    // A packed colour as the journal and the program show it: "0xFFRRGGBB".
    static std::string colourText(std::uint32_t colour);

    // --- test and scenario drivers -------------------------------------------------------------
    // Marks a footprint as taken (by an object, or by nothing in particular).
    void occupy(Vec2 cell, int size, const std::shared_ptr<host::GameObjectContainer>& by = nullptr);
    void release(Vec2 cell, int size);
    bool isOccupied(Vec2 cell) const;
    int weightAt(Vec2 cell) const;
    // The container occupying the cell (none when free or taken by nothing in particular).
    host::ContainerPtr occupantAt(Vec2 cell) const;
    // Cells of the map occupied by that container.
    int cellsOf(const host::ContainerPtr& container) const;
    void clear();

private:
    struct Cell {
        bool taken = false;
        std::weak_ptr<host::GameObjectContainer> occupant;
        int weight = 0;
        std::weak_ptr<host::GameObjectContainer> weightedBy;
    };
    // Every cell of the rectangle that lies on the map.
    template <class F>
    void forCells(Vec2 cell, Vec2 extent, F&& fn);
    Cell* at(int x, int y);
    const Cell* at(int x, int y) const;
    const Cell* at(Vec2 cell) const; // the cell a point of the map lies in
    void ensureSize() const;

    SimHost& h_;
    host::EffectsQueuePtr effectsQueue_ = std::make_shared<host::EffectsQueue>();
    mutable std::vector<Cell> cells_;
    mutable int w_ = 0, hgt_ = 0;
};

} // namespace sim
