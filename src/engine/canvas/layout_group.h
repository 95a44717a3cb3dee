// Rows, columns and grids: they place their active children, except those that have an anchor, a position or an inset.
#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"

/// With a `sprite` attribute, a group also gets an `Image` as its background.
class LayoutGroup : public Widget, public Measurable {
 public:
  Vec2 Gap() const { return gap_; }
  void SetGap(Vec2 gap);
  const Insets& Padding() const { return padding_; }
  void SetPadding(const Insets& padding);
  /// Where the children sit in spare room: (0, 0) is the lower left.
  void SetAlign(Vec2 align);

  void Arrange(Vec2 size);
  /// Gives an inactive child the size it would have, taking a growing one for the replacement of those that are shown.
  void ArrangeHidden(RectTransform& child, Vec2 size);
  void ReadAttributes(Attributes& attributes) override;

 protected:
  using Items = std::vector<RectTransform*>;

  /// One rectangle per item, from the top left corner of `room` with y down.
  virtual std::vector<Rect> Slots(const Items& items, Vec2 room) const = 0;

  Items PlacedChildren() const;
  /// The offset, with y down, of something of that size in the room.
  Vec2 Aligned(Vec2 size, Vec2 room) const;
  static bool FollowsContent(const RectTransform& item, int axis) { return item.followsContent_[axis]; }
  static float Grow(const RectTransform& item) { return item.grow_; }
  static float MaxWidth(const RectTransform& item) { return item.maxWidth_; }

  void OnEnable() override { GetRect().ContentChanged(); }
  void OnChildrenChanged() override { GetRect().ContentChanged(); }

 private:
  /// Places the items from `first` on.
  void Place(const Items& items, std::size_t first, Vec2 size);

  Vec2 gap_{0};
  Insets padding_;
  Vec2 align_{0.5f};
};

/// Children one after another. Along the line each has its preferred length, or by `grow` a share of what is left;
/// when the line is too short, those without a fixed length shrink. Across it, one without a fixed size fills the line.
class LinearGroup : public LayoutGroup {
 public:
  float ContentWidth() override;
  float ContentHeight(float width) override;

 protected:
  explicit LinearGroup(int axis) : axis_(axis) {}

 private:
  std::vector<Rect> Slots(const Items& items, Vec2 room) const override;
  static std::vector<float> Widths(const Items& items);
  static std::vector<float> Heights(const Items& items, const std::vector<float>& widths);
  /// Turns preferred lengths into those that the items get in `room`.
  void Fit(const Items& items, std::vector<float>& lengths, int axis, float room) const;
  float Extent(const std::vector<float>& lengths, int axis) const;

  int axis_;
};

class Row : public LinearGroup {
 public:
  Row() : LinearGroup(0) {}
};

class Column : public LinearGroup {
 public:
  Column() : LinearGroup(1) {}
};

/// Cells of one size, row by row.
class Grid : public LayoutGroup {
 public:
  Vec2 CellSize() const { return cell_; }
  /// A width of 0 shares the room among the columns.
  void SetCellSize(Vec2 size);
  /// 0: as many as fit.
  void SetColumns(int columns);

  float ContentWidth() override;
  float ContentHeight(float width) override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  std::vector<Rect> Slots(const Items& items, Vec2 room) const override;
  int ColumnsIn(float width) const;
  Vec2 BlockSize(int count, int columns, Vec2 cell) const;

  Vec2 cell_{100};
  int columns_ = 0;
};
