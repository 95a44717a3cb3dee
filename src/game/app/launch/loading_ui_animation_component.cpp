// Fits the launch screen's picture and its figures to the shape of the screen.

#include <optional>

#include "engine/assets/assets.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/attributes.h"
#include "engine/scene/node.h"

namespace {

using Positions = std::array<Vec2, 7>;

// Where the figures stand on each picture; the picture for any other shape puts them where the phone's does.
constexpr Positions phonePosArray{
    {{264, -95}, {-439, -115}, {-207, -110}, {-326, 192}, {-424, 88.7f}, {-162.5f, 27.9f}, {-566, 189}}};
constexpr Positions normalPosArray{
    {{264, -95}, {-439, -115}, {-207, -110}, {-326, 192}, {-424, 88.7f}, {-162.5f, 27.9f}, {-566, 189}}};
constexpr Positions phoneXPosArray{
    {{334, -115}, {-439, -115}, {-287, -108}, {-349, 236}, {-423.9f, 88.7f}, {-122, -103}, {-621, 207}}};
constexpr Positions iPadPosArray{
    {{324, -137}, {-439, -115}, {-273, -184}, {-417, 350}, {-416, 59}, {-154, -20}, {-539, 191}}};

struct Arrangement {
  float ratio;
  const char* sprite;
  const Positions& positions;
  bool logoInPicture = true;
};

constexpr float kRatioTolerance = 0.01f;
constexpr Arrangement kKnownShapes[] = {
    {1.7786666f, "login_bg_x_low", phonePosArray},
    {2.1653333f, "login_bg_x_high", phoneXPosArray},
    {1.3313373f, "login_bg_ipad", iPadPosArray},
};
constexpr Arrangement kAnyShape{0, "login_bg_normal", normalPosArray, false};

const Arrangement& ArrangementFor(float ratio) {
  for (const Arrangement& shape : kKnownShapes) {
    if (std::abs(ratio - shape.ratio) < kRatioTolerance) return shape;
  }
  return kAnyShape;
}

class LoadingUIAnimationComponent : public Widget {
  void OnStart() override {
    Arrange();
    Screen::onResized.Add(this, &LoadingUIAnimationComponent::Arrange);
  }

  void Arrange() {
    const Vec2 screen = Screen::Size();
    const Arrangement& arrangement = ArrangementFor(screen.x / screen.y);
    backGroundImage->SetSprite(Assets::LoadSprite(arrangement.sprite));
    backGroundImage->SetNativeSize();
    logoSceneObject->SetActive(!arrangement.logoInPicture);
    for (size_t i = 0; i < desArroy.size(); ++i) desArroy[i]->SetAnchoredPosition(arrangement.positions.at(i));

    // A window can be wider or taller than any phone, and than the picture.
    const Vec2 design{Screen::kDesignWidth, Screen::kDesignHeight};
    const Vec2 canvas = screen / std::min(screen.x / design.x, screen.y / design.y);
    const Vec2 shortfall = canvas / backGroundImage->GetRect().Size();
    const float scale = std::max({1.0f, shortfall.x, shortfall.y});
    GetNode().SetLocalScale(scale);
    KeepNameInView(canvas / scale);
  }

  /// A window of another shape than the picture's shows a cut of its middle: a tall one a narrow cut, a very wide one a
  /// low cut, and the sign with the game's name, which stands above and right of the middle, would run off its edge.
  /// The sign and the name on it then shrink to that cut and move in from its edge, together, so that the name reads
  /// whole.
  void KeepNameInView(Vec2 shown) {
    constexpr float kMargin = 24;
    if (!signPlace_) signPlace_ = gameName->AnchoredPosition();
    RectTransform& logo = *logoSceneObject->GetComponent<RectTransform>();
    const Vec2 sign = glm::max(logo.Size(), gameName->Size());
    const Vec2 room = glm::max(shown - 2 * kMargin, Vec2(0));
    const float fit = std::min({1.0f, room.x / sign.x, room.y / sign.y});
    const Vec2 reach = glm::max(room - fit * sign, Vec2(0)) / 2.0f;
    const Vec2 place = glm::clamp(*signPlace_, -reach, reach);
    for (RectTransform* each : {&logo, &*gameName}) {
      each->SetAnchoredPosition(place);
      each->GetNode().SetLocalScale(fit);
    }
  }

  Handle<Node> logoSceneObject;
  Handle<Image> backGroundImage;
  std::vector<Handle<RectTransform>> desArroy;
  /// The name that the layout lays over the sign, in the player's language.
  Handle<RectTransform> gameName;
  std::optional<Vec2> signPlace_;
  BINDINGS(LoadingUIAnimationComponent, logoSceneObject, backGroundImage, desArroy, gameName)
};

}  // namespace

REGISTER_COMPONENT(LoadingUIAnimationComponent)
