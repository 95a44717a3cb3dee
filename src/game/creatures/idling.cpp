/*
 * Decides what an idle creature does next, and which awake creature answers the player. While a
 * creature is Idle, each update adds to its rest timer, and once the rest is over a choice
 * function picked by the kind of creature and the game state starts work, a stroll or sleep. The
 * player's side reads the same shared list of awake creatures: one function picks the least busy
 * for a task, another stops a tapped one. Both settle a carried load first, as it needs a place to
 * be put down.
 */
#include "game/creatures/idling.h"

#include "engine/scene/time.h"
#include "game/app/game_mgr.h"
#include "game/creatures/attacking.h"
#include "game/creatures/carrying.h"
#include "game/creatures/centralized_harvest.h"
#include "game/creatures/collecting.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/polluting.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/creatures/wandering.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"

namespace MapMgr {
namespace {

constexpr TextId kNoRoomText{201000021};
// This one is shown when nobody is awake and nobody sleeps either; the next, when all that there
// are sleep; the last, when some are awake but none can be taken.
constexpr TextId kNoCreatureText{201000022};
constexpr TextId kAllAsleepText{201000023};
constexpr TextId kAllBusyText{201000026};
/// Unasked, one in so many awake creatures collects.
constexpr int kCreaturesPerCollector = 3;

using Choice = void (*)(const Loan<MapObject>&);

void Stroll(const Loan<MapObject>& creature) { StartWander(creature, GetWanderPosition(creature->LogicPosition())); }

// Room comes first: with 2 creatures busy there must be at least 4 empty cells, even for plants on
// the central list. Then a non-empty central list is reason enough. Without one the share decides:
// 2 busy ask for more than 6 awake, and with 0 busy a single awake creature may go.
bool CampNeedsCollector() {
  const int busy = GetCollectingAndTransportMonsterCount();
  if (std::ssize(GroundEmptyList()) <= busy + 1) return false;
  return !CentrallyCollectedMapObject.empty() || std::ssize(activeMonsterList) > busy * kCreaturesPerCollector;
}

// False when the camp needs no collector or no plant is found, so that the caller can fall back to
// a stroll.
bool TryCollect(const Loan<MapObject>& monster) {
  const Loan<MapObject> plant = CampNeedsCollector() ? GetCollectTargetForBiological() : nullptr;
  if (!plant) return false;
  StartCollection(monster, plant);
  if (Contains(CentrallyCollectedMapObject, plant)) monster->playerOperateMonster_DoublicClick = true;
  return true;
}

// The order is the priority. A load is dealt with before the check for remaining action, so a
// spent creature still delivers before it goes to sleep.
void MonsterAutonomousBehaviour(const Loan<MapObject>& monster) {
  if (monster->CarryCollectionOutput()) {
    if (const std::optional<Point> cell = ReserveTransportDestination(*monster)) return StartTransport(monster, *cell);
    // No cell could be reserved, so it walks about with its load and asks again after a later
    // rest.
    return Stroll(monster);
  }
  if (!monster->HaveAction()) return StartSleep(monster);
  if (const Loan<MapObject> victim = GetAttackTargetForBiological()) return StartAttack(monster, victim);
  if (!TryCollect(monster)) Stroll(monster);
}

// Picks a point in a square around the fixed starting place, not around where the creature stands,
// so strolls do not add up to a drift. With range 3 and a start at (10, 5), x lies within 7 to 13
// and y within 2 to 8.
void MonsterAutonomousBehaviour_FightDefMapScene(const Loan<MapObject>& escort) {
  const float range = escort->wanderRange;
  const Vec2 offset{Random::Range(-range, range), Random::Range(-range, range)};
  StartWander(escort, Vec3(Vec2(escort->wanderInitPostion) + offset, 0));
}

/// On a visited base camp a monster only strolls about.
void MonsterAutonomousBehaviour_FriendScene(const Loan<MapObject>& monster) { Stroll(monster); }

// The two rates weigh attack against pollution: with 30 and 70, a draw up to 30 attacks and a
// higher one pollutes. An attacker that finds no victim falls through to polluting, but a polluter
// never turns to attack.
void HostileCreatureForChapter(const Loan<MapObject>& enemy) {
  const LevelEnemyTableData& row = *enemy->Data()->chapterEnemyTableData;
  if (Random::Range(0, row.breakEventRate + row.polluteEventRate) <= row.breakEventRate) {
    if (const Loan<MapObject> victim = GetAttackTargetForChapterEnemy()) return StartAttack(enemy, victim);
  }
  if (const Ref<MapGrid> cell = GetOneMapGridToPollute()) return StartPollute(enemy, cell);
  Stroll(enemy);
}

/// Null for what has no will of its own on this map.
Choice ChoiceOf(const MapObjectGameData& data) {
  // A chapter enemy acts alike in every game state; only monsters depend on the switch below.
  if (!data.IsMonster()) return data.IsChapterEnemy() ? HostileCreatureForChapter : nullptr;
  switch (GameMgr::GetGameState()) {
    case GameState::MainScene:
      return MonsterAutonomousBehaviour;
    case GameState::VisitOthersBaseCamp:
      return MonsterAutonomousBehaviour_FriendScene;
    case GameState::FightDefMap:
      return MonsterAutonomousBehaviour_FightDefMapScene;
    default:
      return nullptr;
  }
}

/// The order in which creatures are taken off what they do.
enum Readiness { kIdle, kWandering, kCarrying, kOnItsWayToCollect, kCollecting, kOnItsWayToSleep, kUnavailable };

// The load is checked before the status, so a carrier counts as kCarrying whatever else it is
// doing.
Readiness ReadinessOf(const MapObject& monster) {
  if (monster.CarryCollectionOutput()) return kCarrying;
  switch (monster.CurrentStatus) {
    case StatusName::Idle:
      return kIdle;
    case StatusName::WanderStatus:
      return kWandering;
    case StatusName::MoveToCollect:
      return kOnItsWayToCollect;
    case StatusName::Collecting:
      return kCollecting;
    case StatusName::MoveToSleep:
      return kOnItsWayToSleep;
    default:
      return kUnavailable;
  }
}

}  // namespace

void IdleStatusEnter(Loan<MapObject> mapObject) { mapObject->IdleStatusEnter(); }

// The timer stands still for a creature without a choice. It is not reset here, so a choice that
// leaves the creature Idle is made again on the next update.
void IdleStatusUpdate(Loan<MapObject> mapObject) {
  const Choice choose = ChoiceOf(*mapObject->Data());
  if (!choose) return;
  mapObject->SetIdleTimer(mapObject->IdleTimer() + Time::Delta());
  if (mapObject->IdleTimer() >= mapObject->IdleMoment()) choose(mapObject);
}

Loan<MapObject> GetOneActiveMonster(Loan<MapObject> target, bool ignoreAp) {
  if (activeMonsterList.empty()) {
    ShowTipOver(target, sleepingMonsterList.empty() ? kNoCreatureText : kAllAsleepText);
    return nullptr;
  }

  // kUnavailable is the last enumerator, so its value, 6, is also the number of usable slots, and
  // it must never serve as an index.
  std::array<Loan<MapObject>, kUnavailable> candidates;
  for (const Loan<MapObject>& monster : activeMonsterList) {
    if (IsSentByPlayer(*monster) || !(ignoreAp || monster->HaveAction())) continue;
    // One candidate is kept for each readiness; a later creature in the list replaces an earlier
    // one.
    if (const Readiness readiness = ReadinessOf(*monster); readiness != kUnavailable) candidates[readiness] = monster;
  }
  // Goes from least to most busy. A carrier is made to put its load down only when its turn comes,
  // and if that fails the next slot is tried. The chosen creature keeps its status; switching it
  // is left to the caller.
  for (const Loan<MapObject>& monster : candidates) {
    if (monster && (!monster->CarryCollectionOutput() || PlaceCollectionOutput(monster))) return monster;
  }
  ShowTipOver(target, kAllBusyText);
  return nullptr;
}

bool ClickMonster(Loan<MapObject> mapObject) {
  if (!mapObject->Data()->IsMonster()) return false;
  if (mapObject->CarryCollectionOutput()) {
    const bool placed = PlaceCollectionOutput(mapObject);
    SoundMgr::PlayGameVioce(Sounds::kPutDown);
    if (!placed) {
      ShowTipOver(mapObject, kNoRoomText);
      // The tap counts as handled, though the creature keeps both its load and its status.
      return true;
    }
  }
  // An Idle creature gives false even when it has just laid down a load.
  if (mapObject->CurrentStatus == StatusName::Idle) return false;
  SwitchStatus(mapObject, StatusName::Idle);
  return true;
}

}  // namespace MapMgr
