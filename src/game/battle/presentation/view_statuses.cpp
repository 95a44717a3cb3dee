/*
 * Moves a unit's view from one status to the next and runs the work of each. SwitchStatus records
 * the change on the view, ends a HighFrequencyAttack that was running and then starts the new
 * status through StatusEnter. UpdateStatus does the per-frame work, which only Attacking and
 * HighFrequencyAttack have. Nothing is stored here: the status lives on the view, and the target
 * is looked up anew for each call.
 */
#include "game/battle/presentation/view_statuses.h"

#include "base/debug.h"
#include "battle/logic_map_object.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/aiming.h"
#include "game/battle/presentation/base_camp_collapse.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/battle/presentation/markers.h"
#include "game/battle/presentation/unit_views.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace BattleSystem {
namespace {

void StatusEnter(const Loan<MapObject>& view) {
  switch (view->CurrentStatus) {
    case StatusName::Idle:
      return IdleStatusEnter(view);
    case StatusName::MoveToAttack:
      return MoveToAttackStatusEnter(view);
    case StatusName::Attacking:
      return AttackingStatusEnter(view);
    case StatusName::AttackWait:
      return AttackWaitStatusEnter(view);
    case StatusName::HighFrequencyAttack:
      view->attackedNumber = 0;
      return view->HighFrequencyAttackStatusEnter(GetTargetByAttacker(*view));
    case StatusName::Warning:
      view->SetActive(true);  // a trap is hidden until it springs
      return view->WarningStatusEnter();
    case StatusName::DeadStatus:
      return DeadStatusEnter(view);
    default:
      return;
  }
}

}  // namespace

void SwitchStatus(Loan<MapObject> view, StatusName next) {
  // The check relies on the order of the enum: a value after HighFrequencyAttack is refused and
  // the view keeps its status. An earlier value without a case in StatusEnter is recorded but
  // starts nothing.
  if (next > StatusName::HighFrequencyAttack) {
    return Debug::LogError(Format("要切换的状态未注册，请先注册该状态！状态名：{0}", next));
  }
  // Both fields change before the quit and enter work, so code called from there already sees the
  // new status.
  view->LastStatus = std::exchange(view->CurrentStatus, next);
  // This runs even when the next status is HighFrequencyAttack again, so a restart first ends the
  // old attack and its aiming.
  if (view->LastStatus == StatusName::HighFrequencyAttack) {
    view->HighFrequencyAttackStatusQuit();
    StopAiming(view);
  }
  StatusEnter(view);
}

void UpdateStatus(Loan<MapObject> view) {
  if (view->CurrentStatus == StatusName::Attacking) {
    AttackingStatusUpdate(view);
    Aim(view);
  } else if (view->CurrentStatus == StatusName::HighFrequencyAttack) {
    view->HighFrequencyAttackStatusUpdate(GetTargetByAttacker(*view));
    Aim(view);
  }
}

void IdleStatusEnter(Loan<MapObject> view) {
  view->IdleStatusEnter(/*showIdle2=*/true, /*randomStart=*/CurrentProgress() != BattleProgress::Battle);
}

void MoveToAttackStatusEnter(Loan<MapObject> view) {
  view->PVP_MoveToAttackStatusEnter();
  const Ref<LogicMapObject>& unit = view->GetLogicMapObject();
  // The flag is tested last, so it is used up only by an attacking monster, which then tries the
  // lock once until the flag is set again.
  if (!unit || !unit->IsAttacker() || !view->Data()->IsMonster() || !std::exchange(view->showLock, false)) return;
  TryLockOn(GetTargetByAttacker(*view));
}

void AttackingStatusEnter(Loan<MapObject> view) { view->PVP_AttackingStatusEnter(GetTargetByAttacker(*view)); }

void AttackingStatusUpdate(Loan<MapObject> view) { view->PVP_AttackingStatusUpdate(GetTargetByAttacker(*view)); }

void AttackWaitStatusEnter(Loan<MapObject> view) { view->AttackWaitStatusEnter(); }

void DeadStatusEnter(Loan<MapObject> view) {
  if (view->Data()->CombatUnitType() == CombatUnitEnum::Basecamp) {
    PlayBaseCampCollapse(view);
  } else {
    FightingSystem::PlayDeadEffect(view);
  }
  FightingSystem::PlayDeathEffect(view);
}

}  // namespace BattleSystem
