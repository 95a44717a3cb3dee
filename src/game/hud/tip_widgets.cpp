/*
 * Animates four kinds of short message, each lent from a pool, put on a canvas and then filled by
 * Show, Refresh, ShowText or Init. That call also starts the widget's life, which ends when its
 * last tween completes and hands it back to the pool. The toast waits on its own clock in
 * OnUpdate, the top panel on a timer, and the other two run one sequence from start to end. Toast
 * and banner also use AsideOfLessons each frame to keep clear of a lesson's words.
 */
#include "game/hud/tip_widgets.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "game/hud/clear_of_display.h"
#include "game/tutorial/novice_guide_system.h"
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

namespace {

/// How far to move what draws at `drawn` up the screen (or down, for a negative `way`), in pixels, to pass every one
/// of `words` that it meets; none when that would take it out of the window.
std::optional<float> Past(const Rect& drawn, const std::vector<Rect>& words, float way) {
  constexpr float kClear = ClearOfDisplay::kClearance;
  constexpr int kPasses = 8;
  float shift = 0;
  // Passing one lesson can run into another, so the list is walked again until a whole pass moves
  // nothing, 8 passes at most. The shift only grows in the chosen way, since each new one ends
  // beyond the lesson just met.
  for (int pass = 0; pass < kPasses; ++pass) {
    bool pushed = false;
    for (const Rect& lesson : words) {
      const Rect at{drawn.min + Vec2(0, shift), drawn.max + Vec2(0, shift)};
      if (!at.Overlaps({lesson.min - kClear, lesson.max + kClear})) continue;
      // For something drawn from 100 to 140 and a lesson from 120 to 200, the shift up is 200 -
      // 100 = 100 plus the clearance, and the shift down is 120 - 140 = -20 less the clearance.
      shift = way > 0 ? lesson.max.y + kClear - drawn.min.y : lesson.min.y - kClear - drawn.max.y;
      pushed = true;
    }
    if (!pushed) break;
  }
  if (drawn.min.y + shift < 0 || drawn.max.y + shift > Screen::Height()) return std::nullopt;
  return shift;
}

}  // namespace

void AsideOfLessons::Keep(Node& widget, const RectTransform& drawn, float way) {
  const std::vector<Rect> words = NoviceGuideSystem::ShownWords();
  // Measures the widget where it was put, without last frame's offset; otherwise one that had
  // moved aside would seem clear and jump back.
  Reset(widget);
  const Rect there = drawn.ScreenRect();
  if (std::ranges::none_of(words, [&](const Rect& lesson) { return lesson.Overlaps(there); })) return;
  std::optional<float> shift = Past(there, words, way);
  if (!shift) shift = Past(there, words, -way);
  // With no room either way, the widget stays where it was put.
  if (!shift) return;
  const RectTransform& own = *widget.GetComponent<RectTransform>();
  const Vec2 middle = there.Center();
  // The difference of two converted points turns a shift in pixels into local units, whatever the
  // origin.
  aside_ = Vec3(own.ScreenToLocal(middle + Vec2(0, *shift)) - own.ScreenToLocal(middle), 0);
  widget.SetLocalPosition(widget.LocalPosition() + aside_);
}

void AsideOfLessons::Reset(Node& widget) {
  widget.SetLocalPosition(widget.LocalPosition() - std::exchange(aside_, Vec3(0)));
}

void ThirdLevelTip::Show(const std::string& des, float restingY, bool light) {
  constexpr Color kInk = Color::FromHex(0x5b3516);
  panel->GetNode().GetComponent<Image>()->SetSprite(
      SpriteAtlasUtil::LoadSprite(light ? "panel_floating" : "panel_dark"));
  text->SetColor(light ? kInk : Colors::kWhite);
  text->SetText(des);
  // Set before ResetAnimation, which places the panel at this height; the rise in
  // PlayHideAnimation is reckoned from it too.
  offset = restingY;
  aside_.Reset(GetNode());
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
  // Without these two resets the next borrower's toast would rest too briefly, or not start to
  // hide by itself.
  timer = 0;
  canHide = false;
  ResetAnimation();
}

void ThirdLevelTip::OnUpdate() {
  constexpr float kRestSeconds = 1.5f;
  aside_.Keep(GetNode(), panel->GetRect(), 1);
  if (canHide) return;
  timer += Time::Delta();
  if (timer >= kRestSeconds) PlayHideAnimation();
}

void ThirdLevelTip::PlayHideAnimation() {
  constexpr float kRise = 30;
  constexpr float kSeconds = 0.8f;
  canHide = true;
  // A newer toast in the same place also calls this, so a sequence under way is left to finish
  // rather than started again.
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
  aside_.Reset(GetNode());
  panel->SetAlpha(0);
  // In view for 6 s in all: 0.5 fading in, 5 at rest, 0.5 fading out.
  sequence_ = Sequence()
                  .Append(Tweens::Fade(panel, 1, kFadeSeconds).SetEase(Ease::OutCubic))
                  .AppendInterval(kStaySeconds)
                  .Append(Tweens::Fade(panel, 0, kFadeSeconds).SetEase(Ease::OutCubic))
                  .SetTarget(this)
                  .OnComplete([this] { secondLevelTipPool.RecycleOne(this); });
}

// The banner rests below the toasts' place, and stays below it if it can.
void SecondLevelTip::OnUpdate() { aside_.Keep(GetNode(), panel->GetRect(), -1); }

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
  // The rise slows by steps: 40 units in 0.35 s, 20 more in the next 0.35 s, and the last 20 in 1
  // s while the text fades, 1.7 s in all.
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
  // The 4 s count from now, the slide in included, and the widget goes back to the pool only once
  // the panel has slid out.
  TimerMgr::StartOneTimerWithSecond(kStaySeconds, Guarded(self, leave), true);
}

Tween TopTipUICtrl::SlideTo(float height) {
  // Ends a slide still under way, so that two tweens don't pull the panel to different heights.
  Tweens::Kill(panel->GetNode());
  return Tweens::AnchoredMoveY(panel->GetNode(), height, 20 * ComUtil::FT).SetEase(Ease::InBack);
}
