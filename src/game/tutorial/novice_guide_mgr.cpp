/*
 * Ties the tutorial engine to the game around it: login data fills the sections, then map loads,
 * level changes, purchases and sleeping monsters start, show or finish them, and progress goes
 * back to the server. Control arrives through the callbacks hooked up by RegisterNoviceGuideMgr
 * and Initialize, and the handlers decide by the section states that NoviceGuideSystem holds. The
 * steps have to be added before stored progress is applied, and Forget has to empty them before
 * the next login adds them again. Sections above 14 are neither sent to the server nor reported
 * when their steps finish.
 */
#include "game/tutorial/novice_guide_mgr.h"

#include "engine/render/camera.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/creatures/sleeping.h"
#include "game/effects/tutorial_arrow.h"
#include "game/effects/tutorial_finger_drag.h"
#include "game/hud/hud_util.h"
#include "game/hud/widgets/blind_box_generate_components.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/tutorial/lessons.h"
#include "game/tutorial/novice_guide_system.h"
#include "net/net_mgr.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

namespace NoviceGuideMgr {
namespace {

using namespace NoviceGuideSystem;

/// The guides of the training fights follow it, and start afresh every time.
constexpr int kLastStoredSection = 14;
constexpr int kLotteryHintEvent = 11101;
constexpr Vec3 kViewOfRuins{1, 38.8f, ScreenGestureTool::kCameraDepth};

// Sent beside the id by Request_UpdateNoviceGuide. A section without an entry goes out under its
// number, so 2 would be named "2".
const std::map<int, std::string> kSectionNames = {
    {NoviceGuideSection::Defensive, "Defensive"},
    {NoviceGuideSection::EditLineup, "EditLineup"},
    {NoviceGuideSection::TipChapter_1001, "TipChapter_1001"},
    {NoviceGuideSection::TipChapter, "TipChapter"},
    {NoviceGuideSection::Lottery, "Lottery"},
    {NoviceGuideSection::SyntheticWorldTreeSeed, "SyntheticWorldTreeSeed"},
    {NoviceGuideSection::BlindBoxUnlock, "BlindBoxUnlock"},
    {NoviceGuideSection::NoRepairTower, "NoRepairTower"},
    {NoviceGuideSection::RepairTower, "RepairTower"},
};

/// Sits on the canvas of the overlays.
class NoviceGuideDriver : public Component {
  void OnAwake() override { UICanvas = GetNode(); }
  void OnUpdate() override { DefenceDemonstration::Update(); }
};

bool InState(GameState state) { return GameMgr::GetGameState() == state; }

// Adds the table's steps first, because Restore ignores a section that does not exist yet.
// Restoring raises no events and shows no overlay; the map handlers bring up the current steps
// later.
void RestoreProgress(const network::GetLoginDataResponse& login) {
  for (const auto& row : TableDataMgr::GetAllTutorialTableData()) AddGuide(row);
  // Without stored progress the sections stay locked, as AddGuide made them, and nothing is sent
  // back.
  if (!login.game().has_tutorial()) return;
  for (const client::TutorialSection& section : login.game().tutorial().data()) {
    Restore(static_cast<int>(section.id()), section.progress());
  }
  // May move or complete running sections, so the adjusted progress is sent right after it.
  Correct();
  Request_UpdateNoviceGuide();
}

// Clearing the steps alone would leave the story's timers running, and they would go on asking for
// steps that are gone.
void Forget() {
  NoviceGuideSystem::Clear();
  OpeningStory::End();
}

void ReportSection(int section) {
  if (section <= kLastStoredSection) Request_UpdateNoviceGuide();
}

// The step is already current when this runs, so the story can read CurrentStep and the report
// carries the new step.
void OnGuideUnlocked(int section, int step) {
  if (section == NoviceGuideSection::Defensive) OpeningStory::OnStepUnlocked(step);
  ReportSection(section);
}

// Runs before the section moves on, so this report still carries the finished step. Unlocking the
// next step or finishing the section sends another.
void OnGuideFinished(int section, int step) {
  if (section > kLastStoredSection) return;
  Request_UpdateNoviceGuide();
  const int event = GetGuide(step)->row->GameAnlysisId;
  if (TableDataMgr::TryGetSingleGameAnlysisTableData(event)) Hud::ReportWithLevel(event);
}

// The condition stays true while the section runs, so a level change or a return to the camp
// starts it again from its first step.
void CheckBlindBoxTutorial() {
  if (InState(GameState::MainScene) && CanBlindBoxTutorial()) UnlockTheSection(NoviceGuideSection::BlindBoxUnlock);
}

// Finishes the section even while it is locked, so a player who buys a box unprompted does not get
// the hint afterwards.
void OnBlindBoxBought() {
  if (CanBlindBoxTutorial()) FinishTheSection(NoviceGuideSection::BlindBoxUnlock);
}

bool IsReadyForChapters() {
  return Hud::HasLevel(GameConst::kChapterLevel) && IsCompleted(NoviceGuideSection::RepairTower);
}

void CheckTheChapterGuide() {
  if (IsRunning(NoviceGuideSection::TipChapter)) return ShowTheGuide(CurrentStep(NoviceGuideSection::TipChapter));
  if (!IsLocked(NoviceGuideSection::TipChapter)) return;
  // The player has found the fights unaided.
  if (!IsLocked(NoviceGuideSection::TipChapter_1001)) return FinishTheSection(NoviceGuideSection::TipChapter);
  if (IsReadyForChapters()) UnlockTheSection(NoviceGuideSection::TipChapter);
}

bool MayHintAtLottery() {
  return !IsRunning(NoviceGuideSection::TipChapter) && !IsRunning(NoviceGuideSection::RepairTower);
}

// A successful unlock ends the locked state, which keeps the hint and its analytics event from
// repeating. While another hint has priority the section stays locked, and a later raise of the
// event tries again.
void OnAllMonstersAsleep() {
  if (!IsLocked(NoviceGuideSection::Lottery) || !MayHintAtLottery()) return;
  UnlockTheSection(NoviceGuideSection::Lottery);
  GameAnalysisMgr::GameAnalysisMethod(kLotteryHintEvent);
}

void OnDefenceMapShown() {
  // Turns to the ruins once, since the unlock below ends the locked state of NoRepairTower.
  // OnMapShown calls CheckRepairTowerTutorial first, so a repair section started there already
  // fails this test.
  if (IsLocked(NoviceGuideSection::RepairTower) && IsCompleted(NoviceGuideSection::Defensive) &&
      IsLocked(NoviceGuideSection::NoRepairTower)) {
    // The glide to the remembered view, begun by the same load, would carry the camera off the ruins again.
    ScreenGestureTool::StopCamera();
    ScreenGestureTool::MapCamera()->GetNode().SetPosition(kViewOfRuins);
    UnlockTheSection(NoviceGuideSection::NoRepairTower);
  }
  OpeningStory::Resume();
  CheckTheChapterGuide();
}

void OnBaseCampShown() {
  MergeLesson::CheckConstraintMergeTutorial();
  CheckBlindBoxTutorial();
  CheckTheChapterGuide();
  // Has to follow CheckTheChapterGuide, which may just have started TipChapter; MayHintAtLottery
  // then keeps the two hints from showing together.
  if (IsRunning(NoviceGuideSection::Lottery) && MayHintAtLottery())
    ShowTheGuide(CurrentStep(NoviceGuideSection::Lottery));
}

void OnMapShown() {
  CheckRepairTowerTutorial();
  if (InState(GameState::FightDefMap)) OnDefenceMapShown();
  if (InState(GameState::MainScene)) OnBaseCampShown();
}

void ClearMarkers() {
  MergeLesson::RemoveHint();
  PoolMgr_TutorialFingerDrag.RecycleAll();
  PoolMgr_TutorialArrow.RecycleAll();
}

void OnGameStateLeave(GameState left, GameState /*next*/) {
  if (left == GameState::MainScene) ClearMarkers();
  if (left == GameState::FightDefMap) OpeningStory::End();
}

void Initialize() {
  Event_OnGuideUnlocked.Add(&OnGuideUnlocked);
  Event_OnGuideFinished.Add(&OnGuideFinished);
  // FinishTheSection raises no step events, so sections finished that way are reported through
  // this handler.
  Event_OnSectionFinished.Add(&ReportSection);
  Event_OnSkipTheNoviceGuide.Add(&ClearMarkers);
  PlayerModel::GameData().Event_OnLevelChangedOnce.Add(&TryUnlockChapterGuide);
  PlayerModel::GameData().Event_OnLevelChanged.Add(&CheckBlindBoxTutorial);
  BlindBoxGenerateComponents::Event_BuyOneBlindBox.Add(&OnBlindBoxBought);
  MapMgr::Event_OnAllMonsterEnterBiologicalNest.Add(&OnAllMonstersAsleep);
  MapMgr::Event_OnMapLoadingProcessFinished.Add(&OnMapShown);
  MergeLesson::Listen();
  RepairLesson::Listen();
}

}  // namespace

REGISTER_COMPONENT(NoviceGuideDriver)

void Skip() {
  // Completes the sections without raising Event_OnSectionFinished, hence the explicit send below.
  NoviceGuideSystem::Skip();
  OpeningStory::End();
  Request_UpdateNoviceGuide();
}

void Request_UpdateNoviceGuide() {
  network::UpdateTutorialEvent event;
  for (const auto& section : Sections()) {
    const int id = section->section;
    if (id > kLastStoredSection) continue;
    client::TutorialSection& entry = *event.mutable_data()->add_data();
    entry.set_id(id);
    entry.set_name(kSectionNames.contains(id) ? kSectionNames.at(id) : std::to_string(id));
    // The state decides, not the index: UnlockTheGuide can give a completed section a current step
    // again without reopening it. A locked section sends 0, which Restore reads as not started.
    entry.set_progress(IsCompleted(id) ? NoviceGuideSectionData::kOver : section->currentIndex);
  }
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateTutorial, event, {}, "");
}

bool CanBlindBoxTutorial() {
  return IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed) && !IsCompleted(NoviceGuideSection::BlindBoxUnlock) &&
         Hud::HasLevel(GameConst::kBlindBoxLevel);
}

// Bound to a level change, so it can run while the lottery hint is on screen and has to take that
// hint away.
void TryUnlockChapterGuide() {
  if (!IsLocked(NoviceGuideSection::TipChapter) || !IsReadyForChapters()) return;
  UnlockTheSection(NoviceGuideSection::TipChapter);
  PutLotteryHintAside();
}

// Removes just the overlay. The section keeps running, so OnBaseCampShown shows the hint again
// once MayHintAtLottery allows it.
void PutLotteryHintAside() {
  if (IsRunning(NoviceGuideSection::Lottery)) DestroyTheGuide(CurrentStep(NoviceGuideSection::Lottery));
}

}  // namespace NoviceGuideMgr

void RegisterNoviceGuideMgr() {
  using namespace NoviceGuideMgr;
  // Other models ask about the tutorial while they load, and the story must give the map back before it is left.
  ModelMgr::RegisterModel({.Initialize = Initialize, .LoadGameDataFromServer = RestoreProgress}, true);
  // RestoreProgress adds the whole table again on reconnection, and AddGuide refuses ids that are
  // still present, so Forget has to come between.
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = Forget, .OnManualReconnection = RestoreProgress}, true);
  ModelMgr::RegisterLogout({.Logout = Forget}, true);
  GameMgr::OnGameStateLeave.Add(&OnGameStateLeave);
}
