// Gives back the widgets that a map leaves behind.
#pragma once

namespace PoolMgr {

void RecycleAllClearRuinEffect();
void RecycleAllTextLabel();
void RecycleAllTerrainBoundarySubSet();
void RecycleAllBombBox();
void RecycleAllTopTipUICtrl();

}  // namespace PoolMgr
