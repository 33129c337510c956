#pragma once
// The titan mine: its fill grows by cumulative pictures over the mine.

#include "buildings/mine/base_mine.h"

namespace starbase {

class TitanMine : public BaseMine {
public:
    using BaseMine::BaseMine;
};

BuildingConfig TitanMineCfg();

} // namespace starbase
