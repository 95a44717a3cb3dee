/*
 * Brings creatures into the nest to sleep and lets them out again, as handlers of the status
 * machine. The way in leads through MoveToSleep, EnterHomeAnimation and Sleeping, and the way out
 * through QuitHomeAnimation to Idle. Each animation switches the status from its end callback, and
 * its handle on the creature is filled only while it plays, so a status that is left early knows
 * what to stop. Sleeping moves the creature between the active and the sleeping list, and an empty
 * active list means that all are asleep.
 */
#include "game/creatures/sleeping.h"

#include "engine/skeleton/skeleton_animation.h"
#include "game/account/player_model.h"
#include "game/animation/anim_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/status_machine.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/hud/tips.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/registry.h"
#include "game/map/model/base_camp_hints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

constexpr TextId kAllAsleepText{201000032};
constexpr float kDoorDistance = 0.2f;
/// A creature comes out at least this far from the nest.
constexpr float kLeastExitDistance = 2;
constexpr int kChapterHintLevel = 6;
constexpr int kChapterHintPoints = 5;

// Flattened to depth 0. The nest is used without a test, so it has to exist; the two walking
// handlers check that first.
Vec3 NestDoor() { return {Vec2(biologicalNest->EntityTransform()->Position()), 0}; }

void MakeOpaque(const MapObject& monster) {
  if (monster.MeshRender()) monster.MeshRender()->shading.tint = Colors::kWhite;
}

void CutShort(const MapObject& monster, Tween& animation) {
  // An empty handle means that the animation came to its own end. One stopped halfway could leave
  // the creature faint or shrunk, so tint and scale are put back.
  if (!animation) return;
  std::exchange(animation, {}).Kill();
  MakeOpaque(monster);
  monster.EntityTransform()->SetLocalScale(1);
}

void AnnounceAllAsleep() {
  Event_OnAllMonsterEnterBiologicalNest.Raise();
  AnimMgr::ShowSecondLevelTip(L10Mgr::GetText(kAllAsleepText));
  // The chapter hint needs level 6 and 5 activity points. Below either of them the tip is still
  // shown, but no red dot.
  if (PlayerModel::GameData().Level() < kChapterHintLevel) return;
  if (ComUtil::GetSuppliesValue(data::VariableActivityPoints) < kChapterHintPoints) return;
  BaseCampModel::showChapterRedDot = true;
  Event_OnAllMonsterEnterBiologicalNestRefreshRedDot.Raise(1);
}

}  // namespace

void StartSleep(Loan<MapObject> monster) { SwitchStatus(monster, StatusName::MoveToSleep); }

void MoveToSleepStatusEnter(Loan<MapObject> monster) {
  // Without a nest nothing starts here, and the next update sends the creature back to Idle.
  if (biologicalNest) monster->MoveToSleepStatusEnter(NestDoor());
}

void MoveToSleepStatusUpdate(Loan<MapObject> monster) {
  if (!biologicalNest) return SwitchStatus(monster, StatusName::Idle);
  if (DistanceTo(*monster, NestDoor()) <= kDoorDistance) return SwitchStatus(monster, StatusName::EnterHomeAnimation);
  monster->MoveToSleepStatusUpdate(NestDoor());
}

void EnterHomeAnimationStatusEnter(Loan<MapObject> monster) {
  const auto fallAsleep = [monster] {
    // Emptied before the switch, because leaving this status calls CutShort, which would otherwise
    // kill an animation that has just ended.
    monster->enterHomeAniamtion = {};
    if (statusMachineSwitch) SwitchStatus(monster, StatusName::Sleeping);
  };
  monster->enterHomeAniamtion = AnimMgr::PlayEnterHomeAnimation(monster, NestDoor(), Guarded(monster, fallAsleep));
}

void EnterHomeAnimationStatusQuit(Loan<MapObject> monster) { CutShort(*monster, monster->enterHomeAniamtion); }

void PutIntoNest(const Loan<MapObject>& monster) {
  monster->SetActive(false);
  monster->Data()->inBiologicalNest = true;
  AppendOnce(sleepingMonsterList, monster);
  // The copy matters: the argument may refer to an element of this very list, and erasing moves
  // elements about while they are still being compared with it.
  std::erase(activeMonsterList, Loan<MapObject>(monster));
}

void SleepingStatusEnter(Loan<MapObject> monster) {
  PutIntoNest(monster);
  BiologicalRecoveryModel::TryAddBiologicalToRecoverList(monster);
  // Asked only after PutIntoNest has taken this creature off the active list, so the last one to
  // fall asleep sets off the announcement.
  if (activeMonsterList.empty()) AnnounceAllAsleep();
}

void SleepingStatusQuit(Loan<MapObject> monster) {
  std::erase(sleepingMonsterList, monster);
  AppendOnce(activeMonsterList, monster);
  monster->SetActive(true);
  monster->Data()->inBiologicalNest = false;
}

void QuitHomeAnimationStatusEnter(Loan<MapObject> monster) {
  const Vec2 draw = Random::InsideUnitCircle();
  // The draw has a length of up to 1, so the creature lands 2 to 3 units from the door. A draw of
  // (0.3, 0.4) has length 0.5 and direction (0.6, 0.8), which gives an offset of (1.5, 2).
  const Vec3 target = NestDoor() + Vec3(Normalized(draw) * (glm::length(draw) + kLeastExitDistance), 0);
  const auto arrive = [monster, target] {
    monster->quitHomeAnimation = {};
    if (statusMachineSwitch) SwitchStatus(monster, StatusName::Idle);
    // Needed here because the handle is already empty, so CutShort returns early and does not
    // restore the tint.
    MakeOpaque(*monster);
    monster->UpdateDirection(target);
  };
  monster->SetActive(true);
  monster->UpdateDirection(target);
  monster->quitHomeAnimation = AnimMgr::PlayQuitHomeAnimation(monster, NestDoor(), target, Guarded(monster, arrive));
}

void QuitHomeAnimationStatusQuit(Loan<MapObject> monster) { CutShort(*monster, monster->quitHomeAnimation); }

}  // namespace MapMgr
