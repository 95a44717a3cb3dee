#include "game/battle/battle_system.h"

#include <optional>

#include "base/clock.h"
#include "battle/defence_field.h"
#include "battle/headless_battle.h"
#include "battle/logic_battle_system.h"
#include "engine/scene/time.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/battle/presentation/base_camp_collapse.h"
#include "game/battle/presentation/battle_gestures.h"
#include "game/battle/presentation/deployment.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/battle/presentation/reports.h"
#include "game/battle/presentation/shots.h"
#include "game/battle/presentation/unit_views.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/object_offsets.h"
#include "game/companion/vuzi_choices.h"
#include "game/defence/defence_terrain.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/tasks/task_mgr.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace BattleSystem {
namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr int kMatchStartedEvent = 12304;
constexpr int kDestroyedInMatchEvent = 12310;
constexpr int kDestroyedInLevelEvent = 12407;
constexpr int kSpeedChangedEvent = 12605;
/// How long a replay's last picture stands before its summary opens, in real time at every speed: about the wait of
/// a raid's settlement for the server, and time for the last fall and the last star's celebration to be seen.
constexpr std::int64_t kLastPictureMs = 1000;

BattleType currentType = BattleType::None;
BattleProgress currentProgress = BattleProgress::None;
int battleTimeIndex = 0;
/// When the looking around began, or a visit became a friendly match: the start of its steady-clock stopwatch.
std::int64_t ReconnoiterStopWatch = 0;
bool started = false;
/// Since when a replay's end frame has been shown; its summary waits for it.
std::optional<std::int64_t> lastPictureSinceMs;
Handle<BattleUICtrl> battleUI;

void CountDefenderDeath(const LogicMapObject& unit) {
  if (currentType == BattleType::Match && !Recovering()) {
    TaskMgr::UpdateTask(TaskType::PVP_Attack_Destroy_Item_Count, TableDataMgr::GetSingleMapObjectTableData(unit.id), 1);
    GameAnalysisMethod(kDestroyedInMatchEvent, unit.id);
  } else if (currentType == BattleType::PVE) {
    GameAnalysisMethod(kDestroyedInLevelEvent, unit.id);
  }
}

class SceneHost : public BattleHost {
  float TimeScale() const override { return CurrentTimeScale(); }
  void HandleDeployments(std::int64_t battleMs) override {
    HandleReplayData(battleMs);
    HandleAttackerCreatureData(battleMs);
  }
  bool HasUnitsToDeploy() const override { return BattleSystem::HasUnitsToDeploy(); }
  Vec2 GetMapObjectOffset(int id) const override { return ComUtil::GetMapObjectOffset(id); }

  void OnAttack(const LogicMapObject& unit) override { FightingSystem::PlayAttackingSoundEffect(unit.id); }
  void HandleCombatUnitDead(const LogicMapObject& unit) override {
    if (!unit.IsAttacker()) CountDefenderDeath(unit);
    ReportDeath(unit);
  }
  void OnResourcesDropChanged() override { Hud().OnResourcesDropChanged(); }
  void OnDestructionRateChanged() override { Hud().OnDestructionRateChanged(); }
};

/// The attack has 30 seconds to begin.
bool IsAgainstTheClock() {
  return currentType != BattleType::PVE && currentType != BattleType::Debug && currentType != BattleType::Display;
}

int DefendingReinforcement() {
  if (IsReplay(currentType)) return BattleModel::CurrentReplyData()->serverData.defensivedata().monsterid();
  return IsAgainstTheClock() ? BattleModel::CurrentMatchData().map.monsterid() : 0;
}

/// A fight against another player's map, whose gold follows from the match's time.
bool IsBetweenPlayers() {
  return currentType == BattleType::Match || currentType == BattleType::Revenge || currentType == BattleType::Fencing;
}

/// On the field laid. A battle between players is laid as the server's judge lays it, from what the server handed out
/// for it: the map, the match's time and the defender's reinforcement that the map names.
BattleSetup Setup() {
  if (IsBetweenPlayers()) {
    const ClientMatchData& match = BattleModel::CurrentMatchData();
    return SetupOf(currentType, Field(), match.map, match.time);
  }
  BattleSetup setup{.type = currentType, .defenders = Field().Defenders(), .reinforceId = DefendingReinforcement()};
  if (currentType == BattleType::PVE) {
    const Ref<ChapterModel_PVEData> level = ChapterModel::CurPveChapterData();
    setup.remainGold = level->RemainGold();
    setup.campDestroyed = level->CampDestroyed();
  } else if (IsReplay(currentType)) {
    const data::FightHistoryItem& record = BattleModel::CurrentReplyData()->serverData;
    setup.totalTime = record.totaltime();
    setup.plunderableMap.insert(record.plunderablemap().begin(), record.plunderablemap().end());
  }
  return setup;
}

/// The map that the server handed out for a battle between players, from which its field is laid.
const data::DefensiveData* HandedOutMap() {
  return IsBetweenPlayers() ? &BattleModel::CurrentMatchData().map : nullptr;
}

void EnterTheBattleProgress() {
  currentProgress = BattleProgress::Battle;
  Logic().StartTimer();
  Hud().ShowProcess();
  MapMgr::VuziFightSceneBattleStartLogic();
}

void SettleLevel() {
  const Ref<ChapterModel_PVEData> level = ChapterModel::CurPveChapterData();
  if (level->GuideChapter()) NoviceGuideMgr::CloseChapterGuide(level->chapterId);
  TableDataMgr::GetSingleFightLevelTableData(level->chapterId)->putIn ? PVESettlement() : CompleteSettlement();
}

void StartSettlement() {
  currentProgress = BattleProgress::Settlement;
  Hud().StartSettlement();
  ClearBullet();
  ClearSkill();

  switch (currentType) {
    case BattleType::PVE:
      return SettleLevel();
    case BattleType::Match:
    case BattleType::Revenge:
      return PVPSettlement();
    case BattleType::Fencing:
      return FencingSettlement();
    case BattleType::Debug:
    case BattleType::FencingReply:
    case BattleType::Replay:
      return CompleteSettlement();
    case BattleType::None:
    case BattleType::Display:
      return;
  }
}

/// A replay has no server to wait for. Its summary would open in the frame that brings the battle's last step, and
/// the last fall, the last share of the destruction and the last star would never be drawn; so the end stands first.
void HoldTheLastPicture() {
  lastPictureSinceMs = Clock::SteadyMs();
  ClearBullet();
  ClearSkill();
}

void ApplyFrame(const BattleFrameData& frame) {
  ApplyAttackerFrameData(frame);
  ApplyDefenerFrameData(frame);
  ApplyStatusFrameData(frame);
  ApplyBulletFrameData(frame);
  ApplySkillFrameData(frame);
  if (frame.isEnd) IsReplay(currentType) ? HoldTheLastPicture() : StartSettlement();
}

/// A battle between players begins by itself once the time to look around is up.
void UpdateFlow_PVP() {
  if (currentProgress == BattleProgress::Reconnoiter && ReconnoiterElapsedMs() >= Time_Reconnoiter * 1000) {
    EnterTheBattleProgress();
  }
}

void UpdatePVE() { UpdateGesture(); }

void UpdatePVP() {
  UpdateGesture();
  UpdateFlow_PVP();
}

void Update() {
  if (!IsUndecided()) return;
  IsAgainstTheClock() ? UpdatePVP() : UpdatePVE();
  if (currentProgress != BattleProgress::Battle) return;
  if (lastPictureSinceMs) {
    if (Clock::SteadyMs() - *lastPictureSinceMs >= kLastPictureMs) StartSettlement();
    return;
  }

  Logic().Update();
  Logic().DrainFrames(ApplyFrame);
  UpdateUnitViews();
  UpdateBullet();
  UpdateSkill();
}

/// The battle's place in the scene "Main".
class BattleDriver : public Component {
  void OnAwake() override { AwakeGesture(*this); }
  void OnUpdate() override { Update(); }
};
REGISTER_COMPONENT(BattleDriver)

}  // namespace

BattleType CurrentType() { return currentType; }

BattleProgress CurrentProgress() { return currentProgress; }

bool IsUndecided() {
  return currentProgress == BattleProgress::Reconnoiter || currentProgress == BattleProgress::Battle;
}

float CurrentTimeScale() { return BattleTimeScale[battleTimeIndex]; }

void SetBattleTimeIndex(int index) {
  battleTimeIndex = index % std::ssize(BattleTimeScale);
  Time::SetScale(CurrentTimeScale());
}

std::int64_t ReconnoiterElapsedMs() { return Clock::SteadyMs() - ReconnoiterStopWatch; }

LogicBattleSystem& Logic() {
  static SceneHost host;
  static LogicBattleSystem logicBattleSystem(host);
  return logicBattleSystem;
}

bool Calculating() { return started; }

std::int64_t BattleTimerMS() { return Logic().BattleTimerMS(); }

const LogicBattleSystemData& BattleData() { return Logic().BattleData(); }

BattleUICtrl& Hud() { return *battleUI; }

void PrepareBattleScene(BattleType type) {
  currentType = type;
  currentProgress = BattleProgress::Reconnoiter;
  ReconnoiterStopWatch = Clock::SteadyMs();
  started = false;
  lastPictureSinceMs.reset();
  SetBattleTimeIndex(0);
  LayTheField(type, HandedOutMap());
  ReadMapData(Setup());

  RefreshGesture();
  battleUI = UIMgr::ShowUI<BattleUICtrl>();
  Hud().ShowReconnoiter();
  MapMgr::ShowBattleIgnoreGrid(0);
  if (!Recovering()) return;
  SetBattleTimeIndex(std::ssize(BattleTimeScale) - 1);
  StartBattle();
}

void ScoutingIsOver(BattleType type) {
  currentType = type;
  ReconnoiterStopWatch = Clock::SteadyMs();
  // The look at the map knew no match: the battle is laid again from the match, at its time and with its
  // reinforcements, or every mine would hold the gold of none, which the judge would not find.
  BattleModel::RefreshCombatProcess(type);
  LayTheField(type, HandedOutMap());
  ReadMapDataAgain(Setup());
  Hud().ShowReconnoiter();
}

void StartBattle() {
  if (!IsUndecided()) return;
  if (currentProgress == BattleProgress::Reconnoiter) EnterTheBattleProgress();
  if (std::exchange(started, true)) return;
  if (currentType == BattleType::Match) GameAnalysisMethod(kMatchStartedEvent);
  HideSentinels();
  Hud().ShowProcess();
}

void ModifyBattleTimescale() {
  SetBattleTimeIndex(battleTimeIndex + 1);
  GameAnalysisMethod(kSpeedChangedEvent, CurrentTimeScale());
}

void EndTheBattle() {
  if (!IsUndecided()) return;
  ReportQuit();
  Logic().Quit();
  if (currentType == BattleType::Fencing || currentProgress == BattleProgress::Reconnoiter) StartSettlement();
}

void CompleteSettlement() {
  currentProgress = BattleProgress::Completed;
  if (!PlayingDestroyedAnimation()) Hud().ShowSettlement(FightResponse());
}

void ClearBattleSystem() {
  ClearReports();
  SetBattleTimeIndex(0);
  currentProgress = BattleProgress::None;
  currentType = BattleType::None;
  started = false;
  lastPictureSinceMs.reset();

  ClearDeployments();
  ClearUnitViews();
  ClearBaseCampCollapse();
  ClearBullet();
  ClearSkill();
  Logic().Clear();
  ClearGestture();
  FightingSystem::Clear();
  MapMgr::HideBattleIgnoreGrid();
}

}  // namespace BattleSystem
