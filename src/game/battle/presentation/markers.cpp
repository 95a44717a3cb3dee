#include "game/battle/presentation/markers.h"

#include "engine/scene/time.h"
#include "game/map/view/map_object.h"
#include "game/pvp/hud/battle_markers.h"
#include "resources/view_pool.h"

namespace {

constexpr float kLockPauseSeconds = 1;

ViewPool<BattleComponent_Feedback> battleFeedbookPool{"BattleComponent_Feedback"};
ViewPool<BattleComponent_Flag> battleFlagPool{
    "BattleComponent_Flag",
    PoolMgr::PoolRoot,
    {.beforeOne = &BattleComponent_Flag::Clear, .beforeAll = &BattleComponent_Flag::Clear}};
ViewPool<BattleComponent_Locking> battleLockPool{
    "BattleComponent_Locking", PoolMgr::PoolRoot, {.beforeAll = &BattleComponent_Locking::Clear}};
float lockPause = 0;  ///< Seconds until the next sight may show.

}  // namespace

namespace BattleSystem {

Loan<BattleComponent_Flag> GetOneBattleFlag() { return battleFlagPool.Get(); }

void RecycleBattleFlag(BattleComponent_Flag& marker) { battleFlagPool.RecycleOne(marker); }

void RecycleBattleFeed(BattleComponent_Feedback& marker) { battleFeedbookPool.RecycleOne(marker); }

void ShowFeedback(Vec2 position) {
  const Loan<BattleComponent_Feedback> marker = battleFeedbookPool.Get();
  marker->GetNode().SetPosition(Vec3(position, 0));
  marker->Initialize();
}

void TryLockOn(const Loan<MapObject>& target) {
  if (lockPause > 0) return;
  lockPause = kLockPauseSeconds;
  if (!target) return;
  const Loan<BattleComponent_Locking> marker = battleLockPool.Get();
  marker->GetNode().SetPosition(target->LogicPosition());
  marker->Refresh();
}

void UpdateMarkers() { lockPause = std::max(lockPause - Time::Delta(), 0.f); }

void ClearMarkers() {
  lockPause = 0;
  battleFlagPool.RecycleAll();
  battleLockPool.RecycleAll();
  battleFeedbookPool.RecycleAll();
}

}  // namespace BattleSystem
