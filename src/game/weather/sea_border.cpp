// The haze that closes in from the edges of the screen as the map camera zooms out.

#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/attributes.h"
#include "engine/tween/curve.h"
#include "game/map/input/screen_gesture_tool.h"
#include "ui/ui_animation.h"

namespace {

/// The camera's size at which the curve's time is 1.
constexpr float kFarthestSize = 41.5f;
/// How far out a border is while the curve gives 0.
constexpr float kTravel = 299;

class SeaBorderControl : public Component {
 public:
  float Closeness() const {
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    return camera ? curve.Evaluate(camera->OrthographicSize() / kFarthestSize) : 0;
  }

 private:
  void OnUpdate() override { circleImage->SetLocalScale(circleBaseValue * Closeness()); }

  Curve curve;
  Handle<Node> circleImage;
  float circleBaseValue = 3;
  BINDINGS(SeaBorderControl, curve, circleImage, circleBaseValue)
};

/// Lies below a `SeaBorderControl`. Attribute: `der`, the side to which it withdraws.
class SeaBorder : public Component {
 public:
  void ReadAttributes(Attributes& attributes) override {
    attributes.Read("der", der_, {"Center", "Up", "Down", "Left", "Right", "PlayerSet"});
  }

 private:
  void OnStart() override {
    control_ = GetNode().GetComponentInParent<SeaBorderControl>();
    restingPosition_ = GetComponent<RectTransform>()->AnchoredPosition();
  }

  void OnUpdate() override {
    constexpr Vec2 kOutwards[] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {0, 0}};
    GetComponent<RectTransform>()->SetAnchoredPosition(restingPosition_ + kOutwards[static_cast<int>(der_)] * kTravel *
                                                                              (1 - control_->Closeness()));
  }

  UIAnimationDirEnum der_ = UIAnimationDirEnum::Center;
  Handle<SeaBorderControl> control_;
  Vec2 restingPosition_{0};
};

}  // namespace

REGISTER_COMPONENT(SeaBorderControl)
REGISTER_COMPONENT(SeaBorder)
