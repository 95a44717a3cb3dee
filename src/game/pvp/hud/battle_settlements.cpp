/*
 * Fills the two result panels, one for a battle fought and one for a replay. The first picks its
 * rows by battle type, plays the figure for the star rating and counts gold and trophies from zero
 * while the rows fade in; when the figure's start animation ends, its loop takes over. The second
 * sets the recorded result beside the figures of the simulation just run. Both read BattleSystem,
 * so they must be filled before it is cleared.
 */
#include "game/pvp/hud/battle_settlements.h"

#include <fmt/format.h>

#include "battle/battle_records.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/interface_animations.h"
#include "game/battle/battle_system.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/fighting_scene.h"
#include "game/pvp/hud/battle_texts.h"
#include "game/pvp/model/combat_records.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(BattleSettlement_Normal)
REGISTER_COMPONENT(BattleSettlementSide)
REGISTER_COMPONENT(BattleSettlement_Replay)

namespace {

constexpr int kDefeatSound = 44;
constexpr TextId kCreatureDesText{213000038};
constexpr int kVictorySound = 49;
constexpr int kMatchConfirmedEvent = 2113;
/// The analytics event for leaving each guided level.
constexpr std::pair<int, int> kGuideEvents[] = {
    {1001, 10016}, {1002, 10022}, {1003, 10027}, {1004, 10032}, {1005, 10038}};

void PlayResultSound(int stars) { SoundMgr::PlayGameVioce(stars > 0 ? kVictorySound : kDefeatSound); }

// Three stars and "start" give "3xing_start"; no stars give "shibai_start", whatever the phase
// before.
std::string AnimationOf(int stars, std::string_view phase) {
  return stars > 0 ? fmt::format("{}xing_{}", stars, phase) : fmt::format("shibai_{}", phase);
}

void FadeIn(const Handle<CanvasGroup>& row, float delay) {
  // A fade left from an earlier showing would go on changing the alpha that is set to zero here.
  Tweens::Kill(row);
  row->SetAlpha(0);
  Tweens::Fade(row, 1, 0.333f).SetDelay(delay);
}

void AppendPulse(const Sequence& sequence, const Handle<Node>& icon, float peak, float rest) {
  sequence.Append(Tweens::Scale(icon, peak, 0.2f)).Append(Tweens::Scale(icon, rest, 0.05f));
}

}  // namespace

void BattleSettlement_Normal::Initialize() {
  confirmButton->onClick.Add(this, &BattleSettlement_Normal::OnConfirmButtonClick);
  vectory->onComplete.Add(this, &BattleSettlement_Normal::SettlementAnimationCompletedHandler);
  defeat->onComplete.Add(this, &BattleSettlement_Normal::SettlementAnimationCompletedHandler);
}

/// A raid's gold is what the server's reply gives: what the defender paid, which may be less than the buildings held
/// when his purse held less.
void BattleSettlement_Normal::ShowSettlement(const network::RequestEndFightResponse* serverData) {
  const LogicBattleSystemData& battle = BattleSystem::BattleData();
  ShowRowsOfBattleType();
  destructionRate->SetText(BattleTexts::Percent(battle.destructRate));
  PlayShow(battle.StarRating());
  // Without a reply the loot of the local battle is shown, and no trophies change.
  if (!serverData) return PlayCounts(battle.lootedGold, 0);
  const auto gold = serverData->materiallist().find(data::VariableMoney);
  // A reply that lists no money means 0 gold here, even if the local battle looted some.
  PlayCounts(gold == serverData->materiallist().end() ? 0 : gold->second,
             serverData->updatetrophy().attackerupdatetrophy());
}

void BattleSettlement_Normal::ShowRowsOfBattleType() {
  const BattleType type = BattleSystem::CurrentType();
  plunderedDes->SetActive(type != BattleType::Fencing);
  goldCanvas->SetActive(type != BattleType::Fencing);
  // Only these two types move trophies. A PVE battle shows its gold row alone, and Fencing shows
  // neither.
  trophyCanvas->SetActive(type == BattleType::Match || type == BattleType::Revenge);
}

void BattleSettlement_Normal::PlayShow(int stars) {
  // Kept before anything plays, because the sound, the animation names and the completion handler
  // all read it.
  stars_ = stars;
  const bool won = stars > 0;
  vectory->SetActive(won);
  vectoryTitle->SetActive(won);
  defeat->SetActive(!won);
  defeatTitle->SetActive(!won);
  won ? PlayVectoryAnimation() : PlayDefeatAnimation();
}

void BattleSettlement_Normal::PlayVectoryAnimation() { PlayResultAnimation(*vectory, 2.333f); }
void BattleSettlement_Normal::PlayDefeatAnimation() { PlayResultAnimation(*defeat, 1.667f); }

void BattleSettlement_Normal::PlayResultAnimation(SkeletonGraphic& show, float confirmDelay) {
  PlayResultSound(stars_);
  show.ClearTracks();
  show.Play(AnimationOf(stars_, "start"));
  FadeIn(plunderedDes, 0.667f);
  FadeIn(goldCanvas, 0.833f);
  FadeIn(trophyCanvas, 1);
  // The button comes last, 2.333 seconds into a victory and 1.667 into a defeat, after the rows
  // have begun to fade in.
  FadeIn(confirmCanvas, confirmDelay);
}

void BattleSettlement_Normal::PlayCounts(int gold, int trophies) {
  // A zero gets no count below, so it is written at once. Any other value leaves the label blank
  // until its count begins.
  goldCount->SetText(gold == 0 ? "0" : "");
  trophyCount->SetText(trophies == 0 ? BattleTexts::Trophies(0) : "");
  const Sequence counts;
  // The gold row starts to fade in at 0.833 and takes 0.333 seconds, so the count begins at 1.166,
  // just when the row is fully visible. The trophies are appended behind the gold and its pulse;
  // with no gold they start at 1.166 themselves.
  counts.AppendInterval(1.166f);
  if (gold != 0) {
    counts.Append(AnimMgr::PlayNumberAnimation(goldCount, 0, gold, 0.5f));
    AppendPulse(counts, goldIcon, 1, 0.7f);
  }
  if (trophies != 0) {
    const auto write = [label = trophyCount](float value) {
      // The tween passes fractions, which are rounded to whole trophies. A loss counts downwards:
      // a change of -12 runs from "+0" to "-12".
      label->SetText(BattleTexts::Trophies(std::lround(value)));
    };
    counts.Append(Tweens::Value(0, trophies, 0.2f, write).SetTarget(trophyCount));
    AppendPulse(counts, trophyIcon, 1.2f, 0.9f);
  }
}

void BattleSettlement_Normal::SettlementAnimationCompletedHandler() {
  SkeletonGraphic& show = stars_ > 0 ? *vectory : *defeat;
  const std::string loop = AnimationOf(stars_, "loop");
  // Leaves a loop that is already playing alone, so that a further completion does not start it
  // again from its first frame.
  if (show.Current() != loop) show.Loop(loop);
}

void BattleSettlement_Normal::OnConfirmButtonClick() {
  const BattleType type = BattleSystem::CurrentType();
  if (type == BattleType::Match) GameAnalysisMgr::GameAnalysisMethod(kMatchConfirmedEvent);
  // The chapter is used only once the type is known to be PVE, so other battles need not have one.
  if (const auto chapter = ChapterModel::CurPveChapterData(); type == BattleType::PVE && chapter->GuideChapter()) {
    // Chapter 1003 sends event 10027 along with the player's level; a guided chapter outside the
    // table sends nothing.
    for (const auto& [chapterId, event] : kGuideEvents) {
      if (chapterId == chapter->chapterId) GameAnalysisMgr::GameAnalysisMethod(event, PlayerModel::GameData().Level());
    }
  }
  ComUtil::QuitTheFightingScene();
}

void BattleSettlementSide::ShowStakes(bool shown, int gold, int trophies) {
  stakes->SetActive(shown);
  goldCount->SetText(ComUtil::ConvertIntToString_Space(gold));
  trophyCount->SetText(BattleTexts::Trophies(trophies));
}

void BattleSettlement_Replay::Initialize() {
  TextExpansion::SetText(creatureDes, kCreatureDesText);
  returnButton->onClick.Add(this, &BattleSettlement_Replay::OnSettlementReturnButtonClick);
  replyButton->onClick.Add(this, &BattleSettlement_Replay::OnSettlementReplyButtonClick);
}

void BattleSettlement_Replay::OnSettlementReturnButtonClick() { ComUtil::QuitTheFightingScene(); }

/// The stars and the gold are those of the battle just simulated; the rest is the server's.
void BattleSettlement_Replay::ShowSettlement() {
  const auto record = BattleModel::CurrentReplyData();
  const data::FightHistoryItem& item = record->serverData;
  const LogicBattleSystemData& battle = BattleSystem::BattleData();
  // Other replays, such as those of Fencing, hide the gold and trophies of both sides.
  const bool ranked = BattleSystem::CurrentType() == BattleType::Replay;

  TransformExpansion::PlayUIAnimation(GetNode(), UIAnimationEnum::Appear);
  BattleTexts::ShowStars(stars, battle.StarRating());
  attacker->Show(item.attacker());
  attacker->ShowStakes(ranked, battle.lootedGold, item.updatetrophy().attackerupdatetrophy());
  defender->Show(item.defender());
  // The defender's side shows what he kept: 1000 at stake and 300 looted leave 700.
  defender->ShowStakes(ranked, battle.maxGold - battle.lootedGold, item.updatetrophy().defenderupdatetrophy());
  destructionRate->SetText(BattleTexts::Percent(item.destructionrate()));
  // The full counts are shown, not what the replay has left over, so a card that was used up is
  // not greyed.
  CombatUnitItem::ShowAll(usingCreatures, record->battleLineup, /*useMaxCount=*/true);
  PlayResultSound(item.stars());
}

void BattleSettlement_Replay::OnSettlementReplyButtonClick() {
  const BattleType type = BattleSystem::CurrentType();
  if (!IsReplay(type)) return;  // a second tap, under the closing clouds
  // The type and the record are taken before the clear, since the new replay needs those of the
  // battle that ends here.
  const auto record = BattleModel::CurrentReplyData();
  BattleSystem::ClearBattleSystem();
  BattleModel::EnterTheReplay(type, record->serverData);
}
