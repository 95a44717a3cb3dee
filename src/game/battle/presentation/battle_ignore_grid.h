// The outline of the cells on which attackers may not deploy.
#pragma once

namespace MapMgr {

void HideBattleIgnoreGrid();

}  // namespace MapMgr
