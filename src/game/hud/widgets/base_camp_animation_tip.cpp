/*
 * Moves a widget between its resting place and a point beyond its edge, in two legs after a delay.
 */
#include "game/hud/widgets/base_camp_animation_tip.h"

#include "engine/scene/attributes.h"
#include "engine/tween/widget_tweens.h"

REGISTER_COMPONENT(BaseCampAnimationTip)

namespace {

Vec2 Outwards(UIAnimationDirEnum edge) {
  using enum UIAnimationDirEnum;
  // Up gives (0, 1); Center and PlayerSet give (0, 0), which `Slide` takes as no move.
  return Vec2((edge == Right) - (edge == Left), (edge == Up) - (edge == Down));
}

}  // namespace

void BaseCampAnimationTip::ReadAttributes(Attributes& attributes) {
  attributes.Read("edge", edge_, {"Center", "Up", "Down", "Left", "Right", "PlayerSet"});
  attributes.Read("delayTime", delayTime_);
}

float BaseCampAnimationTip::Slide(bool enters) {
  const Vec2 outwards = Outwards(edge_);
  if (outwards == Vec2(0)) return delayTime_;
  // Kept from the first slide, so that one begun halfway through another still measures from the
  // resting place.
  if (!initPostion_) initPostion_ = GetRect().AnchoredPosition();

  const Vec2 outside = *initPostion_ + outwards * pianH;
  Tweens::Kill(GetNode());
  if (enters) GetRect().SetAnchoredPosition(outside);
  Sequence()
      .AppendInterval(delayTime_)
      .Append(Tweens::AnchoredMove(GetNode(), *initPostion_ - outwards * pianF, oneTime))
      .Append(Tweens::AnchoredMove(GetNode(), enters ? *initPostion_ : outside, twoTime));
  return delayTime_ + oneTime + twoTime;
}
