// The open sea behind every map: it deepens down the screen, and small waves come and go on it.
#include <cmath>
#include <numbers>

#include "base/point.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"

namespace {

constexpr float kEndless = 10000;
/// There is one wave somewhere in each patch of this size.
constexpr Vec2 kPatch{5.5f, 3.2f};
constexpr double kWaveSeconds = 7;
constexpr float kWaveDrift = 0.7f;
constexpr float kWaveOpacity = 0.45f;

/// Three numbers from 0 to 1 that look random, and are always the same for a patch.
Vec3 Scatter(Point patch) {
  const auto x = static_cast<unsigned>(patch.x);
  const auto y = static_cast<unsigned>(patch.y);
  unsigned bits = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
  bits = (bits ^ bits >> 15) * 0xC2B2AE3Du;
  return Vec3(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF) / 255.f;
}

/// Attributes: the colours `top` and `bottom`, and the sprite `wave`.
class SeaBackdrop : public Renderer {
 public:
  Rect WorldBounds() override { return Rect::Around({}, Vec2(kEndless)); }

  void Draw(DrawList& list) override {
    const Rect view = list.View();
    water_.Clear();
    water_.AddQuad(view, {});
    for (Vertex& corner : water_.vertices) corner.color = corner.position.y > view.Center().y ? top : bottom;
    list.Add(water_, Mat4(1), {});

    const Point first = Point::Floor(view.min / kPatch) - Point::kOne;
    const Point last = Point::Floor(view.max / kPatch) + Point::kOne;
    for (int x = first.x; x <= last.x; ++x) {
      for (int y = first.y; y <= last.y; ++y) DrawWave(list, {x, y});
    }
  }

 private:
  void DrawWave(DrawList& list, Point patch) const {
    const Vec3 scatter = Scatter(patch);
    const auto age = static_cast<float>(std::fmod(Time::Now() / kWaveSeconds + scatter.z, 1));
    const Vec2 centre = (patch.ToVec2() + Vec2(scatter)) * kPatch + Vec2(age * kWaveDrift, 0);
    const Color color = Colors::kWhite.WithAlpha(kWaveOpacity * std::sin(age * std::numbers::pi_v<float>));
    list.Add(Parallelogram::Of(Rect::Around(centre, wave->Bounds().Size()), Mat4(1)), wave->uv,
             {.texture = wave->texture, .tint = color});
  }

  Mesh water_;
  Color top, bottom;
  Ref<Sprite> wave;
  BINDINGS(SeaBackdrop, top, bottom, wave)
};

}  // namespace

REGISTER_COMPONENT(SeaBackdrop)
