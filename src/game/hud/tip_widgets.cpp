#include "game/hud/tip_widgets.h"

#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ThirdLevelTip)
REGISTER_COMPONENT(SecondLevelTip)
REGISTER_COMPONENT(FirstLevelTip)
REGISTER_COMPONENT(TopTipUICtrl)

void PutOnCanvas(const Component& widget, const Handle<Node>& canvas) {
  Node& node = widget.GetNode();
  node.SetParent(canvas);
  node.SetAsLastSibling();
  node.SetLocalScale(1);
  node.SetLocalPosition(Vec3(0));
}

void ThirdLevelTip::Show(const std::string& des, float restingY, bool light) {
  constexpr Color kInk = Color::FromHex(0x5b3516);
  panel->GetNode().GetComponent<Image>()->SetSprite(
      SpriteAtlasUtil::LoadSprite(light ? "panel_floating" : "panel_dark"));
  text->SetColor(light ? kInk : Colors::kWhite);
  text->SetText(des);
  offset = restingY;
  // A toast that rests below a point hangs from its top edge, so that it stays clear of the counter it speaks of.
  panel->GetRect().SetPivot({0.5f, offset < 0 ? 1.f : 0.5f});
  ResetAnimation();
}

void ThirdLevelTip::ResetAnimation() {
  sequence_.Kill();
  panel->SetAlpha(1);
  panel->GetRect().SetAnchoredPosition({0, offset});
}

void ThirdLevelTip::Clear() {
  timer = 0;
  canHide = false;
  ResetAnimation();
}

void ThirdLevelTip::OnUpdate() {
  constexpr float kRestSeconds = 1.5f;
  if (canHide) return;
  timer += Time::Delta();
  if (timer >= kRestSeconds) PlayHideAnimation();
}

void ThirdLevelTip::PlayHideAnimation() {
  constexpr float kRise = 30;
  constexpr float kSeconds = 0.8f;
  canHide = true;
  if (sequence_) return;
  sequence_ = Sequence()
                  .Append(Tweens::AnchoredMoveY(panel->GetNode(), offset + kRise, kSeconds))
                  .Join(Tweens::Fade(panel, 0, kSeconds))
                  .SetTarget(this)
                  .OnComplete([this] { thirdLevelTipPool.RecycleOne(this); });
}

void SecondLevelTip::Refresh(const std::string& describe) {
  constexpr float kFadeSeconds = 0.5f;
  constexpr float kStaySeconds = 5;
  text->SetText(describe);
  panel->SetAlpha(0);
  sequence_ = Sequence()
                  .Append(Tweens::Fade(panel, 1, kFadeSeconds).SetEase(Ease::OutCubic))
                  .AppendInterval(kStaySeconds)
                  .Append(Tweens::Fade(panel, 0, kFadeSeconds).SetEase(Ease::OutCubic))
                  .SetTarget(this)
                  .OnComplete([this] { secondLevelTipPool.RecycleOne(this); });
}

void FirstLevelTip::ShowText(const std::string& text, float fontSize, Color color) {
  constexpr float kStartShare = 0.35f;
  constexpr float kStepSeconds = 0.35f;
  constexpr float kFadeSeconds = 1;
  Node& label = content->GetNode();
  content->SetText(text);
  content->SetFontSize(fontSize);
  content->SetColor(color.WithAlpha(kStartShare));
  content->GetRect().SetAnchoredPosition({0, 0});
  label.SetLocalScale(kStartShare);

  const auto riseTo = [&](float y, float seconds) {
    return Tweens::AnchoredMoveY(label, y, seconds).SetEase(Ease::Linear);
  };
  sequence_ = Sequence()
                  .Append(riseTo(40, kStepSeconds))
                  .Join(Tweens::Scale(label, 1.f, kStepSeconds))
                  .Join(Tweens::Fade(content, 1, kStepSeconds))
                  .Append(riseTo(60, kStepSeconds))
                  .Append(riseTo(80, kFadeSeconds))
                  .Join(Tweens::Fade(content, 0, kFadeSeconds))
                  .SetTarget(this)
                  .OnComplete([this] { firstLevelTipPool.RecycleOne(this); });
}

void TopTipUICtrl::Init(const std::string& des) {
  // From the top edge, so that the panel is out of sight in a window of any shape.
  constexpr float kHidden = 77;
  constexpr float kShown = 1;
  constexpr float kStaySeconds = 4;
  tipText->SetText(des);
  GetComponent<RectTransform>()->FillParent();
  panel->SetAnchoredPosition({0, kHidden});
  SlideTo(kShown);
  const Loan<TopTipUICtrl> self = this;
  const auto leave = [self] { self->SlideTo(kHidden).OnComplete([self] { PoolMgr_TopTipUICtrl.RecycleOne(self); }); };
  TimerMgr::StartOneTimerWithSecond(kStaySeconds, Guarded(self, leave), true);
}

Tween TopTipUICtrl::SlideTo(float height) {
  Tweens::Kill(panel->GetNode());
  return Tweens::AnchoredMoveY(panel->GetNode(), height, 20 * ComUtil::FT).SetEase(Ease::InBack);
}
