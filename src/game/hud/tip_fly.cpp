/*
 * Runs a single icon's flight, on the canvas or in the map's world. SetData must come first: it
 * stores the message, has the subclass dress the icon in Prepare, and hides it. MoveToTagert then
 * builds one sequence of delay, flight, arrival event and fade. The subclasses supply the flight
 * and the fade, and a burst on the canvas spreads out before it flies.
 */
#include "game/hud/tip_fly.h"

#include "base/random.h"
#include "engine/tween/curve.h"
#include "engine/tween/widget_tweens.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(TipFlyUI)
REGISTER_COMPONENT(TipFlyWorld)

void TipFly::SetData(Ref<TipFlyMessage> data, float multiple) {
  data_ = std::move(data);
  multiple_ = multiple;
  Event_AnimationOver.Clear();
  Prepare(data_->iconId != 0 ? SpriteAtlasUtil::GetObjectIcon(data_->iconId)
                             : SpriteAtlasUtil::LoadSprite(data_->flyStr, "BaseCamp"));
  SetActive(false);
}

void TipFly::MoveToTagert(float delayTime) {
  constexpr float kBurstScatterSeconds = 0.5f;
  constexpr float kFadeSeconds = 0.2f;
  const Sequence sequence;
  sequence.AppendInterval(delayTime).AppendCallback([this] { SetActive(true); });
  // Up to half a second is added at random to each icon of a burst, so that they don't all land at
  // once.
  AppendFlight(sequence, data_->IsBurstEffect ? Random::Range(0.f, kBurstScatterSeconds) : 0);
  sequence.AppendCallback([this] { Event_AnimationOver.Raise(*this); }).Append(FadeOut(kFadeSeconds));
  // The lambda holds its own reference to the message, since after Recycle the fly may be lent
  // again and data_ replaced, even by the callback itself.
  tweenAnimation_ = sequence.SetTarget(this).OnComplete([this, message = data_] {
    Recycle();
    if (message->callback) message->callback(*message);
  });
}

void TipFlyUI::Prepare(Ref<Sprite> icon) {
  image->SetSprite(std::move(icon));
  image->SetAlpha(1);
  image->GetNode().SetLocalScale(multiple_ * Random::Range(0.2f, 0.4f));
  GetComponent<RectTransform>()->SetAnchoredPosition(Data()->startPos);
}

void TipFlyUI::AppendSpread(const Sequence& sequence) {
  constexpr float GEM_FLY_MIN_COUNT = 6;
  constexpr float GEM_FLY_MAX_COUNT = 129;
  constexpr float GEM_FLY_MIN_BURST_DISTANCE = 100;
  constexpr float GEM_FLY_MAX_BURST_DISTANCE = 300;
  constexpr float kSeconds = 0.5f;
  constexpr float kLongestPause = 0.1f;
  // 6 icons give 0 and 129 give 1; 20 icons give 14 / 123, about 0.11, and a radius of about 123.
  const float share = (static_cast<float>(Data()->count) - GEM_FLY_MIN_COUNT) / (GEM_FLY_MAX_COUNT - GEM_FLY_MIN_COUNT);
  const float radius = Lerp(GEM_FLY_MIN_BURST_DISTANCE, GEM_FLY_MAX_BURST_DISTANCE, share);
  const Vec2 place = Vec2(Data()->startPos) + Random::InsideUnitCircle() * radius;
  sequence.Append(Tweens::AnchoredMove(GetNode(), place, kSeconds).SetEase(TipFlyMgr::GemBurst_Curve()))
      .Join(Tweens::Scale(image->GetNode(), multiple_, kSeconds))
      .AppendInterval(Random::Range(0.f, kLongestPause));
}

void TipFlyUI::AppendFlight(const Sequence& sequence, float extraSeconds) {
  if (Data()->IsBurstEffect) AppendSpread(sequence);
  // The time is measured from startPos, not from the place the spread led to, so the flights of
  // one burst differ in length only by extraSeconds.
  const float seconds = TipFlyMgr::GetMoveTime(*Data()) + extraSeconds;
  sequence.Append(Tweens::AnchoredMoveX(GetNode(), Data()->endPos.x, seconds).SetEase(TipFlyMgr::X_Curve()))
      .Join(Tweens::AnchoredMoveY(GetNode(), Data()->endPos.y, seconds).SetEase(TipFlyMgr::Y_Curve()))
      .Join(Tweens::Scale(image->GetNode(), multiple_, seconds));
}

Tween TipFlyUI::FadeOut(float seconds) { return Tweens::Fade(image, 0, seconds); }
void TipFlyUI::Recycle() { PoolMgr_TipFlyUI.RecycleOne(this); }

void TipFlyWorld::Prepare(Ref<Sprite> picture) {
  icon->SetSprite(std::move(picture));
  // White brings back the alpha that the last flight's fade took to 0.
  icon->SetColor(Colors::kWhite);
  GetNode().SetLocalScale(1);
  GetNode().SetPosition(Data()->startPos);
}

void TipFlyWorld::AppendFlight(const Sequence& sequence, float extraSeconds) {
  constexpr float kEndScale = 0.5f;
  // A distance of 350 takes 0.6 s here, against 0.3 s on the canvas.
  const float seconds = 2 * TipFlyMgr::GetMoveTime(*Data()) + extraSeconds;
  sequence.Append(Tweens::MoveX(GetNode(), Data()->endPos.x, seconds).SetEase(TipFlyMgr::X_Curve()))
      .Join(Tweens::MoveY(GetNode(), Data()->endPos.y, seconds).SetEase(TipFlyMgr::Y_Curve()))
      .Join(Tweens::Scale(GetNode(), kEndScale, seconds));
}

Tween TipFlyWorld::FadeOut(float seconds) { return Tweens::Fade(icon, 0, seconds); }
void TipFlyWorld::Recycle() { PoolMgr_TipFlyWorld.RecycleOne(this); }
