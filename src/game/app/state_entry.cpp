// The ways into each game state.

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_ui_ctrl.h"
#include "game/app/reconnection.h"
#include "game/chapters/chapter_model.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/shop/shop_model.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/rows/chapters.h"
#include "ui/ui_mgr.h"

namespace GameMgr {
namespace {

constexpr int kEnterFightLevelEvent = 10116;

/// From this step on, the repair of the tower plays on the defence map.
constexpr int kFirstStepOnDefenceMap = 13010;

// The index goes first, so that whatever reacts to the new state already finds the right map.
void Enter(int index, GameState state) {
  SetMapIndex(index);
  SetGameState(state);
}

// Index and state are captured by value, because the animation may call back after this function
// has returned.
void EnterBehindClouds(int index, GameState state) {
  AnimMgr::PlayCloudEnterAnimation([=] { Enter(index, state); });
}

/// After a login or a battle the screen is covered already.
void GoHome(const Action& enter) {
  const GameState state = GetGameState();
  if (state == GameState::Login || state == GameState::FightingScene) return enter();
  AnimMgr::PlayCloudEnterAnimation(enter);
}

// An unfinished Defensive section decides alone. After it, RepairTower counts only while
// unfinished and from its threshold on: at step 13009 the answer is false, at 13010 true.
bool TutorialIsOnDefenceMap() {
  using namespace NoviceGuideSystem;
  if (!IsCompleted(NoviceGuideSection::Defensive)) return true;
  return !IsCompleted(NoviceGuideSection::RepairTower) &&
         GetSection(NoviceGuideSection::RepairTower)->currentIndex >= kFirstStepOnDefenceMap;
}

/// False when the player is in no chapter, or in one that the tables no longer have.
bool ResumeChapter() {
  const int chapter = ChapterModel::ServerCurrentChapterIndex();
  if (chapter < 1) return false;
  // A cached chapter takes precedence over the tables and supplies its own level type. It is
  // cleared after use, so the next resumption does not enter it again.
  if (const auto cached = ChapterModel::HaveCache()) {
    InChapterState(chapter, static_cast<ChapterType>(cached->data->levelType));
    ChapterModel::ClearHaveCache();
    return true;
  }
  const auto level = TableDataMgr::GetSingleLevelTableData(chapter);
  // Without a row nothing has been entered, and the false result lets LaunchCompleted choose
  // another place.
  if (level) InChapterState(chapter, static_cast<ChapterType>(level->levelType));
  return level != nullptr;
}

}  // namespace

void InMainScene() {
  // Set at once, even if the state only changes behind the clouds; InFightDefScene changes both
  // together.
  SetMapIndex(MapIndexOf::kBaseCamp);
  GoHome([] { SetGameState(GameState::MainScene); });
}

void InFightDefScene() {
  GoHome([] { Enter(MapIndexOf::kDefenceMap, GameState::FightDefMap); });
}

void InChapterState(int index, ChapterType type) {
  // Read before the state is replaced below. The shop's cache is saved only when coming from the
  // camp, a chapter or a battle; from GameState::Login, for example, nothing is saved.
  const GameState state = GetGameState();
  if (state == GameState::MainScene || state == GameState::ChapterScene || state == GameState::FightingScene) {
    ShopModel::SaveCacheData();
  }
  SetMapIndex(index);
  ChapterModel::SetCurrentType(type);
  SetGameState(GameState::ChapterScene);
}

void InFriendMainScene() { EnterBehindClouds(MapIndexOf::kVisitedBaseCamp, GameState::VisitOthersBaseCamp); }
void InFriendFightDef() { EnterBehindClouds(MapIndexOf::kVisitedDefenceMap, GameState::VisitOthersFightDef); }
void InPVPFightingScene() { EnterBehindClouds(MapIndexOf::kPvpBattle, GameState::FightingScene); }

void InPVEFightingScene(int chapterId) {
  // Everything waits for the clouds. The index is set before the level's data is loaded, and the
  // state changes last, so the battle scene is entered with its data in place.
  AnimMgr::PlayCloudEnterAnimation([chapterId] {
    GameAnalysisMgr::GameAnalysisMethod(kEnterFightLevelEvent, PlayerModel::GameData().Level());
    SetMapIndex(chapterId);
    FightingSceneModel::LoadPveData();
    SetGameState(GameState::FightingScene);
  });
}

void InSelfFightingScene() {
  // Keeps the same order as InPVEFightingScene, with the player's own data.
  AnimMgr::PlayCloudEnterAnimation([] {
    SetMapIndex(MapIndexOf::kOwnCampBattle);
    FightingSceneModel::LoadSelfData();
    SetGameState(GameState::FightingScene);
  });
}

void LaunchCompleted() {
  UIMgr::HideUI<LaunchUICtrl>();
  // A chapter in progress wins over the tutorial, and the tutorial over the camp, so exactly one
  // place is entered.
  if (!ResumeChapter()) TutorialIsOnDefenceMap() ? InFightDefScene() : InMainScene();
  SetLaunchType(LaunchTypeEnum::None);
  // The launch got through, so the next lost connection has its full number of silent attempts
  // again.
  ResetAutoReconnectCount();
  GameAnalysisMgr::Initialize();
}

}  // namespace GameMgr
