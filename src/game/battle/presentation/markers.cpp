/*
 * Lends the battle map's markers from three pools and limits how often a lock-on sight appears.
 * ShowFeedback and TryLockOn place a marker and start it themselves, while a flag is handed to the
 * caller to place. UpdateMarkers has to run regularly, or no second sight would show before
 * ClearMarkers.
 */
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
// A new sight shows at most once a second.
bool canLocking = true;
float lockingTiemr = 0;  ///< Seconds since the last sight showed.

Loan<BattleComponent_Locking> GetOneBattleLocking() { return battleLockPool.Get(); }
Loan<BattleComponent_Feedback> GetOneBattleFeedbook() { return battleFeedbookPool.Get(); }

}  // namespace

namespace BattleSystem {

Loan<BattleComponent_Flag> GetOneBattleFlag() { return battleFlagPool.Get(); }

void RecycleBattleFlag(BattleComponent_Flag& marker) { battleFlagPool.RecycleOne(marker); }

void RecycleBattleFeed(BattleComponent_Feedback& marker) { battleFeedbookPool.RecycleOne(marker); }

void ShowFeedback(Vec2 position) {
  const Loan<BattleComponent_Feedback> marker = GetOneBattleFeedbook();
  marker->GetNode().SetPosition(Vec3(position, 0));
  marker->Initialize();
}

void TryLockOn(const Loan<MapObject>& target) {
  // The turn is taken before the target is tested, in one step that also closes the gate.
  if (!std::exchange(canLocking, false)) return;
  if (!target) return;
  const Loan<BattleComponent_Locking> marker = GetOneBattleLocking();
  marker->GetNode().SetPosition(target->LogicPosition());
  marker->Refresh();
}

void UpdateMarkers() {
  if (canLocking) return;
  lockingTiemr += Time::Delta();
  // With frames of 0.4 seconds the gate opens at the third, at 1.2; the surplus is dropped, not
  // carried over.
  if (lockingTiemr < kLockPauseSeconds) return;
  lockingTiemr = 0;
  canLocking = true;
}

void ClearMarkers() {
  // The gate opens again here, so the first sight of the next battle does not wait out the last
  // pause.
  canLocking = true;
  lockingTiemr = 0;
  battleFlagPool.RecycleAll();
  battleLockPool.RecycleAll();
  battleFeedbookPool.RecycleAll();
}

}  // namespace BattleSystem
