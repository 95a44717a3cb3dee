/*
 * Drives the panels for battles that the player looks at without playing cards. The first shows a
 * matched opponent, and its attack button asks the server for the fight before scouting gives way
 * to a Fencing battle. The replay panel fills itself from the current replay record and plays an
 * opening animation, whose end starts the battle; from then on each update redraws the countdown,
 * and each line-up redraws the cards. The last panel is that replay with gold counters.
 */
#include "game/pvp/hud/watch_processes.h"

#include <fmt/format.h>

#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/common/com_util/fighting_scene.h"
#include "game/hud/tips.h"
#include "game/pvp/battle_model.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"

REGISTER_COMPONENT(BattleProcess_Display)
REGISTER_COMPONENT(BattleProcess_FencingReplay)
REGISTER_COMPONENT(BattleProcess_Replay)

namespace {

constexpr TextId kMatchTakenText{214000151};
constexpr int kOpeningSound = 46;
constexpr float kOpeningSoundDelay = 0.2f;

}  // namespace

void BattleProcess_Display::Initialize() {
  BattleProcess_Base::Initialize();
  returnButton->onClick.Add(this, &BattleProcess_Display::OnReturnButtonClick);
  attackButton->onClick.Add(this, &BattleProcess_Display::OnAttackButtonClick);
}

void BattleProcess_Display::OnReturnButtonClick() { ComUtil::QuitTheFightingScene(); }

void BattleProcess_Display::OnAttackButtonClick() {
  BattleModel::CheckCanCambat(Guarded(this, [this](bool ready) {
    // Tested when the check answers, not at the tap: two quick taps may both pass the check, but
    // the first to be answered sets the flag and the second then stops here.
    if (ready && !interacting_) RequestFight();
  }));
}

void BattleProcess_Display::ShowReconnoiter() {
  BattleProcess_Base::ShowReconnoiter();
  // A panel that is shown again must accept a new attack, even if an earlier request was never
  // answered.
  interacting_ = false;
  defender->Show(BattleModel::CurrentMatchData().player);
}

void BattleProcess_Display::RequestFight() {
  interacting_ = true;
  network::FriendMatchFightEvent event;
  event.set_id(BattleModel::CurrentMatchData().matchId);
  // Guarded by the panel, as the reply may come after it has closed.
  const Action answered = Guarded(this, [this] { interacting_ = false; });
  const auto handler = OnAnyReply<network::MatchCommonResponse>([answered](int code, const auto& match) {
    // Runs before the code is looked at, so that the button works again after a failure as well.
    answered();
    // Someone else took this match first. The player gets a tip and stays on the panel, with no
    // battle begun.
    if (code == network::StatusFriendMatchAttacked) {
      AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kMatchTakenText));
      return true;
    }
    if (code != network::StatusSuccess) return false;
    BattleModel::MatchPlayer(match);
    BattleSystem::ScoutingIsOver(BattleType::Fencing);
    return true;
  });
  BattleModel::GiveUpTheUncompletedCombat();
  GameMgr::GameNetMgr().Send(cmd::FriendMatchFight, event, handler);
}

void BattleProcess_FencingReplay::Initialize() {
  BattleProcess_Base::Initialize();
  replayAnimation->onComplete.Add(this, &BattleProcess_FencingReplay::ReplayAnimationCompletedHandler);
  returnButton->onClick.Add(this, &BattleProcess_FencingReplay::OnReturnButtonClick);
  speedButton->onClick.Add(this, &BattleProcess_FencingReplay::OnSpeedButtonClick);
}

void BattleProcess_FencingReplay::OnReturnButtonClick() { ComUtil::QuitTheFightingScene(); }

void BattleProcess_FencingReplay::OnSpeedButtonClick() {
  BattleSystem::ModifyBattleTimescale();
  RefreshTimescale();
}

void BattleProcess_FencingReplay::ShowReconnoiter() {
  BattleProcess_Base::ShowReconnoiter();
  const auto record = BattleModel::CurrentReplyData();
  defender->Show(record->serverData.defender());
  attacker->Show(record->serverData.attacker());
  RefreshTimescale();
  RefreshCombatUnit();
  replayAnimation->SetActive(true);
  // Clears what an earlier replay left on the tracks, so that the opening plays from its start.
  replayAnimation->ClearTracks();
  replayAnimation->Play("start");
  TimerMgr::StartOneTimerWithSecond(
      kOpeningSoundDelay, [] { SoundMgr::PlayGameVioce(kOpeningSound); }, /*compensation=*/false);
}

void BattleProcess_FencingReplay::OnMonsterLineup() {
  BattleProcess_Base::OnMonsterLineup();
  RefreshCombatUnit();
}

void BattleProcess_FencingReplay::OnUpdate() {
  // Updates may run while no replay is loaded. Otherwise the time left is the recorded length less
  // the time played: 180000 less 60000 shows two minutes.
  if (const auto record = BattleModel::CurrentReplyData()) {
    countdown->Show(record->serverData.totaltime() - BattleSystem::BattleTimerMS());
  }
}

void BattleProcess_FencingReplay::RefreshTimescale() {
  // Read back from the battle system rather than counted here, so the text follows whatever speed
  // it settled on.
  speedText->SetText(fmt::format("x{}", BattleSystem::CurrentTimeScale()));
}

// Needs a current replay record, from which it shows the counts that remain.
void BattleProcess_FencingReplay::RefreshCombatUnit() {
  const CombatCards& cards = BattleModel::CurrentReplyData()->battleLineup;
  CombatUnitItem::ShowAll(combatUnitList, cards);
  // A record lists only the cards that were played: without one, the bar would stand empty under the map.
  if (!combatUnitList.empty()) combatUnitList.front()->GetNode().Parent()->SetActive(!cards.empty());
}

void BattleProcess_FencingReplay::ReplayAnimationCompletedHandler() {
  // The battle waits for the opening animation; without this completion it would not start from
  // here.
  BattleSystem::StartBattle();
  replayAnimation->SetActive(false);
}

void BattleProcess_Replay::Initialize() {
  // Hands this layout's labels to the base class, whose counters skip a label that is not set. It
  // must come before the first reconnaissance writes the gold.
  baseDefenerGold = defensivePlunderableCount;
  baseAttackerGold = attackerPlunderedCount;
  BattleProcess_FencingReplay::Initialize();
}
