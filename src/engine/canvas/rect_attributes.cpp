// How a layout file describes a rectangle.
#include "engine/canvas/rect_transform.h"
#include "engine/scene/attributes.h"

REGISTER_COMPONENT(RectTransform)
[[maybe_unused]] static const bool kRegisteredBox = ComponentType::Register("Box", ComponentType::Of<RectTransform>());

namespace {

struct NamedAnchors {
  std::string_view name;
  Vec2 min;
  // An entry with a single point thus has equal anchors and does not stretch.
  Vec2 max = min;
};

// Shares of the parent with y up, so the top is at 1. The `fill` names stretch along one axis or
// both.
const NamedAnchors kNamedAnchors[] = {
    {"top-left", {0, 1}},
    {"top", {0.5f, 1}},
    {"top-right", {1, 1}},
    {"left", {0, 0.5f}},
    {"center", {0.5f, 0.5f}},
    {"right", {1, 0.5f}},
    {"bottom-left", {0, 0}},
    {"bottom", {0.5f, 0}},
    {"bottom-right", {1, 0}},
    {"fill", {0, 0}, {1, 1}},
    {"fill-top", {0, 1}, {1, 1}},
    {"fill-x", {0, 0.5f}, {1, 0.5f}},
    {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},
    {"fill-y", {0.5f, 0}, {0.5f, 1}},
    {"fill-right", {1, 0}, {1, 1}},
};

/// A name, one point or two.
std::optional<Rect> ParseAnchors(std::string_view text) {
  for (const NamedAnchors& anchors : kNamedAnchors) {
    if (anchors.name == text) return Rect{anchors.min, anchors.max};
  }
  std::vector<float> n;
  if (!ParseAttribute(text, n) || (n.size() != 2 && n.size() != 4)) return std::nullopt;
  // Two numbers serve as both corners, four as the lower left and the upper right one.
  return Rect{{n[0], n[1]}, {n[n.size() - 2], n.back()}};
}

}  // namespace

std::optional<Vec2> NamedPoint(std::string_view name) {
  const std::optional<Rect> anchors = ParseAnchors(name);
  // Names that span a length or an area, such as "fill-top", are no point and give nothing.
  return anchors && anchors->min == anchors->max ? std::optional(anchors->min) : std::nullopt;
}

bool ParseAttribute(std::string_view text, Insets& insets) {
  std::vector<float> n;
  if (!ParseAttribute(text, n) || (n.size() != 1 && n.size() != 2 && n.size() != 4)) return false;
  // The remainder repeats a short list: with "8 4", left and right get 8, top and bottom 4. Three
  // numbers have been refused above.
  insets = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
  return true;
}

bool RectTransform::ReadAnchor(Attributes& attributes) {
  const std::string_view text = attributes.Find("anchor").value_or("");
  if (text.empty()) return false;
  const std::optional<Rect> anchors = ParseAnchors(text);
  if (!anchors) {
    attributes.Fail("unknown anchor \"" + std::string(text) + '"');
    return false;
  }
  anchorMin_ = anchors->min;
  anchorMax_ = anchors->max;
  const bool isNamed = std::isalpha(static_cast<unsigned char>(text.front()));
  // A name also moves the pivot, so "top-left" puts the rectangle's own top left corner there.
  // Numbers leave the pivot alone.
  if (isNamed) pivot_ = anchors->Center();
  return true;
}

bool RectTransform::ReadSize(Attributes& attributes) {
  const std::vector<std::string> both = Strings::Words(attributes.Find("size").value_or(""));
  bool given = false;
  for (const int axis : {0, 1}) {
    // A single word in `size` is both front and back and so counts for both axes. `width` and
    // `height` take precedence over it.
    const std::string_view fromSize = both.empty() ? std::string_view() : axis == 0 ? both.front() : both.back();
    const std::string_view text = attributes.Find(axis == 0 ? "width" : "height").value_or(fromSize);
    // "auto" counts as given too, which keeps `ReadAttributes` from stretching the rectangle over
    // its parent.
    given |= !text.empty();
    if (text.empty() || text == "auto") continue;
    followsContent_[axis] = false;
    if (!ParseAttribute(text, sizeDelta_[axis])) attributes.Fail("a size is a number or \"auto\"");
  }
  return given;
}

void RectTransform::ReadAttributes(Attributes& attributes) {
  Vec2 position{0};
  Insets inset;
  anchored_ = ReadAnchor(attributes);
  const bool sized = ReadSize(attributes);
  const bool positioned = attributes.Read("pos", position);
  const bool isInset = attributes.Read("inset", inset);
  // A rectangle with neither anchor, size nor position covers its parent. `anchored_` stays false
  // in that case, so a row, column or grid can still place it.
  if (!anchored_ && (isInset || (!sized && !positioned))) {
    anchorMin_ = Vec2(0);
    anchorMax_ = Vec2(1);
  }
  anchored_ |= isInset || positioned;

  // After the anchor, so that an explicit pivot replaces the one that a named anchor has set.
  if (const auto text = attributes.Find("pivot")) {
    const std::optional<Vec2> pivot = NamedPoint(*text);
    if (!pivot) attributes.Fail("a pivot is a point's name or two numbers");
    pivot_ = pivot.value_or(pivot_);
  }
  attributes.Read("grow", grow_);
  attributes.Read("minWidth", minSize_.x);
  attributes.Read("minHeight", minSize_.y);
  attributes.Read("maxWidth", maxWidth_);

  const Vec2 lowerInset{inset.left, inset.bottom};
  for (const int axis : {0, 1}) {
    if (anchorMin_[axis] == anchorMax_[axis]) continue;
    // Insets of 10 on the left and 30 on the right with a pivot of 0.5 give a size delta of -40
    // and a position of 10 - 20 = -10. In a parent 200 wide, the rectangle then runs from 10 to
    // 170.
    sizeDelta_[axis] = -inset.Total()[axis];
    position[axis] += lowerInset[axis] + sizeDelta_[axis] * pivot_[axis];
  }
  // The position read here is added to where the node already stands.
  Apply(position + CurrentPosition(), true);
}
