/*
 * Gives the battle's entry points and the units' status handlers bodies that change nothing: the
 * type reads as None, the progress as its zero value, which is also None, and opening or clearing
 * a battle has no effect.
 */
#include "base/pending.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/view_statuses.h"

PENDING BattleType BattleSystem::CurrentType() { return BattleType::None; }
PENDING BattleProgress BattleSystem::CurrentProgress() { return {}; }
PENDING void BattleSystem::PrepareBattleScene(BattleType) {}
PENDING void BattleSystem::ClearBattleSystem() {}

PENDING void BattleSystem::IdleStatusEnter(Loan<MapObject>) {}
PENDING void BattleSystem::MoveToAttackStatusEnter(Loan<MapObject>) {}
PENDING void BattleSystem::AttackingStatusEnter(Loan<MapObject>) {}
PENDING void BattleSystem::AttackingStatusUpdate(Loan<MapObject>) {}
PENDING void BattleSystem::AttackWaitStatusEnter(Loan<MapObject>) {}
PENDING void BattleSystem::DeadStatusEnter(Loan<MapObject>) {}
