// How panels come and go: a bounce or a slide, a fade, a dark mask and a sound.
//
//     TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide).OnUIComplete([this] { Hide(); });
#pragma once

#include <array>
#include <optional>

#include "base/ref.h"
#include "engine/scene/node.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Image;
struct Sprite;

enum class UIAnimationEnum { Appear, Hide };
/// `PlayerSet` bounces like `Center`, but where the caller has put the panel.
enum class UIAnimationDirEnum { Center, Up, Down, Left, Right, PlayerSet };
/// How the main tween of a play eases.
enum class UIAnimationType { TweeningEase, AnimationCurve };
/// The channels of a play.
enum class ChangeEnum { Move, MaskAlpha, Scale, Rotation, Alpha };

/// A play is armed first and begins in a later frame, so the settings chained behind the arming apply to it.
class UIAnimation : public Component {
 public:
  static constexpr float INIT_MASK_MAX_ALPHA = 0.86f;
  static constexpr float INIT_ANIMATION_TIME = 0.25f;

  struct AnimationData {
    float animationTime = INIT_ANIMATION_TIME;
    float startValue = 0;
    float overValue = 1;
  };

  /// Arming drops the callbacks of the earlier play. A hide after a hide is ignored.
  UIAnimation& PlayAnimation(UIAnimationEnum state, UIAnimationDirEnum direction = UIAnimationDirEnum::Center);
  /// Also switches the mask off until the play begins. A duration of 0 only deactivates the panel, even for a show.
  UIAnimation& PlayAnimation(UIAnimationEnum state, float duration, UIAnimationDirEnum direction, bool hasMask);
  /// At once.
  void Hide();

  UIAnimation& OnUIStart(Action callback);
  /// Gets the progress, while that is below 0.99.
  UIAnimation& OnUIUpdate(std::function<void(float)> callback);
  UIAnimation& OnUIComplete(Action callback);

  UIAnimation& SetUIDelay(float seconds);
  UIAnimation& SetCurrencyTime(float seconds);
  /// Stays for later plays.
  UIAnimation& SetUIEase(Ease ease);
  /// Stays until the next show is armed.
  UIAnimation& SetUIEase(Curve curve);
  /// By default a play runs on real time.
  UIAnimation& SetAffectByTimeScale(bool affected);

  bool HasMask() const { return hasMask_; }
  /// Makes the mask if there is none yet.
  void SetHasMask(bool hasMask);
  /// Takes an image of the layout as the mask.
  void UseMask(const Handle<Image>& mask);
  /// Stays for later plays, as does the click callback.
  UIAnimation& SetMaskEnable(bool enable);
  UIAnimation& SetMaskClickCallBack(Action callback);
  UIAnimation& SetMaskSprite(Ref<Sprite> sprite);
  UIAnimation& SetMaskColor(Color color);

  // Values for one channel, which its next play uses up.

  AnimationData& GetData(ChangeEnum channel);
  UIAnimation& SetAnimationAttribute(ChangeEnum channel, float start, float end, float duration);
  UIAnimation& SetMaskAlphaIntervalValue(float start, float end);
  UIAnimation& SetMaskAnimationTime(float seconds);
  UIAnimation& SetMoveIntervalValue(float start, float end) { return SetInterval(ChangeEnum::Move, start, end); }
  UIAnimation& SetScaleIntervalValue(float start, float end) { return SetInterval(ChangeEnum::Scale, start, end); }
  UIAnimation& SetRotationIntervalValue(float start, float end) {
    return SetInterval(ChangeEnum::Rotation, start, end);
  }
  UIAnimation& SetAlphaIntervalValue(float start, float end) { return SetInterval(ChangeEnum::Alpha, start, end); }
  UIAnimation& SetScaleAnimtionTime(float seconds) { return SetTime(ChangeEnum::Scale, seconds); }
  UIAnimation& SetRotationAnimtionTime(float seconds) { return SetTime(ChangeEnum::Rotation, seconds); }
  UIAnimation& SetAlphaAnimtionTime(float seconds) { return SetTime(ChangeEnum::Alpha, seconds); }

 private:
  struct Channel {
    bool on = false;
    bool armed = false;
    AnimationData data;
    Tween tween;
  };

  Channel& At(ChangeEnum channel) { return channels_[static_cast<std::size_t>(channel)]; }
  UIAnimation& SetInterval(ChangeEnum channel, float start, float end);
  UIAnimation& SetTime(ChangeEnum channel, float seconds);
  std::optional<AnimationData> TakeData(ChangeEnum channel);
  bool IsShow() const { return currentState_ == UIAnimationEnum::Appear; }
  Handle<CanvasGroup> Group() const;

  void Arm(UIAnimationEnum state, float duration, UIAnimationDirEnum direction, bool hasMask);
  void CreateMask();
  void FitMask();
  void KillTweens();
  void OnUpdate() override;
  void StartPlay();
  void FinishPlay();
  Tween PlayScale();
  Tween PlayBounce();
  Tween PlayMove();
  Tween PlayRotation();
  Tween PlayAlpha();
  Tween PlayMask();

  Action Event_MaskDown;
  Action Event_Start;
  Action Event_Over;
  std::function<void(float)> Event_Update;

  /// In the order of `ChangeEnum`.
  std::array<Channel, 5> channels_{{{.on = true}, {.on = true}, {}, {}, {.on = true}}};
  Tween currentTweener_;
  UIAnimationEnum currentState_ = UIAnimationEnum::Appear;
  /// The direction of the last armed play.
  UIAnimationDirEnum derType_ = UIAnimationDirEnum::Center;
  float animationTime_ = INIT_ANIMATION_TIME;
  /// Real seconds until an armed play begins.
  std::optional<float> wait_;
  UIAnimationType animationType_ = UIAnimationType::TweeningEase;
  Ease useEase_ = Ease::Linear;
  Curve useCurve_;
  /// While set, the tweens run on real time, whatever the game's time scale.
  bool affectTimeScale_ = true;

  Handle<Image> mask_;
  /// Made here rather than given: it is sized to the screen.
  bool ownMask_ = false;
  bool hasMask_ = false;
  Color maskColor_ = Colors::kClear;
  Ref<Sprite> maskSprite_;
};

namespace TransformExpansion {

/// A node, given as itself or by any of its components.
struct Target {
  Target(Node& target) : node(target) {}
  Target(const Handle<Node>& target) : node(*target) {}
  template <std::derived_from<Component> T>
  Target(const Handle<T>& component) : node(component->GetNode()) {}

  Node& node;
};

/// Adds the component on first use; `mask` counts only then.
UIAnimation& GetUIAnimation(Target target, const Handle<Image>& mask = {});
inline UIAnimation& SetUIAnimation(Target target, const Handle<Image>& mask) { return GetUIAnimation(target, mask); }

UIAnimation& PlayUIAnimation(Target target, UIAnimationEnum state,
                             UIAnimationDirEnum direction = UIAnimationDirEnum::Center);
UIAnimation& PlayUIAnimation(Target target, UIAnimationEnum state, UIAnimationDirEnum direction, float duration,
                             bool hasMask);
void HideUIAnimation(Target target);

}  // namespace TransformExpansion
