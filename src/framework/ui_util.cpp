/*
 * Converts positions by way of fractions of the screen measured from the canvas pivot, and
 * shortens text by trial. The text functions write a candidate into the label, let the label
 * measure it, and then keep it or try another, so the label always holds the last candidate tried.
 */
#include "framework/ui_util.h"

#include "base/format.h"
#include "base/utf8.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/text/label.h"
#include "framework/com_util/input_checks.h"

namespace UIUtil {

Vec2 WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera, Vec3 position) {
  // With a pivot of 0.5 and a canvas 1000 wide, a point at 0.75 of the viewport lands at (0.75 -
  // 0.5) * 1000 = 250.
  return (Vec2(camera.WorldToViewportPoint(position)) - canvas.Pivot()) * canvas.Size();
}

Vec3 CanvasToWorldPosition(const RectTransform& canvas, const Camera& camera, Vec2 anchoredPosition) {
  const Vec2 screenPoint = (anchoredPosition / canvas.Size() + canvas.Pivot()) * Screen::Size();
  return {Vec2(camera.ScreenToWorldPoint(screenPoint)), canvas.GetNode().Position().z};
}

void ApplyTexturePivotToImage(Image& image) {
  const Ref<Sprite>& sprite = image.GetSprite();
  RectTransform& rect = image.GetRect();
  // Rescales the pivot from the sprite's size to the rectangle's: 0.5 of a 100 wide sprite in a
  // 200 wide rectangle becomes 0.25. An empty rectangle would mean dividing by zero.
  if (sprite && !rect.LocalRect().Empty()) rect.SetPivot(sprite->pivot * sprite->size / rect.Size());
}

void ToText(TextElement& text, int mount) {
  constexpr int kThousand = 1000;
  text.SetText(mount > kThousand ? Format("{0:F1}K", static_cast<float>(mount) / kThousand) : std::to_string(mount));
}

void SetTextCutToWidth(Label& label, std::string_view text) {
  label.SetText(text);
  if (!label.Overflows()) return;
  // Cutting whole code points keeps a cut from splitting a UTF-8 sequence.
  const std::u32string characters = Utf8::Decode(text);
  const auto cutAfter = [&](size_t kept) {
    std::u32string_view shown = std::u32string_view(characters).substr(0, kept);
    while (!shown.empty() && shown.back() == U' ') shown.remove_suffix(1);
    label.SetText(Utf8::Encode(shown) + "…");
  };
  // The longest start that fits with its ellipsis; none at all when not even the ellipsis does.
  size_t fits = 0, tooLong = characters.size();
  // A binary search: `tooLong` is a length known to overflow, and `fits` is one that fits, or 0.
  // Ten characters are tried at 5, then at 2 or 7, until the two are neighbours.
  while (tooLong - fits > 1) {
    const size_t middle = (fits + tooLong) / 2;
    cutAfter(middle);
    (label.Overflows() ? tooLong : fits) = middle;
  }
  // Needed because the last length tried may have been one that overflowed.
  cutAfter(fits);
}

}  // namespace UIUtil

void ComUtil::SetTextWithEllipsis(Label& label, std::string_view value, int maxCount) {
  constexpr float kOneLine = 30;
  constexpr int kFurtherCuts[] = {0, 6, 9};
  if (std::ssize(value) <= maxCount) return label.SetText(value);
  // Each cut counts from `maxCount`, not from the cut before: a limit of 20 tries 20, 14 and 11
  // bytes. The last try stays even if it is still too tall.
  for (const int cut : kFurtherCuts) {
    label.SetText(CutToBytes(value, maxCount - cut) + "…");
    if (label.PreferredHeight() <= kOneLine) return;
  }
}

void SceneObjectExtend::SetLayerRecursively(Node& obj, std::string_view layerName) {
  obj.SetLayerRecursively(Layers::FromName(layerName));
}
