// The first merge: until it is made, a constraintMergeWorldTreeSeedArrow shows it and nothing else can be moved.
#include "base/strings.h"
#include "engine/render/camera.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/effects/tutorial_finger_drag.h"
#include "game/hud/hud_util.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_queries.h"
#include "game/map/merge/merge.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/model/base_camp_hints.h"
#include "game/map/output/output_placement.h"
#include "game/tutorial/lessons.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/tutorial/sprite_dialog.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace NoviceGuideSystem;

constexpr int kSection = NoviceGuideSection::SyntheticWorldTreeSeed;
constexpr int kMergeStep = 90010;
constexpr int kBegunEvent = 10007;
constexpr int kMergedEvent = 10008;
constexpr std::size_t kObjectsInMerge = 3;
constexpr Vec3 cameraPostion{1, 13.5f, ScreenGestureTool::kCameraDepth};
constexpr float kZoom = 8.5f;
constexpr float kGlideSeconds = 0.2f;
// Later than the end of the glide, which takes 0.2 seconds.
constexpr float kExactFramingSeconds = 0.3f;
constexpr float kZoomSeconds = 0.6f;
constexpr float syntheticWorldTreeSeedIntervals = 1;
constexpr float kFingerScale = 2;
/// Longer than a merge takes to report itself.
constexpr int kPatientChecks = 4;

Loan<TutorialFingerDrag> constraintMergeWorldTreeSeedArrow;
int syntheticWorldTreeSeedMergetimer = 0;
// Checks in a row; one that finds enough objects sets it back to 0.
int checksWithoutObjects = 0;

// 0 if the step's data holds no number.
int constraintMergeWorldTreeSeedId() { return Strings::Parse<int>(GetGuide(kMergeStep)->row->extraData).value_or(0); }

/// One was sold, or the game was closed while the merge played. Nothing else can be moved, so the lesson must end.
bool ObjectsAreGone() {
  return MapMgr::GetPurifiedMapObjectsByID(constraintMergeWorldTreeSeedId()).size() < kObjectsInMerge;
}

void FrameObjects() {
  ScreenGestureTool::MoveCamera(cameraPostion, kGlideSeconds);
  ScreenGestureTool::ScaleCamera(kZoom, kZoomSeconds);
}

/// Whatever the glide and the zoom have made of it, the lesson's objects stand where the player looks.
void SetCameraExactly() {
  ScreenGestureTool::StopCamera();
  ScreenGestureTool::MapCamera()->GetNode().SetPosition(cameraPostion);
}

void RefreshHud() {
  if (const auto hud = UIMgr::GetUI<BaseCampUICtrl>()) hud->ShowGuildUI();
}

// Runs at every drag as well. While the hint's timer is running, the finger returns at the next
// check that finds nothing held and a merge to show.
void HideFinger() { PoolMgr_TutorialFingerDrag.RecycleOne(std::exchange(constraintMergeWorldTreeSeedArrow, nullptr)); }

// Also ends a lesson that never began, hence the check before Forward. RemoveHint stops the timer,
// or RefreshHint would go on each second.
void Finish() {
  if (IsRunning(kSection)) Forward(kSection);
  FinishTheSection(kSection);
  RefreshHud();
  MergeLesson::RemoveHint();
  BaseCampModel::ShowMergeTip();
}

void RefreshHint() {
  // The old timer is closed first, so that a call from OnGuideUnlocked does not start a second
  // chain of checks. The new one starts before all the returns below: the checks then go on while
  // an object is held, and Finish can close it.
  TimerMgr::CloseIfOpen(syntheticWorldTreeSeedMergetimer);
  syntheticWorldTreeSeedMergetimer =
      TimerMgr::StartOneTimerWithSecond(syntheticWorldTreeSeedIntervals, RefreshHint, true);
  // A search would overwrite the merge that the held object is about to make.
  if (GestureMgr::Draging()) return;
  // During a merge the objects may be missing for a moment. Missing on three checks and present on
  // the next starts the count again; only the fourth miss in a row ends the lesson.
  checksWithoutObjects = ObjectsAreGone() ? checksWithoutObjects + 1 : 0;
  if (checksWithoutObjects >= kPatientChecks) return Finish();
  const auto move = MapMgr::FindCanMergeMapObject(constraintMergeWorldTreeSeedId());
  // Without a possible merge the finger goes, but the checks continue.
  if (!move) return HideFinger();
  if (!constraintMergeWorldTreeSeedArrow) constraintMergeWorldTreeSeedArrow = PoolMgr_TutorialFingerDrag.Get();
  constraintMergeWorldTreeSeedArrow->Init(MapMgr::GetWorldPosByPointCenter(move->from),
                                          MapMgr::GetWorldPosByPointCenter(move->to));
  constraintMergeWorldTreeSeedArrow->GetNode().SetLocalScale(kFingerScale);
}

void OnGuideUnlocked(int /*section*/, int step) {
  if (step != kMergeStep || IsCompleted(kSection)) return;
  RefreshHint();
  // RefreshHint has run just before, so the camera moves only if there is a merge to show.
  if (constraintMergeWorldTreeSeedArrow) FrameObjects();
}

// The merged id is only reported, not compared: whatever merge completes in the main scene ends
// the lesson.
void OnMerged(int id) {
  if (GameMgr::GetGameState() != GameState::MainScene || IsCompleted(kSection)) return;
  GameAnalysisMgr::GameAnalysisMethod(kMergedEvent, id);
  Finish();
}

}  // namespace

void MergeLesson::Listen() {
  Event_OnGuideUnlocked.Add(&OnGuideUnlocked);
  MapMgr::OneMergeCompleteCallBack.Add(&OnMerged);
  GestureMgr::Event_Drag.Add(&HideFinger);
}

void MergeLesson::CheckConstraintMergeTutorial() {
  if (!NoviceGuideMgr::CanSyntheticWorldTreeSeed()) return;
  // Ends at once, without the repeated checks of RefreshHint, and before the camera or the HUD is
  // touched.
  if (ObjectsAreGone()) return Finish();
  ScreenGestureTool::MoveCamera(cameraPostion, kGlideSeconds);
  TimerMgr::StartOneTimerWithSecond(kExactFramingSeconds, SetCameraExactly, true);
  ScreenGestureTool::ScaleCamera(kZoom, kZoomSeconds);
  RefreshHud();
  PoolMgr::RecycleAllSpriteDialogs();
  // A lesson already begun shows its current step again. Only the first start unlocks the section
  // and reports the beginning.
  if (!IsLocked(kSection)) return UnlockTheGuide(CurrentStep(kSection));
  UnlockTheSection(kSection);
  Hud::ReportWithLevel(kBegunEvent);
}

void MergeLesson::RemoveHint() {
  TimerMgr::CloseIfOpen(syntheticWorldTreeSeedMergetimer);
  HideFinger();
}

bool NoviceGuideMgr::CanSyntheticWorldTreeSeed() {
  // The lesson waits for the opening story's section to be completed.
  return IsCompleted(NoviceGuideSection::Defensive) && !IsCompleted(kSection);
}

bool NoviceGuideMgr::IsMergeNoviceGuideMapObject(int objectId) {
  // Until the lesson is completed only its own kind of object passes, even before it has begun;
  // afterwards every object does.
  return IsCompleted(kSection) || objectId == constraintMergeWorldTreeSeedId();
}

bool NoviceGuideMgr::CanConstraintMerge(Loan<MapObject> object, const Ref<MapGrid>& grid) {
  // During the lesson an object may be dropped only where it would merge; afterwards this sets no
  // limit.
  return IsCompleted(kSection) || MapMgr::CheckCanMergeNoShowTip(object, grid);
}
