// The nest: who is in it when the camp is shown, the limit on awake creatures, its bar and its levels.
#include "base/debug.h"
#include "engine/layout/templates.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/hud/nest/biological_recovery_ui_ctrl.h"
#include "game/hud/nest/sleeping_bar.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace MapMgr {
namespace {

constexpr Debug::Logger kLog{"生物相关"};
constexpr Vec3 kSleepEffectOffset{0, -1, 0};

// Made once, and kept across maps.
Handle<SleepingBar> sleepingBar;
// Only borrowed, while the bar above is held by a handle; both are tested before use, since
// neither exists until a nest is first shown.
Loan<Node> biologySleep;

int MonsterLimit() { return ConstValue(GameConst::kActiveMonsterLimit); }

// Counts every awake creature, also those that CountsAgainstLimit leaves out. The cast keeps
// comparisons with the limit signed.
int AwakeCount() { return static_cast<int>(activeMonsterList.size()); }

// Creatures already on their way to sleep are exempt, so repeated checks do not send further ones
// in their place. Fighting, dragged, merging and locked creatures do not count either.
bool CountsAgainstLimit(const Loan<MapObject>& monster) {
  using enum StatusName;
  constexpr StatusName kExempt[] = {MoveToAttack,       Attacking, AttackWait, MoveToSleep,
                                    EnterHomeAnimation, Drag,      Merge,      Lock};
  return std::ranges::count(kExempt, monster->CurrentStatus) == 0;
}

// Only light occupations may be broken off for sleep; a load or an order from the player protects
// a creature.
bool CanBeSpared(const MapObject& monster) {
  const StatusName status = monster.CurrentStatus;
  return !monster.CarryCollectionOutput() && !IsSentByPlayer(monster) &&
         (status == StatusName::Idle || status == StatusName::MoveToCollect || status == StatusName::WanderStatus);
}

/// Takes a copy of the list, which the switches change.
void SwitchSome(std::vector<Loan<MapObject>> monsters, int count, bool (*qualifies)(const MapObject&),
                StatusName status) {
  // Filtering comes before the cut, so creatures that do not qualify use up none of the count.
  std::erase_if(monsters, [&](const Loan<MapObject>& monster) { return !qualifies(*monster); });
  // The minimum keeps the list from growing with empty loans when too few qualify: asked for 3
  // with 2 fit, it switches 2. The count must not be negative, as it is converted to an unsigned
  // size.
  monsters.resize(std::min<std::size_t>(monsters.size(), count));
  for (const Loan<MapObject>& monster : monsters) SwitchStatus(monster, status);
}

// The count is how many to send to sleep, not how many shall remain awake.
void ControlMonsterLimit_Remove(int targetCount) {
  SwitchSome(activeMonsterList, targetCount, CanBeSpared, StatusName::MoveToSleep);
}

void ControlMonsterLimit_Add(int targetCount) {
  const auto isRested = [](const MapObject& monster) { return monster.HaveAction(); };
  SwitchSome(sleepingMonsterList, targetCount, isRested, StatusName::QuitHomeAnimation);
}

/// Without the walk, the animation or any handler.
void SleepAtOnce(const Loan<MapObject>& monster) {
  // Written directly instead of through SwitchStatus, which is what leaves the handlers out. The
  // caller must have made sure that there is a nest.
  monster->CurrentStatus = StatusName::Sleeping;
  monster->SetLogicPosition(biologicalNest->LogicPosition());
  // Scale 0 hides it; PutMarkedIntoNest sets the scale back to 1 when the camp is next shown.
  monster->EntityTransform()->SetLocalScale(0);
  PutIntoNest(monster);
}

/// The server keeps no places, so on a new device every creature comes at the origin, which is out at sea.
void BringAshore(MapObject& monster) {
  // Only x and y are compared, so depth does not matter. With no purified cell to pick from, the
  // creature stays where it is.
  if (Vec2(monster.GetNode().LocalPosition()) != Vec2(0) || PurificationList().empty()) return;
  monster.SetLogicPosition(GetWorldPosByPoint(Random::Pick(PurificationList())));
}

void PutMarkedIntoNest() {
  std::string log = "地图加载完成时，将标记完成的生物放入兽屋内";
  // Walks a copy, because putting a creature into the nest changes the list of awake ones.
  for (const Loan<MapObject>& monster : std::vector(activeMonsterList)) {
    monster->CurrentStatus = StatusName::Idle;
    monster->SetActive(true);
    monster->EntityTransform()->SetLocalScale(1);
    BringAshore(*monster);
    monster->IdleStatusEnter();  // forgets the order that it had when the camp was left
    // On a map without a nest even a marked creature stays awake.
    if (!monster->Data()->inBiologicalNest || !biologicalNest) continue;
    SleepAtOnce(monster);
    log += "\n" + monster->MapObjectName() + "放入兽屋内";
  }
  kLog.I(log);
}

// Counts again before each creature and stops as soon as the limit is met. Status is not asked
// for, since PutMarkedIntoNest has just made all of them Idle. If too few qualify, the number
// stays above the limit.
void PutSurplusIntoNest() {
  for (const Loan<MapObject>& monster : std::vector(activeMonsterList)) {
    if (AwakeCount() <= MonsterLimit()) return;
    if (!monster->HaveAction() || monster->CarryCollectionOutput()) continue;
    monster->ClearSleepVariable();  // the recovery may just have sent it out
    SleepAtOnce(monster);
  }
}

// Hung anew on each call, because a nest that gains a level is replaced by another object with its
// own topTransform.
void HangBarOnNest() {
  if (!sleepingBar) sleepingBar = Templates::Instantiate("SleepingBar")->GetComponent<SleepingBar>();
  if (!biologySleep) biologySleep = VFXMgr::PlayBiologySleepEffect();
  HangOn(sleepingBar->GetNode(), biologicalNest->topTransform);
  HangOn(*biologySleep, biologicalNest->topTransform, kSleepEffectOffset);
}

void ShowBar(bool shown) {
  if (sleepingBar) sleepingBar->SetActive(shown);
  if (biologySleep) biologySleep->SetActive(shown);
}

int RecoveryPlaces(int nestId) { return TableDataMgr::GetSingleNestTableData(nestId)->recoveryNumber; }

}  // namespace

void AwakeSleepingMgr() { PlayerModel::GameData().Event_OnLevelChangedOnce.Add(CheckBiologicalNestCanLevelup); }

// Only sets marks, which PutMarkedIntoNest acts on later, so it has to run before EnableSleepMgr.
// A spent creature that still carries something is not marked and stays awake to deliver it.
void InitializeSleepMgr() {
  if (BiologicalRecoveryModel::RecoverList().empty()) return;
  std::string log = "上线时对生物进行标记";
  for (const Loan<MapObject>& monster : activeMonsterList) {
    if (monster->HaveAction() || monster->CarryCollectionOutput()) continue;
    monster->Data()->inBiologicalNest = true;
    log += "\n" + monster->MapObjectName() + "体力为0，未携带采集产出;标记为在兽屋里";
  }
  kLog.I(log);
}

// The creatures are restored even without a nest. The recovery starts before the count, as it may
// send creatures out. A surplus then vanishes at once, while free places are filled through the
// usual status switch.
void EnableSleepMgr() {
  PutMarkedIntoNest();
  if (!biologicalNest) return;
  BiologicalRecoveryModel::EnableBiologicalModel();
  if (AwakeCount() > MonsterLimit()) {
    PutSurplusIntoNest();
  } else if (AwakeCount() < MonsterLimit()) {
    ControlMonsterLimit();
  }
  UpdateSleepingBar();
  CheckBiologicalNestCanLevelup();
}

void UpdateSleepMgr() {
  // The flag is cleared before the call, so a request raised during the switches is kept for the
  // next update.
  if (std::exchange(needControlLimited, false)) ControlMonsterLimit();
}

// The bar and the effect are hidden, not destroyed, for use on the next map. With the nest null,
// the functions here that need one return early.
void ClearSleepRelated() {
  needControlLimited = false;
  activeMonsterList.clear();
  sleepingMonsterList.clear();
  biologicalNest = nullptr;
  ShowBar(false);
}

// With a limit of 5 and 8 awake, one of them Attacking, 7 count and 2 are sent to sleep. With 3
// counting, up to 2 rested sleepers are woken.
void ControlMonsterLimit() {
  if (!biologicalNest) return;
  const int surplus = static_cast<int>(std::ranges::count_if(activeMonsterList, CountsAgainstLimit)) - MonsterLimit();
  if (surplus > 0) ControlMonsterLimit_Remove(surplus);
  if (surplus < 0) ControlMonsterLimit_Add(-surplus);
}

void UpdateSleepingBar() {
  if (!biologicalNest) return;
  // Must come first: it makes the bar that is shown and initialized below.
  HangBarOnNest();
  const int timer = BiologicalRecoveryModel::RecoverTimer();
  const bool recovering = TimerMgr::GetTimerStatus(timer) == TimerStatus::Running;
  ShowBar(recovering);
  if (!recovering) return;
  const auto [layer, order] = biologicalNest->GetLayer();
  sleepingBar->Initialize(timer, layer, order);
}

void CheckBiologicalNestCanLevelup() {
  if (GameMgr::GetGameState() != GameState::MainScene || !biologicalNest) return;
  // Read before the old nest is removed, as it is needed again for the comparison at the end.
  const int oldId = biologicalNest->Data()->Id();
  const int newId = PlayerModel::GameData().CurrentLevelTableData()->monsterNestLevel;
  if (newId == oldId) return;

  const Point anchor = biologicalNest->StaticPos();
  RemoveGridEntityByMapObject(biologicalNest);
  // The new nest takes the same anchor, and the shared pointer has to follow it before the bar is
  // hung again.
  biologicalNest = AddOneMapObject_Ground(anchor, newId);
  UpdateSleepingBar();
  // Creatures are offered to the recovery list only if the number of places differs between the
  // two levels.
  if (RecoveryPlaces(oldId) != RecoveryPlaces(newId)) BiologicalRecoveryModel::TryAddBiologicalToRecoverList();
}

void ClickBiologicalNest(Loan<MapObject>) { UIMgr::ShowUI<BiologicalRecoveryUICtrl>(); }

}  // namespace MapMgr
