/*
 * Shows the star reward in one of two states, told apart by the record's count: stars and prize
 * above zero, a countdown at zero. Show refreshes the view, plays the newly won stars and, if the
 * reward is due, asks the server for it. The reply may come while the stars still play, so
 * needShowRewardAnimation_ holds the reward's animation back until they are done. That animation
 * ends with a refresh, which shows the record the reply brought.
 */
#include "game/chapters/attack/star_reward_view.h"

#include "framework/com_util/number_texts.h"
#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/hud_bars.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/supply_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/pvp/model/daily_rewards.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(StarRewardView)

namespace {

constexpr TextId kCountdownText{213000027};
constexpr int kBlindBoxEvent = 12312;
constexpr int kClaimedEvent = 12314;
constexpr float kStarScale = 0.58f;

void Light(Image& star, bool earned) {
  star.SetSprite(SpriteAtlasUtil::LoadSprite(earned ? "icon_star3" : "icon_star4"));
}

}  // namespace

void StarRewardView::Show() {
  // A reward animation still waiting from an earlier Show is dropped together with the stars it
  // waited for.
  needShowRewardAnimation_ = false;
  starAnimation_.Kill();
  RefreshRewardContent();
  if (BattleModel::NeedShowStarAnimation()) {
    BattleModel::PlayStarAnimation();
    PlayStarAnimation();
  }
  // Asked after the stars have started, so that the reply finds starAnimation_ alive and waits for
  // it.
  if (!BattleModel::CheckCanReceiveReward()) return;
  GameMgr::GameNetMgr().Send(
      cmd::ObtainPVPStarReward,
      OnReply<network::ObtainPVPStarRewardResponse>(Guarded(
          this, [this](const network::ObtainPVPStarRewardResponse& reply) { ServerCallback_ReceiveReward(reply); })));
}

void StarRewardView::OnUpdate() {
  if (!countdownText->GetNode().ActiveSelf()) return;
  // When the count leaves zero, the refresh hides the countdown, and the check above then ends
  // this polling.
  BattleModel::RewardData().count() == 0 ? RefreshCountdown() : RefreshRewardContent();
}

void StarRewardView::RefreshRewardContent() {
  const data::PVPStarsReward& record = BattleModel::RewardData();
  star->SetActive(record.count() > 0);
  countdownText->SetActive(record.count() == 0);
  if (record.count() == 0) return RefreshCountdown();

  for (size_t i = 0; i < starList.size(); ++i) {
    Light(*starList[i], i < record.stars());
    starList[i]->GetNode().SetLocalScale(kStarScale);
  }
  // Icons beyond the record's rewards are hidden. rewardCount shares the index, so it needs a
  // label for every icon that gets a reward.
  for (int i = 0; i < std::ssize(rewardIcon); ++i) {
    rewardIcon[i]->SetActive(i < record.reward_size());
    if (i >= record.reward_size()) continue;
    // Undoes the enlargement left by the claim's animation.
    rewardIcon[i]->GetNode().SetLocalScale(1);
    rewardIcon[i]->SetSprite(SpriteAtlasUtil::GetObjectIcon(record.reward(i).id()));
    rewardCount[i]->SetText("x" + ComUtil::ConvertIntToString_K(record.reward(i).count()));
  }
}

void StarRewardView::RefreshCountdown() {
  // A lost connection closes every timer, while the menu may stay open under its question.
  const int timer = BattleModel::DailyRewardRefreshTimer();
  const bool counting = TimerMgr::GetTimerStatus(timer) != TimerStatus::Closed;
  const float seconds = counting ? std::max(0.f, TimerMgr::GetRemainTimeToSecond(timer)) : 0;
  countdownText->SetText(L10Mgr::GetText(kCountdownText) + TimeUtil::ConvertSecondsToDateTime_Colon(seconds));
}

void StarRewardView::PlayStarAnimation() {
  const int stars = BattleModel::RewardData().stars();
  const Sequence sequence;
  // Covers the latest stars only: with 5 stars, 2 of them current, and a list of 5, it plays
  // indices 3 and 4. The bounds keep the index inside the list when the numbers do not fit it.
  for (int i = std::max(0, stars - BattleModel::CurrentStars()); i < std::min<int>(stars, starList.size()); ++i) {
    const Handle<Image> image = starList[i];
    // The refresh has already lit this star, so it is dimmed until its own turn comes.
    Light(*image, false);
    sequence.Append(Tweens::Scale(image->GetNode(), 1, 0.2f).SetEase(Ease::Linear).OnComplete([image] {
      Light(*image, true);
      VFXMgr::PlayJinbixing(image->GetNode());
    }));
    sequence.Append(Tweens::Scale(image->GetNode(), kStarScale, 0.1f));
  }
  starAnimation_ = sequence.SetDelay(0.5f).SetTarget(*this).OnComplete([this] {
    if (std::exchange(needShowRewardAnimation_, false)) PlayReceiveRewardAnimation();
  });
}

void StarRewardView::ServerCallback_ReceiveReward(const network::ObtainPVPStarRewardResponse& reply) {
  ComUtil::ReceiveServerReward(reply.reward());
  // A protobuf map has no fixed order; sorting by key makes the events go out in a stable one.
  for (const auto& [id, count] : Schema::SortedByKey(reply.reward().blindbox())) {
    GameAnalysisMgr::GameAnalysisMethod(kBlindBoxEvent, static_cast<int>(id));
  }
  BattleModel::ReceiveDailyReward(reply.data());
  const auto gold = reply.reward().materialmap().find(data::VariableMoney);
  goldReward_ = gold != reply.reward().materialmap().end() ? gold->second : 0;
  // The view is not refreshed here, so the claimed prize stays on screen until its animation has
  // ended, although the record has already moved on.
  needShowRewardAnimation_ = starAnimation_.IsAlive();
  if (!needShowRewardAnimation_) PlayReceiveRewardAnimation();
  GameAnalysisMgr::GameAnalysisMethod(kClaimedEvent);
}

void StarRewardView::PlayReceiveRewardAnimation() {
  // Coins fly only if there is a gold bar to fly to and the reward held gold. The second icon
  // grows in either case, so the list needs at least two icons.
  if (const auto bar = ComUtil::GoldBar(); bar && goldReward_ > 0) {
    TipFlyMgr::PlayFlyAnimations({data::VariableMoney, goldReward_}, rewardIcon[0]->GetNode().Position(),
                                 bar->icon->GetNode().Position(), TipFlyType::UIToUI);
  }
  // The refresh comes after 0.1 + 0.3 + 0.3 = 0.7 seconds.
  Sequence()
      .Append(Tweens::Scale(rewardIcon[1]->GetNode(), 1.3f, 0.3f))
      .AppendInterval(0.3f)
      .SetDelay(0.1f)
      .OnComplete(Guarded(this, [this] { RefreshRewardContent(); }));
}
