// Scrolling a list to an item.
#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "ui/kd_scroll_view.h"

namespace {

// GlideTo multiplies this by the distance in viewports and then limits the result, so a plain move
// reaches its longest time at a twentieth of a viewport and a centering one at a quarter.
constexpr float kSecondsPerViewport = 4;
constexpr float kShortestMove = 0.1f;
constexpr float kLongestMove = 0.2f;
constexpr float kShortestCentering = 0.3f;
constexpr float kLongestCentering = 1;
/// Beyond the end of any content; clamping makes it the end.
constexpr float kFarEnd = 1e9f;

}  // namespace

// Gives the raw content offset that brings an item to the viewport; callers clamp it. An index
// without a position yields a point far past the end, which clamping turns into the end of the
// list. In a gallery, each item before the index counts with its smallest scaled size.
float KDScrollView::CalculateContentPositionByIndex(int index, bool isBeginOrEnd) const {
  const int axis = Axis();
  const float backwards = -SignOf(direction_);
  if (!HasPosition(index)) return backwards * kFarEnd;
  if (useGalleryMode_) return backwards * SmallestGalleryScale() * itemSize_[axis] * static_cast<float>(index);

  const auto at = [&](int other) {
    // Some directions look up a later item, which may not exist. The sign is the reverse of the
    // one above because the results use -at(...), so this too clamps to the end.
    return HasPosition(other) ? wrapContentItemPositionDic_[other][axis] : -backwards * kFarEnd;
  };
  const float view = viewPortSize_[axis];
  const float below = wrapContentItemSizeDic_[index][axis] * pivot_[axis];
  const float above = wrapContentItemSizeDic_[index][axis] - below;
  switch (direction_) {
    case UiDirection::LeftToRight:
      // The item's left edge goes to the viewport's left, with a gap of half the padding: width
      // 100, pivot 0.5, position 360 and padding 11 give 50 - 360 + 5 = -305.
      return isBeginOrEnd ? below - at(index) + std::trunc(padding.left / 2) : -at(index);
    case UiDirection::RightToLeft:
      return -at(index + row) - (isBeginOrEnd ? above + padding.right : view);
    case UiDirection::BottomToTop:
      return isBeginOrEnd ? view - at(index + column) : -at(index);
    case UiDirection::TopToBottom:
      // For a position of -350, height 100 and pivot 0.5, the beginning is 350 - 50 = 300, where
      // the item's top edge meets the viewport's.
      return isBeginOrEnd ? -at(index) - above : -at(index + column - 1) - below + padding.bottom;
  }
  return 0;
}

// Empty means that there is nothing to scroll to, and JumpTo and GlideTo then leave the content
// alone. An index past the last item is not empty but leads to the end.
std::optional<float> KDScrollView::OffsetForIndex(int index, bool isBeginOrEnd) const {
  if (index < 0 || wrapContentItemPositionDic_.empty()) return std::nullopt;
  if (useGalleryMode_ && !isBeginOrEnd) {
    Debug::LogError("KDWrapContent Gallery 暂不支持此模式，原因：计算过于烦繁");
    return 0;
  }
  return ClampOffset(CalculateContentPositionByIndex(index, isBeginOrEnd));
}

std::optional<float> KDScrollView::CalculateContentCenterOnPosition(int index) const {
  if (!HasPosition(index)) return OffsetForIndex(index, true);
  if (useGalleryMode_) return GalleryCenterOffset(index);
  const float half = viewPortSize_[Axis()] / 2;
  const float below = wrapContentItemSizeDic_[index][Axis()] * pivot_[Axis()];
  const float above = wrapContentItemSizeDic_[index][Axis()] - below;
  // The entries are indexed by direction_ and must keep the order of UiDirection. From top to
  // bottom, the offset 300 of an item 100 high with pivot 0.5 in a viewport of 400 becomes 300 +
  // 50 - 200 = 150.
  const std::array shiftByDirection{half - above, -half - below, -half, above - half};
  return ClampOffset(CalculateContentPositionByIndex(index, true) + shiftByDirection[static_cast<int>(direction_)]);
}

float KDScrollView::GalleryCenterOffset(int index) const {
  constexpr int kMostRefinements = 32;
  if (Axis() == 1) {
    Debug::LogError("KDWrapContent 尚未实现的Feature");
    return 0;
  }
  const float view = viewPortSize_.x;
  const float width = std::max(itemSize_.x, 1.f);
  const float smallest = SmallestGalleryScale() * width;
  // Grows a row of scaled cells from the middle outwards, a pair at a time, until it fills the viewport.
  float filled = width;
  int pairs = 0;
  // Never entered for a viewport of 0, so the division by view is sound. The loop ends only if
  // each pair adds length, for which the smallest scale has to be above 0.
  for (; filled < view; ++pairs) {
    float guess = width / 2;
    for (int round = 0; round < kMostRefinements; ++round) {
      // A neighbour's size depends on its distance from the middle, which depends on its size. So
      // the guess is averaged with the curve's answer until they differ by at most 1, or the
      // rounds run out.
      const float scaled = galleryItemScaleCurve.Evaluate((filled + guess) / view) * width;
      if (std::abs(scaled - guess) <= 1) break;
      guess = (scaled + guess) / 2;
    }
    filled += 2 * std::max(guess, smallest);
  }
  // Cells beyond the grown row have the smallest size. With a view of 400, a middle cell of 200,
  // one pair of 120 and a smallest size of 100, index 5 gives (400 - 440) / 2 - 100 * 4 = -420.
  return (view - filled) / 2 - smallest * static_cast<float>(std::max(index - pairs, 0));
}

Vec2 KDScrollView::WithOffset(float offset) const {
  Vec2 position = ContentOffset();
  position[Axis()] = offset;
  return position;
}

Vec2 KDScrollView::JumpTo(std::optional<float> offset, bool forceUpdateData) {
  if (offset) {
    // Stopped before the content is placed, so that a scroll still under way does not carry it off
    // again.
    ScrollArea()->StopMovement();
    Content()->SetAnchoredPosition(WithOffset(*offset));
    UpdateItemInViewRange(forceUpdateData);
  }
  return ContentOffset();
}

Tween KDScrollView::GlideTo(std::optional<float> offset, float leastSeconds, float mostSeconds) {
  if (!offset) return {};
  // At least 1 in the divisor, so a viewport that has no size yet does not divide by zero.
  const float viewports = std::abs(*offset - ContentOffset()[Axis()]) / std::max(viewPortSize_[Axis()], 1.f);
  const float seconds = Clamp(viewports * kSecondsPerViewport, leastSeconds, mostSeconds);
  ScrollArea()->StopMovement();
  // The cells in view are refreshed at every step, since the tween moves the content past items
  // that had no cell at the start.
  return Tweens::AnchoredMove(Content()->GetNode(), WithOffset(*offset), seconds).OnUpdate(Guarded(this, [this] {
    UpdateItemInViewRange(false);
  }));
}

Vec2 KDScrollView::MoveToTargetPosition(int index, bool isBeginOrEnd) {
  // Forces the cells to be filled again, unlike centering, which passes false.
  return JumpTo(OffsetForIndex(index, isBeginOrEnd), true);
}

Tween KDScrollView::MoveToTargetPositionAnimated(int index, bool isBeginOrEnd) {
  return GlideTo(OffsetForIndex(index, isBeginOrEnd), kShortestMove, kLongestMove);
}

Vec2 KDScrollView::MoveTargetToCenter(int index) { return JumpTo(CalculateContentCenterOnPosition(index), false); }

Tween KDScrollView::MoveTargetToCenterAnimated(int index) {
  return GlideTo(CalculateContentCenterOnPosition(index), kShortestCentering, kLongestCentering);
}

// Takes the y offset as it is, without clamping. The cells are refreshed once, at the end and
// before the callback, which may be empty.
void KDScrollView::MoveTargetToCenter(float offset, Action callback) {
  Tweens::AnchoredMoveY(Content()->GetNode(), offset, kLongestMove).OnComplete(Guarded(this, [this, callback] {
    UpdateItemInViewRange(false);
    if (callback) callback();
  }));
}
