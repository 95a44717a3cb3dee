// The rings that show how far a defence building reaches.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "game/map/model/map_fwd.h"

/// Each ring is four mirrored quarters, clockwise from the upper left. Every radius has a sprite of its own, so that
/// the line is equally thick in all.
class RangeOutLine : public Component {
 public:
  /// Radii are in cells, and 0 leaves a ring out. With `oneIN` the inner ring looks like the outer.
  void Init(float range, float inRange, bool oneIN);
  void InitPatrolRangeColor();
  void InitTowerRangeColor();
  void InitTrapRangeColor();
  void InitMonsterBattleRangeColor() { InitTrapRangeColor(); }

 private:
  std::vector<Handle<SpriteRenderer>> sprite1List, sprite2List;
  BINDINGS(RangeOutLine, sprite1List, sprite2List)
};

namespace PoolMgr_RangeOutline {

/// Draws the object's rings, if it has any.
void GetDefenceRangeOutLine(Loan<MapObject> object);

/// A ring of that kind, active under the pool's holder; those of creatures are taken as a sentry tower's.
Loan<RangeOutLine> GetSentryTowerRangeOutline();
Loan<RangeOutLine> GetTowerRangeOutline();
Loan<RangeOutLine> GetTrapRangeOutline();

/// Those of creatures too.
void RecycleSentryTowerRangeOutLine();
void RecycleTowerRangeOutLine();
void RecycleTrapRangeOutLine();
void RecycleAllRangeOutline();

}  // namespace PoolMgr_RangeOutline
