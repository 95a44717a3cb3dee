/*
 * Shows a text that rises 20 units and fades, then goes back to its pool by a timer; Clear ends
 * both the tween and the timer.
 */
#include "game/hud/text_label.h"

#include "engine/tween/widget_tweens.h"
#include "framework/timer_mgr.h"
#include "game/hud/tip_widgets.h"

REGISTER_COMPONENT(TextLabel)

void TextLabel::Init(const std::string& text, Vec2 position) {
  constexpr float kRise = 20;
  constexpr float kSeconds = 0.8f;
  constexpr float kFadeStart = 0.6f;
  constexpr float kLifeSeconds = 1.5f;
  PutOnCanvas(*this, PoolMgr::TipCanvas());
  const Handle<Label> label = GetComponent<Label>();
  label->SetText(text);
  label->SetAlpha(1);
  label->GetRect().SetAnchoredPosition(position);
  rise_ = Sequence()
              .Append(Tweens::AnchoredMoveY(GetNode(), position.y + kRise, kSeconds))
              .Insert(kFadeStart, Tweens::Fade(label, 0, kSeconds));
  const auto leave = [self = Loan<TextLabel>(this)] { PoolMgr_TextLabel.RecycleOne(self); };
  timer_ = TimerMgr::StartOneTimerWithSecond(kLifeSeconds, leave, true);
}

void TextLabel::Clear() {
  rise_.Kill();
  // A timer left open could recycle the label after it is lent again.
  TimerMgr::CloseIfOpen(timer_);
}
