/*
 * Runs three hints of the base camp: the red dot on an entrance, a finger that shows a possible
 * merge, and a glow on objects that stand on dead land. A finished map load restarts the dot's
 * timer, decides about the finger's timer and rebuilds the glows. Both timer callbacks start their
 * own timer again, while drags and completed merges put the finger off or end it. InitializeHints
 * has to run before a map is loaded, or the handlers are not attached and specialItemsPos is
 * empty.
 */
#include "game/map/model/base_camp_hints.h"

#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/defence/defence_seal_locks.h"
#include "game/effects/tutorial_finger_drag.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/merge/merge.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_system.h"

namespace BaseCampModel {

Event<int> Event_RefreshEntranceRedComponent;
bool showChapterRedDot = false;

namespace {

constexpr float kCheckSeconds = 5;
constexpr float kFingerScale = 2;
constexpr int kDefenceSection = 1;
constexpr int kMergeSection = 9;
constexpr int kRepairTowerSection = 13;
constexpr int kLandToUnlockDot = 1;
constexpr int kUpgradeDot = 2;

int checkRedDotTimer = 0;
int mergeTipTimer = 0;
Loan<TutorialFingerDrag> tutorialFingerDrag;
/// The finger has been shown, so the next merge ends the hint for good.
bool showTip = false;
std::unordered_set<Point> specialItemsPos;
OrderedMap<Point, Loan<Node>> unpurifiedMapObjectDic;

bool InBaseCamp() { return GameMgr::GetGameState() == GameState::MainScene; }

bool SectionIs(int number, NoviceGuideState state) {
  // A section that is not found counts as neither completed nor running.
  const auto section = NoviceGuideSystem::GetSection(number);
  return section && section->state == state;
}

bool IsCompleted(int section) { return SectionIs(section, NoviceGuideState::Completed); }

bool IsRunning(int section) { return SectionIs(section, NoviceGuideState::Unlocked); }

void RestartCheck(int& timer, void (*check)()) {
  // Closing the old timer first keeps one timer per hint, however often a restart is asked for.
  TimerMgr::CloseIfOpen(timer);
  timer = TimerMgr::StartOneTimerWithSecond(kCheckSeconds, check, true);
}

int GetEntranceRedAmount() {
  // The first reason that applies wins: an output of 3 gives 3 even when land can be unlocked as
  // well.
  if (const int output = static_cast<int>(MapMgr::GetFightDefCanShowRedDot())) return output;
  if (MapMgr::FightDefSceneHaveUnlockSeallock()) return kLandToUnlockDot;
  return MapMgr::GetFightDefCanLevelUp() ? kUpgradeDot : 0;
}

void CheckRedDotTimeOver() {
  // Started again before the test, so the checks go on while the player is elsewhere or the
  // section is not yet completed.
  RestartCheck(checkRedDotTimer, CheckRedDotTimeOver);
  if (InBaseCamp() && IsCompleted(kRepairTowerSection)) Event_RefreshEntranceRedComponent.Raise(GetEntranceRedAmount());
}

void ShowFinger(const MergeHint& hint) {
  if (!tutorialFingerDrag) tutorialFingerDrag = PoolMgr_TutorialFingerDrag.Get();
  showTip = true;
  const Vec3 from = MapMgr::GetWorldPosByPointCenter(hint.from);
  const Vec3 to = MapMgr::GetWorldPosByPointCenter(hint.to);
  tutorialFingerDrag->Init(from, to);
  tutorialFingerDrag->GetNode().SetLocalScale(kFingerScale);
}

void HideFinger() { PoolMgr_TutorialFingerDrag.RecycleOne(std::exchange(tutorialFingerDrag, nullptr)); }

void StopMergeTip() {
  TimerMgr::CloseIfOpen(mergeTipTimer);
  HideFinger();
}

bool MergeTipIsCounting() { return TimerMgr::GetTimerStatus(mergeTipTimer) != TimerStatus::Closed; }

void MergeTipCallBack() {
  // These conditions end the cycle, as they return before the restart; those after it only skip
  // one round.
  if (!InBaseCamp() || PlayerProfile::MergeTip() > 0 || SettingModel::IsOn(SwitchSettingEnum::Overlapping)) return;
  RestartCheck(mergeTipTimer, MergeTipCallBack);
  if (!IsCompleted(kMergeSection) || IsRunning(kRepairTowerSection) || IsRunning(kDefenceSection)) return;
  if (const auto hint = MapMgr::FindCanMergeEggMapObjectPriority()) ShowFinger(*hint);
}

void OnDrag() {
  if (!IsCompleted(kMergeSection)) return;
  HideFinger();
  // A drag puts the finger off by a full interval, but does not revive a timer that was closed.
  if (MergeTipIsCounting()) RestartCheck(mergeTipTimer, MergeTipCallBack);
}

void OnMergeComplete() {
  if (!IsCompleted(kMergeSection) || !MergeTipIsCounting()) return;
  StopMergeTip();
  // OnDrag hides the finger but leaves showTip set, so a merge made by dragging after the finger
  // was shown still ends the hint.
  if (std::exchange(showTip, false)) {
    PlayerProfile::SaveMergeTipData(1);
  } else {
    RestartCheck(mergeTipTimer, MergeTipCallBack);
  }
}

void Light(Point point, const MapObject& object) {
  // Only cells from the unlock table are lit, each with at most one effect.
  if (!specialItemsPos.contains(point) || unpurifiedMapObjectDic.contains(point)) return;
  unpurifiedMapObjectDic.Add(point, VFXMgr::PlayLockLighting(object.GetNode()));
}

void PutOut(Point point) {
  if (const Loan<Node> effect = unpurifiedMapObjectDic.ValueOr(point)) VFXMgr::RecycleVFXInstance(effect);
  unpurifiedMapObjectDic.erase(point);
}

void CheckUnpurifiedOnEnterSence() {
  const MapLoadBase* loader = MapMgr::baseCampLoad.Get();
  if (!loader || !loader->haveMap) return;
  for (const Ref<MapGrid>& grid : *loader->cacheMapGrids) {
    if (grid->State() == MapGridState::UnlockButDead && grid->entity) Light(grid->GetPoint(), *grid->entity);
  }
}

void OnMapLoadFinishHandler() {
  CheckRedDotTimeOver();
  if (!InBaseCamp()) {
    StopMergeTip();
  } else if (IsCompleted(kMergeSection) && !IsCompleted(kRepairTowerSection)) {
    ShowMergeTip();
  }
  // The old effects go first: Light skips a cell that still has an entry, so it would get no new
  // effect.
  RemoveAllUnpurified();
  CheckUnpurifiedOnEnterSence();
}

}  // namespace

void InitializeHints() {
  MapMgr::OnMapLoadFinish.Add(&OnMapLoadFinishHandler);
  MapMgr::OneMergeCompleteCallBack.Add(&OnMergeComplete);
  GestureMgr::Event_Drag.Add(&OnDrag);
  for (const auto& area : TableDataMgr::GetAllMapUnlockTableData()) {
    const auto& pairs = area->specialItemsPos;
    // The list is flat, two numbers to a cell: 3, 4, 5, 6 gives (3, 4) and (5, 6). A single number
    // left at the end is ignored.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) specialItemsPos.insert({pairs[i], pairs[i + 1]});
  }
}

void ShowMergeTip() {
  if (PlayerProfile::GetMergeTipData() == 0) RestartCheck(mergeTipTimer, MergeTipCallBack);
}

void AddUnpurifiedMapObjectToList(const Loan<MapObject>& mapObject) {
  for (const Ref<MapGrid>& grid : mapObject->StaticMapGridList()) Light(grid->GetPoint(), *mapObject);
}

void RemoveUnpurifiedMapObjectToList(const Loan<MapObject>& mapObject) {
  // Goes by the cells that the object holds at the time of the call, so it has to come before the
  // object leaves the place where it was lit.
  for (const Ref<MapGrid>& grid : mapObject->StaticMapGridList()) PutOut(grid->GetPoint());
}

void RemoveAllUnpurified() { std::ranges::for_each(unpurifiedMapObjectDic.Keys(), PutOut); }

}  // namespace BaseCampModel
