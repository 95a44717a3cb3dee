/*
 * Drives the panels of the battles in which the player deploys. The methods for each stage run the
 * parent's version before they adjust widgets, so a derived panel can undo what its parent has
 * just shown or hidden, and moving that call would change the result. Progress, time and loot are
 * read from BattleSystem and the opponent from BattleModel or, for a level, from the tables. The
 * buttons are wired once in Initialize to virtual handlers, so a mode changes what a press does by
 * overriding the handler.
 */
#include "game/pvp/hud/attack_processes.h"

#include <fmt/format.h>

#include "battle/battle_records.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/fighting_scene.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/common/hud_bars.h"
#include "game/hud/tips.h"
#include "game/pvp/hud/battle_texts.h"
#include "game/pvp/model/matches.h"
#include "game/tasks/task_mgr.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BattleProcess_Fencing)
REGISTER_COMPONENT(BattleProcess_Debug)
REGISTER_COMPONENT(BattleProcess_PVE)
REGISTER_COMPONENT(BattleProcess_Revenge)
REGISTER_COMPONENT(BattleProcess_Match)

using GameAnalysisMgr::GameAnalysisMethod;

namespace {

// In milliseconds, as BattleTimerMS() is: three minutes.
constexpr std::int64_t kBattleMs = 180'000;
constexpr TextId kCannotPayNextText{213000064};

constexpr int kLevelSurrenderEvent = 2104;
constexpr int kNextPressedEvent = 2111;
constexpr int kSurrenderPressedEvent = 2112;
constexpr int kNextOpponentEvent = 12303;
constexpr int kMatchSurrenderEvent = 12305;
constexpr int kLevelLeftEvent = 12402;
constexpr int kLevelBegunEvent = 12403;
constexpr int kLevelGivenUpEvent = 12404;
constexpr int kRevengeBegunEvent = 12604;

bool IsSettling() { return BattleSystem::CurrentProgress() == BattleProgress::Settlement; }

// Looks the row up anew on each call by the chapter being played, so a chapter must be current
// whenever the level panel is shown or updated.
Ref<const FightLevelTableData> FightLevel() {
  return TableDataMgr::GetSingleFightLevelTableData(ChapterModel::CurPveChapterData()->chapterId);
}

}  // namespace

void BattleProcess_Attack::Initialize() {
  BattleProcess_Base::Initialize();
  surrenderButton->onClick.Add(this, [this] {
    // The progress is tested at the moment of the press: once the battle is being settled, a
    // surrender has no effect in any mode.
    if (!IsSettling()) OnSurrenderButtonClick();
  });
}

void BattleProcess_Attack::ShowReconnoiter() {
  BattleProcess_Base::ShowReconnoiter();
  ShowDefender();
  lineupDes->SetActive(true);
}

void BattleProcess_Attack::ShowProcess() {
  BattleProcess_Base::ShowProcess();
  lineupDes->SetActive(!BattleSystem::Calculating());
}

void BattleProcess_Attack::ShowDefender() { defender->Show(BattleModel::CurrentMatchData().player); }

void BattleProcess_Attack::OnSurrenderButtonClick() {
  // Only a battle that is being calculated is ended through BattleSystem. Otherwise the player
  // just leaves the scene.
  BattleSystem::Calculating() ? BattleSystem::EndTheBattle() : ComUtil::QuitTheFightingScene();
}

void BattleProcess_Attack::OnUpdate() {
  const BattleProgress progress = BattleSystem::CurrentProgress();
  if (progress == BattleProgress::Reconnoiter) {
    // Time_Reconnoiter is in seconds and the elapsed time in milliseconds, hence the factor. A
    // limit of 30 with 12'000 ms gone would show 18'000 ms. In stages other than these two the
    // countdown is left as it was.
    countdown->Show(BattleSystem::Time_Reconnoiter * 1000 - BattleSystem::ReconnoiterElapsedMs());
  } else if (progress == BattleProgress::Battle) {
    countdown->Show(kBattleMs - BattleSystem::BattleTimerMS());
  }
}

// Unlike the parent's version, ends the battle whether or not it is being calculated.
void BattleProcess_Fencing::OnSurrenderButtonClick() { BattleSystem::EndTheBattle(); }

void BattleProcess_Plunder::Initialize() {
  // Set before the parent's Initialize, so that the base panel already has its gold label while
  // that runs.
  baseDefenerGold = plunderableCount;
  BattleProcess_Attack::Initialize();
  leaveButton->onClick.Add(this, [this] { OnReturnButtonClick(); });
}

void BattleProcess_Plunder::ShowReconnoiter() {
  BattleProcess_Attack::ShowReconnoiter();
  // Code outside the panel reaches the gold bar through this shared variable, so each panel shown
  // puts its own bar there.
  ComUtil::goldBarInFightingSceneUI = goldBar;
  goldBar->SetValueWithoutAnimation(PlayerModel::GameData().Gold());
  leaveButton->SetActive(true);
  surrenderButton->SetActive(false);
}

void BattleProcess_Plunder::ShowProcess() {
  BattleProcess_Attack::ShowProcess();
  leaveButton->SetActive(false);
  surrenderButton->SetActive(true);
}

void BattleProcess_Plunder::OnResourcesDropChanged() {
  BattleProcess_Attack::OnResourcesDropChanged();
  // The sum is built from the stored gold and the loot of the battle, not from what the bar shows,
  // so a repeated call does not add the loot twice. With 1000 gold and loot of 200, then 350, the
  // bar goes to 1200, then 1350.
  goldBar->SetValueWithAnimation(PlayerModel::GameData().Gold() + BattleSystem::BattleData().lootedGold);
}

void BattleProcess_Plunder::OnReturnButtonClick() { ComUtil::QuitTheFightingScene(); }

void BattleProcess_Debug::ShowReconnoiter() {
  BattleProcess_Plunder::ShowReconnoiter();
  countdown->SetActive(false);
}

void BattleProcess_Debug::ShowProcess() {
  BattleProcess_Plunder::ShowProcess();
  // Brings back the countdown that ShowReconnoiter hid, since the battle itself is timed.
  countdown->SetActive(true);
}

// There is no opponent from a match here, so the player's own avatar and name stand in the
// defender's place.
void BattleProcess_Debug::ShowDefender() {
  const PlayerAccountData& account = PlayerModel::AccountData();
  defender->avatar->ShowAvatar(account.avatarUrl, PlayerModel::GameData().Level(), /*clickable=*/false);
  defender->playerName->SetText(account.nickName);
}

void BattleProcess_PVE::ShowReconnoiter() {
  BattleProcess_Debug::ShowReconnoiter();
  // A guide chapter hides the tabs of the armies, so the player cannot switch armies there. The
  // cards stay visible. This has to follow the parent's call, which shows lineupDes.
  const bool guided = ChapterModel::CurPveChapterData()->GuideChapter();
  lineupDes->SetActive(!guided);
  baseArmyFormation->armyFormation->SetActive(!guided);
}

void BattleProcess_PVE::ShowProcess() {
  BattleProcess_Debug::ShowProcess();
  // Overrides the value that BattleProcess_Attack has just derived from Calculating().
  lineupDes->SetActive(false);
  GameAnalysisMethod(kLevelBegunEvent);
}

void BattleProcess_PVE::ShowDefender() {
  const auto level = FightLevel();
  const std::string& picture = level->imagePath;
  defender->avatar->ShowAvatar(SpriteAtlasUtil::LoadSprite(picture, "DefensiveScene"), level->level,
                               /*clickable=*/false);
  TextExpansion::SetText(defender->playerName, level->name);
}

void BattleProcess_PVE::OnReturnButtonClick() {
  GameAnalysisMethod(kLevelLeftEvent);
  ComUtil::QuitTheFightingScene();
}

void BattleProcess_PVE::OnSurrenderButtonClick() {
  const int id = FightLevel()->id;
  GameAnalysisMethod(kLevelSurrenderEvent, id);
  // Joins the level's id and the player's level into one value: id 12 at player level 30 is
  // reported as 12_30.
  GameAnalysisMethod(kLevelGivenUpEvent, fmt::format("{}_{}", id, PlayerModel::GameData().Level()));
  BattleSystem::EndTheBattle();
}

void BattleProcess_PVE::OnUpdate() {
  if (BattleSystem::CurrentProgress() != BattleProgress::Battle) return;
  countdown->Show(FightLevel()->challengeTime * 1000 - BattleSystem::ReconnoiterElapsedMs());
}

void BattleProcess_Ranked::ShowReconnoiter() {
  BattleProcess_Plunder::ShowReconnoiter();
  const ClientMatchData& match = BattleModel::CurrentMatchData();
  vectorytrophy->SetText(BattleTexts::Trophies(match.winTrophy.attackerupdatetrophy()));
  defeatTrophy->SetText(BattleTexts::Trophies(match.loseTrophy.attackerupdatetrophy()));
  // The parent has just shown the button to leave; this hides it again if the attack is still
  // being recovered.
  ShowControlsUnlessRecovering(*leaveButton);
}

void BattleProcess_Ranked::OnRecoveringFinish() {
  BattleProcess_Plunder::OnRecoveringFinish();
  // The surrender is the button in use once the battle runs. When Recovering() has turned false,
  // this removes the notice and brings the army, the destruction rate and the button back.
  ShowControlsUnlessRecovering(*surrenderButton);
}

void BattleProcess_Ranked::ShowControlsUnlessRecovering(Button& button) {
  const bool recovering = BattleSystem::Recovering();
  recoveringDes->SetActive(recovering);
  baseArmyFormation->SetActive(!recovering);
  baseDestructRate->SetActive(!recovering);
  // Only the button passed in is switched. The caller picks the one that belongs to the stage, and
  // the other keeps the state that the stage gave it.
  button.SetActive(!recovering);
}

void BattleProcess_Revenge::ShowProcess() {
  BattleProcess_Ranked::ShowProcess();
  GameAnalysisMethod(kRevengeBegunEvent);
}

void BattleProcess_Match::ShowReconnoiter() {
  // Showing a new opponent lifts the lock on the next button, whatever became of the last request.
  interacting_ = false;
  BattleProcess_Ranked::ShowReconnoiter();
  RefreshNextCost();
}

void BattleProcess_Match::ShowProcess() {
  BattleProcess_Ranked::ShowProcess();
  ShowControlsUnlessRecovering(*surrenderButton);
  // Counts towards the task only while the battle is being calculated, so showing the panel in
  // another state adds nothing.
  if (BattleSystem::Calculating()) TaskMgr::UpdateTask(TaskType::PVP_Battle_Count, 1);
}

void BattleProcess_Match::OnSurrenderButtonClick() {
  GameAnalysisMethod(kSurrenderPressedEvent);
  GameAnalysisMethod(kMatchSurrenderEvent);
  BattleProcess_Ranked::OnSurrenderButtonClick();
}

Article BattleProcess_Match::RefreshNextCost() {
  const int trophies = ComUtil::GetSuppliesValue(data::VariablePVPPoints);
  // The price comes from the rank row that matches the player's trophies, so it can change between
  // calls. OnNextButtonClick charges the value returned here, which keeps the charge equal to the
  // price just drawn.
  const Article cost = *TableDataMgr::GetSingleRankTableDataByTrophy(trophies)->replacementCost;
  nextConsumeSupplies->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(cost.id));
  TextColorMgr::RefreshText(nextConsume, data::VariableMoney, cost.count);
  return cost;
}

void BattleProcess_Match::OnNextButtonClick() {
  GameAnalysisMethod(kNextPressedEvent);
  // A press while a request is under way is still reported to the analysis, but sends nothing.
  if (interacting_) return;
  const data::Material cost = ComUtil::ConvertArticleToMaterial(RefreshNextCost());
  if (!ComUtil::AreSuppliesSufficient(cost.variable(), cost.count())) {
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kCannotPayNextText));
  }

  network::PVPMatchEvent event;
  event.set_type(network::PVPMatchTypeRefresh);
  *event.mutable_spend() = cost;
  event.set_version(TableDataMgr::GetTableDataVersion());
  // Lifts the lock. A match, the case of no match and an error all have to run it, or the button
  // would stay dead until the panel is shown again.
  const Action answered = Guarded(this, [this] { interacting_ = false; });
  const auto onMatch = OnReply<network::MatchCommonResponse>([answered, cost](const auto& match) {
    answered();
    // The order matters: the old battle is cleared before the new match is stored, and the match
    // is entered last, when its data and the supplies are up to date.
    BattleSystem::ClearBattleSystem();
    BattleModel::MatchPlayer(match);
    // The price leaves the local supplies only when a match has arrived, so an error costs nothing
    // here.
    ComUtil::ModifySupplies(cost.variable(), -cost.count());
    BattleModel::EnterTheMatch(BattleType::Match);
  });
  // Set before the request goes out, so that a reply always finds the lock set and can lift it.
  interacting_ = true;
  BattleModel::GiveUpTheUncompletedCombat();
  GameMgr::GameNetMgr().Send(cmd::Match, event,
                             BattleModel::TolerateNoMatch(onMatch, answered).OnError([answered](int) { answered(); }));
  GameAnalysisMethod(kNextOpponentEvent, cost.count());
}
