#pragma once
// The titan mine: its fill grows by cumulative pictures over the mine.

#include "buildings/mine/base_mine.h"

class TitanMine : public BaseMine {
public:
    using BaseMine::BaseMine;
};

BuildingConfig TitanMineCfg();
