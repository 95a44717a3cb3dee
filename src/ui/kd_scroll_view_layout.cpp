// Where the items of a list lie, and which of them are in view.
#include <algorithm>

#include "ui/kd_scroll_view.h"

// Each step uses the one before: the viewport size decides the template's size, that fills the
// size list, the sizes add up to positions and content length, and only then can the old scroll
// offset be limited to the new content.
void KDScrollView::LayOut() {
  RefreshViewportSize();
  MeasureTemplate();
  ResetAllItemSizeDict();
  ResetAllItemPosition();
  ResetContentPosition();
}

void KDScrollView::RefreshViewportSize() { viewPortSize_ = GetRect().Size(); }

void KDScrollView::MeasureTemplate() {
  const RectTransform& cell = itemTemplate_->ItemRect();
  const int across = 1 - Axis();
  pivot_ = cell.Pivot();
  if (cell.IsAnchored()) {
    const Rect content = Content()->LocalRect();
    itemSize_ = cell.Size();
    // An anchored template's own place gives the first lane, measured from the content's left edge
    // for columns or its top edge for rows.
    firstLane_ = cell.GetNode().LocalPosition()[across] - Vec2(content.min.x, content.max.y)[across];
    return;
  }
  const auto lanes = static_cast<float>(Lanes());
  // The room for cells across the list. With a viewport of 340, paddings of 10 and 10, spacing 10
  // and 3 lanes it is 340 - 20 - 20 = 300, so cells without their own width get 100 each.
  const float room = viewPortSize_[across] - padding.Total()[across] - spacing[across] * (lanes - 1);
  const bool shares = !itemTemplate_->HasOwnLength(across);
  itemSize_.x = shares && across == 0 ? room / lanes : cell.PreferredWidth();
  // The width must be settled first, because the preferred height depends on it.
  itemSize_.y = shares && across == 1 ? room / lanes : cell.PreferredHeight(itemSize_.x);
  // Centres cells that have their own size: three of 80 in a room of 300 leave 30 on either side.
  const float margin = (room - itemSize_[across] * lanes) / 2;
  firstLane_ = across == 0 ? margin + pivot_.x * itemSize_.x : -(margin + (1 - pivot_.y) * itemSize_.y);
}

void KDScrollView::ResetAllItemSizeDict() {
  wrapContentItemSizeDic_.assign(dataCount_, itemSize_);
  if (!SupportChangeSize() || !Event_OnCalculateItemSize) return;
  // The callback runs for every item at each layout, not just for those in view.
  for (int index = 0; index < dataCount_; ++index) wrapContentItemSizeDic_[index] = Event_OnCalculateItemSize(index);
}

void KDScrollView::ResetAllItemPosition() {
  const int axis = Axis();
  const int across = 1 - axis;
  const float startPadding =
      std::array{padding.left, padding.right, padding.bottom, padding.top}[static_cast<int>(direction_)];
  // Lanes follow each other to the right, or downwards.
  const float laneSign = across == 0 ? 1 : -1;
  const float lanePadding = across == 0 ? padding.left : padding.top;

  wrapContentItemPositionDic_.resize(wrapContentItemSizeDic_.size());
  float lineStart = 0;
  float nextLineStart = 0;
  for (int index = 0; index < std::ssize(wrapContentItemSizeDic_); ++index) {
    const int lane = index % Lanes();
    const float length = SupportChangeSize() ? wrapContentItemSizeDic_[index][axis] : itemSize_[axis];
    // The first item of a line sets the length of the whole line. With one lane, lengths of 50 and
    // spacing 10, lines start at 0, 60 and 120, and nextLineStart ends at 180; the caller of
    // ResetContentSize takes the last spacing off again.
    if (lane == 0) lineStart = std::exchange(nextLineStart, nextLineStart + length + spacing[axis]);
    wrapContentItemPositionDic_[index][axis] =
        SignOf(direction_) * (startPadding + lineStart + LeadingShare() * length);
    wrapContentItemPositionDic_[index][across] =
        firstLane_ + laneSign * (lanePadding + (itemSize_[across] + spacing[across]) * static_cast<float>(lane));
  }
  ResetContentSize(nextLineStart - spacing[axis]);
}

void KDScrollView::ResetContentSize(float itemsLength) {
  Vec2 contentSize{0};
  contentSize[Axis()] = itemsLength + padding.Total()[Axis()];
  Content()->SetSizeDelta(contentSize);
}

void KDScrollView::ResetContentPosition() {
  Content()->SetAnchoredPosition(WithOffset(ClampOffset(ContentOffset()[Axis()])));
}

// The content moves against the direction of the list, so the offset is turned to count forwards,
// limited, and turned back. Content of 500 in a viewport of 300 allows 0 to 200 forwards; content
// that fits allows only 0.
float KDScrollView::ClampOffset(float offset) const {
  const float backwards = -SignOf(direction_);
  return backwards * Clamp(backwards * offset, 0.f, std::max(Content()->Size()[Axis()] - viewPortSize_[Axis()], 0.f));
}

// Both ends are inclusive, and {0, -1} makes a loop over an empty list do nothing. With one lane,
// lengths of 50, spacing 10, no padding, and a viewport of 100 scrolled by 120, the result is {2,
// 3}: item 1 ends at 110 and item 4 starts at 240.
std::pair<int, int> KDScrollView::VisibleRange() const {
  const int count = static_cast<int>(wrapContentItemPositionDic_.size());
  if (count == 0) return {0, -1};
  const int axis = Axis();
  const float viewStart = Scrolled();
  /// From the content's start to a share of an item's length.
  const auto distance = [&](int index, float share) {
    const float length = SupportChangeSize() ? wrapContentItemSizeDic_[index][axis] : itemSize_[axis];
    // Taking LeadingShare off cancels what ResetAllItemPosition added, so share 0 is the item's
    // near edge and 1 its far edge.
    return SignOf(direction_) * wrapContentItemPositionDic_[index][axis] + (share - LeadingShare()) * length;
  };
  int start = 0;
  while (start < count - 1 && distance(start, 1) < viewStart) ++start;
  int last = start;
  while (last < count - 1 && distance(last + 1, 0) <= viewStart + viewPortSize_[axis]) ++last;
  return {start, last};
}
