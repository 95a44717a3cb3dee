// Gives back the widgets that a map leaves behind.
#pragma once

namespace PoolMgr {

void RecycleAllTextLabel();
void RecycleAllTopTipUICtrl();

}  // namespace PoolMgr
