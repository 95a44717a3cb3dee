// The rectangle of an interface node: anchored to its parent's, or placed by the parent's row, column or grid.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "engine/scene/node.h"

class LayoutGroup;

/// Distances from the four sides. A layout gives "all", "horizontal vertical" or "left top right bottom".
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 Total() const { return {left + right, top + bottom}; }
};
bool ParseAttribute(std::string_view text, Insets& insets);

/// The point of a unit square that "center", "top", "bottom-left" and so on name, or that two numbers give.
std::optional<Vec2> NamedPoint(std::string_view name);

/// The node's position is the pivot's, so moving the node moves the rectangle too. Anchors are shares of the parent's
/// rectangle. Reading a size or an anchored position first brings the layout up to date.
/// The tag `Box` is a node with nothing else; docs/layouts.md lists the attributes.
class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  /// These keep the anchored position and the size delta, and take the node out of a row, column or grid.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 min) { SetAnchors(min, anchorMax_); }
  void SetAnchorMax(Vec2 max) { SetAnchors(anchorMin_, max); }
  /// Whether the layout file or code has chosen anchors.
  bool IsAnchored() const { return anchored_; }
  /// Covers the parent's rectangle.
  void FillParent();

  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);

  /// From the anchors to the pivot.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  /// How much larger the rectangle is than the span of its anchors. A size set from code stops following the content.
  Vec2 SizeDelta() const;
  void SetSizeDelta(Vec2 delta);
  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  void SetSize(Vec2 size);
  void SetWidth(float width);
  void SetHeight(float height);
  /// Which sides take the size of the text, sprite, row, column or grid on this node.
  void SetSizeToContent(bool width, bool height);
  /// Limits a width that follows the content; text wraps there.
  void SetMaxWidth(float width);

  /// From the lower left anchor to the lower left corner, and from the upper right anchor to that corner.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsets(Vec2 min, Vec2 max);

  /// Around the pivot, in the node's own space.
  Rect LocalRect() const;
  /// Clockwise from the lower left.
  std::array<Vec3, 4> WorldCorners() const;
  Rect WorldRect() const;
  /// The box around this rectangle and those of all active descendants, in the node's own space.
  Rect BoundsWithChildren() const;

  // Screen points are seen through the camera of the canvas above.

  Rect ScreenRect() const;
  Vec3 ScreenToWorld(Vec2 screenPoint) const;
  Vec2 ScreenToLocal(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  /// The size that a row or column would give it: the fixed one, or the content's.
  float PreferredWidth() const;
  float PreferredHeight(float width) const;
  /// The content wants another size.
  void ContentChanged();
  /// Lays out this node and all below it now, for code that goes on to read their nodes' positions.
  void RebuildLayout();
  /// Carries out all layout that is waiting; the frame does so before it draws.
  static void FlushLayout();

  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;
  void OnParentChanged() override;

 private:
  friend class LayoutGroup;

  RectTransform* ParentRect() const;
  /// The row, column or grid that places this node, if one does.
  LayoutGroup* Placer() const;
  Rect CurrentRect() const { return Rect::FromSize(-pivot_ * size_, size_); }
  Vec2 CurrentPosition() const;
  Vec2 AnchorSpan() const;
  void FixLength(int axis, float length);
  /// Derives the size and the node's position from the parent's rectangle, and passes a change on to the children.
  void Apply(Vec2 anchoredPosition, bool pivotMoved = false);
  void TakeSlot(Vec2 lowerLeft, Vec2 size);
  void RequestLayout();
  RectTransform& LayoutRoot();
  void LayOut();
  /// Brings the size up to date. An inactive node is laid out only now, as if it were shown.
  void Settle() const;
  void LayOutHidden();
  bool ReadAnchor(Attributes& attributes);
  bool ReadSize(Attributes& attributes);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{0};
  Vec2 size_{0};
  Vec2 anchoredPosition_{0};  ///< True while the node stands at `anchorPoint_` plus this.
  Vec2 anchorPoint_{0};       ///< In the parent's space.
  bool anchored_ = false;

  std::array<bool, 2> followsContent_{true, true};
  Vec2 minSize_{0};
  float maxWidth_ = std::numeric_limits<float>::max();
  float grow_ = 0;
  bool inScene_ = false;  ///< False while a layout file is still being read.
  std::uint64_t settledAt_ = 0;
  std::optional<Vec2> slot_;  ///< The anchored position that the placer gave last.
};

/// A component on an interface node.
class Widget : public Component {
 public:
  RectTransform& GetRect() const { return *rect_; }

 protected:
  /// Adds the rectangle; an override calls it.
  void OnAttach() override;

 private:
  Handle<RectTransform> rect_;
};

/// What a rectangle that follows its content asks that content.
class Measurable {
 public:
  virtual float ContentWidth() { return 0; }
  virtual float ContentHeight(float /*width*/) { return 0; }

 protected:
  ~Measurable() = default;
};
