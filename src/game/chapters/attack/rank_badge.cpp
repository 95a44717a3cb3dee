/*
 * Maps trophies to one of seven badges and plays a change when the segment differs from that of
 * the previous Show. Show puts the old badge at rest, a short timer then starts the change, and a
 * second timer puts the new badge at rest. Each Show closes both timers and kills the tween, so
 * two changes never overlap.
 */
#include "game/chapters/attack/rank_badge.h"

#include "base/format.h"
#include "framework/timer_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(RankBadge)
REGISTER_COMPONENT(SegmentPromotionAnimation)

namespace {

constexpr int kSegmentTrophies = 500;
constexpr int kTopSegment = 7;

constexpr float kOpeningSeconds = 0.3f;
constexpr float kPromotionSeconds = 2.667f;
constexpr float kDemotionSeconds = 1.5f;

Ref<Sprite> BadgeOf(int segment) {
  return SpriteAtlasUtil::LoadSprite(Format(SpriteAtlasUtil::RankIcon_Name2, segment));
}

}  // namespace

// 499 gives segment 1, 500 gives 2, and 3000 or more gives 7. The clamp also lifts negative counts
// to 1.
int RankBadge::SegmentOf(int trophies) { return std::clamp(trophies / kSegmentTrophies + 1, 1, kTopSegment); }

void RankBadge::Show(int trophies) {
  TimerMgr::CloseIfOpen(std::exchange(timerWaitOpen, 0));
  TimerMgr::CloseIfOpen(std::exchange(timerAnimationPlay, 0));
  const std::optional<int> last = std::exchange(lastTrophy_, trophies);
  // The first call has no earlier count, so the badge appears at once and nothing is played.
  ShowAtRest(last.value_or(trophies));
  if (last) RefreshSegmentIcon(trophies, *last);
}

void RankBadge::RefreshSegmentIcon(int currentTrophy, int lastTrophy) {
  const Action rest = Guarded(this, [this, currentTrophy] { ShowAtRest(currentTrophy); });
  const auto change = [this, rest, from = SegmentOf(lastTrophy), to = SegmentOf(currentTrophy)] {
    // Nothing to play within one segment, but the icon is still set from the current trophies.
    if (from == to) return rest();
    timerAnimationPlay = TimerMgr::StartOneTimerWithSecond(PlayChange(from, to), rest, /*compensation=*/true);
  };
  timerWaitOpen = TimerMgr::StartOneTimerWithSecond(kOpeningSeconds, Guarded(this, change), /*compensation=*/true);
}

void RankBadge::ShowAtRest(int trophies) {
  change_.Kill();
  changeSegmentAnimation->SetActive(false);
  rankingIcon->SetActive(true);
  rankingIcon->SetSprite(SpriteAtlasUtil::GetRankIconByTrophy(trophies));
}

float RankBadge::PlayChange(int from, int to) {
  const bool promoted = to > from;
  const float seconds = promoted ? kPromotionSeconds : kDemotionSeconds;
  rankingIcon->SetActive(false);
  changeSegmentAnimation->SetActive(true);
  const SegmentPromotionAnimation& look = *changeSegmentAnimation;
  look.lastSegment->SetSprite(BadgeOf(from));
  look.currentSegment->SetSprite(BadgeOf(to));
  Node& last = look.lastSegment->GetNode();
  Node& current = look.currentSegment->GetNode();
  last.SetLocalScale(1);
  current.SetLocalScale(0);
  look.rays->SetLocalScale(0);

  // Four beats fill the whole time; a promotion's beat is about 0.67 seconds. The old badge
  // shrinks in the first and the new one grows in the second. The rays turn from the second to the
  // fourth and shrink in the last; in a demotion they stay at scale 0.
  const float beat = seconds / 4;
  change_ = Sequence()
                .Append(Tweens::Scale(last, 0, beat).SetEase(Ease::InBack))
                .Append(Tweens::Scale(current, 1, beat).SetEase(promoted ? Ease::OutBack : Ease::OutQuad))
                .Join(Tweens::Scale(look.rays, promoted ? 1 : 0, beat))
                .Join(Tweens::LocalRotate(look.rays, {0, 0, -120}, 3 * beat, RotateMode::Add))
                .Insert(3 * beat, Tweens::Scale(look.rays, 0, beat));
  return seconds;
}
