/*
 * Measures and places the children of rows, columns and grids. `ContentWidth` and `ContentHeight`
 * answer a rectangle that follows its content; `Arrange` then asks `Slots` for one rectangle per
 * child and hands each to `TakeSlot`. Both paths start from `PlacedChildren` and share their
 * arithmetic, so the measured size matches the placement. Widths are settled before heights, since
 * a height may depend on the width. Slots have y down, while rectangles have y up; `Aligned` and
 * `Place` convert between them.
 */
#include "engine/canvas/layout_group.h"

#include <algorithm>
#include <numeric>

#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"

REGISTER_COMPONENT(Row)
REGISTER_COMPONENT(Column)
REGISTER_COMPONENT(Grid)

void LayoutGroup::SetGap(Vec2 gap) {
  gap_ = gap;
  GetRect().ContentChanged();
}

void LayoutGroup::SetPadding(const Insets& padding) {
  padding_ = padding;
  GetRect().ContentChanged();
}

void LayoutGroup::SetAlign(Vec2 align) {
  align_ = align;
  GetRect().ContentChanged();
}

void LayoutGroup::ReadAttributes(Attributes& attributes) {
  attributes.Read("gap", gap_);
  attributes.Read("padding", padding_);
  if (const auto text = attributes.Find("align")) {
    const std::optional<Vec2> point = NamedPoint(*text);
    if (!point) attributes.Fail("unknown alignment \"" + std::string(*text) + '"');
    align_ = point.value_or(align_);
  }
  if (attributes.Has("sprite") && !GetComponent<Graphic>()) GetNode().AddComponent<Image>();
}

LayoutGroup::Items LayoutGroup::PlacedChildren() const {
  Items items;
  for (const auto& child : GetNode().OwnedChildren()) {
    auto* rect = child->FindComponent<RectTransform>();
    if (rect && child->ActiveSelf() && !rect->IsAnchored()) items.push_back(rect);
  }
  return items;
}

// `align_` has y up and the result y down. For 40 in a room of 100, an `align_.y` of 1 gives 0 and
// an `align_.y` of 0 gives 60. Something larger than the room gets a negative offset and sticks
// out.
Vec2 LayoutGroup::Aligned(Vec2 size, Vec2 room) const { return (room - size) * Vec2(align_.x, 1 - align_.y); }

void LayoutGroup::Arrange(Vec2 size) { Place(PlacedChildren(), 0, size); }

void LayoutGroup::ArrangeHidden(RectTransform& child, Vec2 size) {
  Items items = PlacedChildren();
  // A growing child would otherwise share the spare room with the shown ones that it is to
  // replace.
  if (Grow(child) > 0) std::erase_if(items, [](const RectTransform* item) { return Grow(*item) > 0; });
  items.push_back(&child);
  // All items take part in the reckoning, but only the last is placed, so the shown siblings stay
  // where they are.
  Place(items, items.size() - 1, size);
}

void LayoutGroup::Place(const Items& items, std::size_t first, Vec2 size) {
  const std::vector<Rect> slots = Slots(items, glm::max(size - padding_.Total(), Vec2(0)));
  for (std::size_t i = first; i < items.size(); ++i) {
    // From the group's top left corner with y up: a top padding of 10 and a slot from 0 to 30 put
    // the lower edge at -40.
    const Vec2 lowerLeft{padding_.left + slots[i].min.x, -padding_.top - slots[i].max.y};
    items[i]->TakeSlot(lowerLeft, slots[i].Size());
  }
}

float LinearGroup::Extent(const std::vector<float>& lengths, int axis) const {
  // Without items there is no longest one, and `size() - 1` below would wrap around.
  if (lengths.empty()) return 0;
  if (axis != axis_) return std::ranges::max(lengths);
  return std::accumulate(lengths.begin(), lengths.end(), Gap()[axis] * static_cast<float>(lengths.size() - 1));
}

void LinearGroup::Fit(const Items& items, std::vector<float>& lengths, int axis, float room) const {
  if (axis != axis_) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (FollowsContent(*items[i], axis)) lengths[i] = axis == 0 ? std::min(room, MaxWidth(*items[i])) : room;
    }
    return;
  }
  float shares = 0;
  float shrinkable = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A growing item gives up its preferred length before the spare room is reckoned; its share is
    // all it gets.
    if (Grow(*items[i]) > 0) lengths[i] = 0;
    shares += Grow(*items[i]);
    if (FollowsContent(*items[i], axis)) shrinkable += lengths[i];
  }
  // If 200 is spare, items with `grow` 1 and 3 get 50 and 150. If 60 is lacking and the shrinkable
  // lengths add up to 120, each of those is halved. The clamp stops at 0 when the fixed lengths
  // alone are too long.
  const float spare = room - Extent(lengths, axis);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (spare > 0 && shares > 0) lengths[i] += spare * Grow(*items[i]) / shares;
    if (spare < 0 && shrinkable > 0 && FollowsContent(*items[i], axis)) lengths[i] *= Clamp01(1 + spare / shrinkable);
  }
}

std::vector<float> LinearGroup::Widths(const Items& items) {
  std::vector<float> widths;
  for (const RectTransform* item : items) widths.push_back(item->PreferredWidth());
  return widths;
}

std::vector<float> LinearGroup::Heights(const Items& items, const std::vector<float>& widths) {
  std::vector<float> heights;
  for (std::size_t i = 0; i < items.size(); ++i) heights.push_back(items[i]->PreferredHeight(widths[i]));
  return heights;
}

float LinearGroup::ContentWidth() { return Extent(Widths(PlacedChildren()), 0) + Padding().Total().x; }

float LinearGroup::ContentHeight(float width) {
  const Items items = PlacedChildren();
  std::vector<float> widths = Widths(items);
  // The same fitting as in `Slots`, so that text is measured at the width it will really have.
  Fit(items, widths, 0, width - Padding().Total().x);
  return Extent(Heights(items, widths), 1) + Padding().Total().y;
}

std::vector<Rect> LinearGroup::Slots(const Items& items, Vec2 room) const {
  std::vector<float> widths = Widths(items);
  Fit(items, widths, 0, room.x);
  std::vector<float> heights = Heights(items, widths);
  Fit(items, heights, 1, room.y);

  std::vector<Rect> slots;
  // Along the line the items are aligned as one block, across it each by itself. In a column 200
  // high, two items of 50 with a gap of 10 take 110; centred, they start at 45 and 105.
  float along = Aligned({Extent(widths, 0), Extent(heights, 1)}, room)[axis_];
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Vec2 size{widths[i], heights[i]};
    Vec2 corner = Aligned(size, room);
    corner[axis_] = along;
    along += size[axis_] + Gap()[axis_];
    slots.push_back(Rect::FromSize(corner, size));
  }
  return slots;
}

void Grid::SetCellSize(Vec2 size) {
  cell_ = size;
  GetRect().ContentChanged();
}

void Grid::SetColumns(int columns) {
  columns_ = columns;
  GetRect().ContentChanged();
}

void Grid::ReadAttributes(Attributes& attributes) {
  LayoutGroup::ReadAttributes(attributes);
  attributes.Read("cell", cell_);
  attributes.Read("columns", columns_);
}

int Grid::ColumnsIn(float width) const {
  constexpr float kRoundingSlack = 0.01f;
  if (columns_ > 0) return columns_;
  // n cells have only n - 1 gaps, hence the extra gap in the width: 320 with cells of 100 and gaps
  // of 10 gives 330 / 110 = 3. The slack keeps a rounding error from losing the last column.
  return cell_.x > 0 ? std::max(1, FloorToInt((width + Gap().x + kRoundingSlack) / (cell_.x + Gap().x))) : 1;
}

Vec2 Grid::BlockSize(int count, int columns, Vec2 cell) const {
  // Must come first: `ContentWidth` may pass 0 columns for an empty grid, and the division below
  // would fail.
  if (count == 0) return Vec2(0);
  // Rows round up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
  return Vec2(std::min(count, columns), (count + columns - 1) / columns) * (cell + Gap()) - Gap();
}

float Grid::ContentWidth() {
  const int count = static_cast<int>(PlacedChildren().size());
  return BlockSize(count, columns_ > 0 ? columns_ : count, cell_).x + Padding().Total().x;
}

float Grid::ContentHeight(float width) {
  const int count = static_cast<int>(PlacedChildren().size());
  return BlockSize(count, ColumnsIn(width - Padding().Total().x), cell_).y + Padding().Total().y;
}

std::vector<Rect> Grid::Slots(const Items& items, Vec2 room) const {
  const int count = static_cast<int>(items.size());
  const int columns = ColumnsIn(room.x);
  // A room of 320 with gaps of 10 and 3 columns gives 330 / 3 - 10 = 100.
  const Vec2 cell{cell_.x > 0 ? cell_.x : (room.x + Gap().x) / static_cast<float>(columns) - Gap().x, cell_.y};
  const Vec2 corner = Aligned(BlockSize(count, columns, cell), room);
  std::vector<Rect> slots;
  for (int i = 0; i < count; ++i) {
    slots.push_back(Rect::FromSize(corner + Vec2(i % columns, i / columns) * (cell + Gap()), cell));
  }
  return slots;
}
