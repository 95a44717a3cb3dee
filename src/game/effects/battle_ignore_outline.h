// The marks on the cells of a defence map where attackers may not deploy.
#pragma once

#include <span>

#include "base/point.h"
#include "engine/scene/attributes.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "resources/view_pool.h"

/// One cell, whose near corner is its origin.
class BattleIgnoreOutline : public Component {
 public:
  /// Draws a line along each side whose neighbour is not among the closed cells.
  void ShowSelf(Point tagert, std::span<const Point> battleIgnoreGridList);
  /// It stays lent.
  void DelayHide(float delayTime);
  void Flash();

 private:
  Handle<CustomRuleTile> customRuleTile;
  BINDINGS(BattleIgnoreOutline, customRuleTile)
};

class BattleIgnoreOutlinePool : public ViewPool<BattleIgnoreOutline> {
 public:
  using ViewPool::ViewPool;

  /// Blinks every mark twice.
  void PlayFlashingAnimation();
};

inline BattleIgnoreOutlinePool PoolMgr_BattleIgnoreOutline{"BattleIgnoreOutline"};
