#include "game/hud/widgets/base_camp_animation_tip.h"

#include "engine/scene/attributes.h"
#include "engine/tween/widget_tweens.h"

REGISTER_COMPONENT(BaseCampAnimationTip)

namespace {

constexpr float kOvershoot = 12;
constexpr float kOutDistance = 150;
constexpr float kFirstLegSeconds = 0.15f;
constexpr float kSecondLegSeconds = 0.08333f;

Vec2 Outwards(UIAnimationDirEnum edge) {
  using enum UIAnimationDirEnum;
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
  if (!initPostion_) initPostion_ = GetRect().AnchoredPosition();

  const Vec2 outside = *initPostion_ + outwards * kOutDistance;
  Tweens::Kill(GetNode());
  if (enters) GetRect().SetAnchoredPosition(outside);
  Sequence()
      .AppendInterval(delayTime_)
      .Append(Tweens::AnchoredMove(GetNode(), *initPostion_ - outwards * kOvershoot, kFirstLegSeconds))
      .Append(Tweens::AnchoredMove(GetNode(), enters ? *initPostion_ : outside, kSecondLegSeconds));
  return delayTime_ + kFirstLegSeconds + kSecondLegSeconds;
}
