/*
 * Shows a long list with few cells by moving those that leave the viewport to the indices that
 * enter it. `Refresh` lays the items out if needed and fills the visible cells; scrolling and size
 * changes later lead to the same `UpdateItemInViewRange`. That asks for the visible range, brings
 * the number of cells in line with it, and hands out indices, positions and data. In gallery mode
 * the cells are also scaled and faded by their distance from the middle, which changes the layout
 * in turn.
 */
#include "ui/kd_scroll_view.h"

#include "base/debug.h"
#include "engine/canvas/canvas_group.h"
#include "resources/res_mgr.h"

REGISTER_COMPONENT(KDScrollView)

namespace {

/// Positions and scales in a gallery depend on each other, and settle within this many rounds.
constexpr int kGalleryPasses = 10;
constexpr float kLeastScroll = 0.01f;

bool EqualInHundredths(Vec2 a, Vec2 b) {
  return RoundToInt(a.x * 100.0) == RoundToInt(b.x * 100.0) && RoundToInt(a.y * 100.0) == RoundToInt(b.y * 100.0);
}

// The queue must not be empty.
template <class Queue>
auto Dequeue(Queue& queue) {
  auto first = queue.front();
  queue.pop_front();
  return first;
}

}  // namespace

void KDScrollView::ReadAttributes(Attributes& attributes) {
  ReadDirection(attributes, direction_);
  attributes.Read("cell", cellLayout_);
  attributes.Read("useGalleryMode", useGalleryMode_);
  attributes.BindAll("spacing, padding, row, column, jugeDrag, galleryItemScaleCurve, galleryItemAlphaCurve", spacing,
                     padding, row, column, jugeDrag, galleryItemScaleCurve, galleryItemAlphaCurve);
}

void KDScrollView::OnAwake() {
  if (const Handle<Node> first = Content()->GetNode().Child(0); first && !IsInitailized()) first->SetActive(false);
}

void KDScrollView::Initialize(bool forceRefresh) {
  if (IsInitailized()) return;
  forceRefresh_ = forceRefresh;
  row = std::max(row, 1);
  column = std::max(column, 1);

  RectTransform& content = *Content();
  const Handle<Node> cell =
      cellLayout_.empty() ? content.GetNode().Child(0) : ResMgr::Load(cellLayout_)->Clone(content.GetNode());
  // The template stays in the content, hidden, and `CreateItem` turns its copies on.
  cell->SetActive(false);
  itemTemplate_ = cell->GetOrAddComponent<KDScrollViewItem>();

  InitializeContentAnchorAndPivot();
  ScrollArea()->onValueChanged.Add(this, &KDScrollView::OnScrollAreaValueChanged);
}

void KDScrollView::InitializeContentAnchorAndPivot() {
  RectTransform& content = *Content();
  // With anchors and pivot on the starting edge, an anchored position of zero means not scrolled,
  // which `Scrolled` counts on.
  const Rect edge = StartEdgeOf(direction_);
  content.SetAnchors(edge.min, edge.max);
  content.SetPivot(edge.Center());
  content.SetSizeDelta(Vec2(0));
  content.SetAnchoredPosition(Vec2(0));
  ScrollArea()->horizontal = Axis() == 0;
  ScrollArea()->vertical = Axis() == 1;
}

void KDScrollView::Refresh(int count, bool forceUpdateData) {
  if (count < 0) return;
  Initialize(false);
  // The exchange stands first so that the new count is stored whichever condition holds. The count
  // starts at -1, so even a first `Refresh(0)` makes a layout.
  if (std::exchange(dataCount_, count) != count || forceUpdateData || viewPortSize_ != GetRect().Size()) LayOut();
  UpdateItemInViewRange(true);
  if (useGalleryMode_) ForceRefreshItemForGallery();
}

void KDScrollView::Preview() {
  Initialize(true);
  // Before any count is given this is -1, which `Refresh` turns away.
  Refresh(dataCount_, true);
}

void KDScrollView::ForceRefreshItemForGallery() {
  // Each round scales the cells by where they lie, which moves them, and then brings in the cells
  // that this has made visible.
  for (int pass = 0; pass < kGalleryPasses; ++pass) {
    UpdateItemInViewRangeForGallery();
    UpdateItemInViewRange(false);
  }
}

void KDScrollView::Clear() {
  for (const auto& [index, cell] : std::exchange(usingWrapContentItemList_, {}))
    recycledWrapContentItemList_.push_back(cell);
  for (const Handle<KDScrollViewItem>& cell : std::exchange(recycledWrapContentItemList_, {})) {
    cell->SetActive(false);
    cell->GetNode().Destroy();
  }
  // Without positions, `OnUpdate` no longer reacts to a new viewport size, and late size reports
  // are dropped, until the next layout.
  wrapContentItemSizeDic_.clear();
  wrapContentItemPositionDic_.clear();
}

void KDScrollView::OnUpdate() {
  if (!wrapContentItemPositionDic_.empty() && viewPortSize_ != GetRect().Size()) Refresh(dataCount_);
  // Gathers all size changes since the last frame into one update.
  if (std::exchange(sizeChanged_, false)) UpdateItemInViewRange(false);
}

void KDScrollView::OnScrollAreaValueChanged(Vec2 percent) {
  const Vec2 moved = glm::abs(ContentOffset() - lastContentPosition_);
  if (moved.x < kLeastScroll && moved.y < kLeastScroll) return;
  lastContentPosition_ = ContentOffset();
  // A stop returns before `lastScrollAreaPercent_` is stored, so slow steps add up. From 0.500, a
  // move to 0.502 and then 0.504 counts as a stop, and 0.506 scrolls.
  isScrollStop_ = jugeDrag && EqualInHundredths(percent, lastScrollAreaPercent_);
  if (isScrollStop_) return;

  const bool falls = percent[Axis()] < lastScrollAreaPercent_[Axis()];
  moveDirection_ = falls == (SignOf(direction_) > 0) ? MoveDirection::Backward : MoveDirection::Forward;
  lastScrollAreaPercent_ = percent;
  if (useGalleryMode_) UpdateItemInViewRangeForGallery();
  UpdateItemInViewRange(false);
  Event_OnScrolling.Raise();
}

void KDScrollView::UpdateItemInViewRange(bool forceUpdateData) {
  // Requests merge, and one that forces is not weakened by a later one that does not.
  nextUpdateForces_ = nextUpdateForces_.value_or(false) || forceUpdateData;
  // A call from inside a running update only leaves its request, which the loop below picks up.
  // Changing the cells here would pull the map from under the outer call.
  if (std::exchange(updating_, true)) return;
  while (const std::optional<bool> forces = std::exchange(nextUpdateForces_, {})) {
    const auto [start, last] = VisibleRange();
    Debug::Contain([&] { UpdateItemsWithIndex(start, last, UpdateItemInstanceCount(last - start + 1), *forces); });
  }
  updating_ = false;
}

// Makes the cells in use and those returned add up to `count`. Surplus cells leave from the end
// that is scrolled out of view: moving forward with cells 0 to 4 and a count of 3, cells 0 and 1
// are recycled.
KDScrollView::CellQueue KDScrollView::UpdateItemInstanceCount(int count) {
  while (std::ssize(usingWrapContentItemList_) > count) {
    const auto leaving = moveDirection_ == MoveDirection::Forward ? usingWrapContentItemList_.begin()
                                                                  : std::prev(usingWrapContentItemList_.end());
    recycledWrapContentItemList_.push_back(usingWrapContentItemList_.extract(leaving).mapped());
    recycledWrapContentItemList_.back()->SetActive(false);
  }
  CellQueue willUsingWrapContentItemList;
  for (int held = static_cast<int>(usingWrapContentItemList_.size()); held < count; ++held) {
    willUsingWrapContentItemList.push_back(
        recycledWrapContentItemList_.empty() ? CreateItem(held) : Dequeue(recycledWrapContentItemList_));
    willUsingWrapContentItemList.back()->SetActive(true);
  }
  return willUsingWrapContentItemList;
}

// Runs only when no recycled cell is left, so the creation events come once for each cell and not
// each time it gets another index.
Handle<KDScrollViewItem> KDScrollView::CreateItem(int ordinal) {
  const Handle<Node> node = itemTemplate_->GetNode().Clone(Content()->GetNode());
  const auto cell = node->GetComponent<KDScrollViewItem>();
  InitializeItemAnchor(*cell);
  cell->ItemRect().SetSizeDelta(itemSize_);
  node->SetLocalScale(1);
  node->SetActive(true);
  cell->Event_OnWrapContentItemSizeChanged.Add(this, &KDScrollView::Response_ItemSizeChanged);
  Event_OnCreateScrollViewItemIncludeIndex.Raise(*node, ordinal);
  Event_OnCreateScrollViewItem.Raise(*node);
  return cell;
}

void KDScrollView::InitializeItemAnchor(KDScrollViewItem& cell) const {
  // Across the list the anchor keeps x at 0 in a vertical list and y at 1 in a horizontal one.
  Vec2 corner{0, 1};
  corner[Axis()] = StartEdgeOf(direction_).min[Axis()];
  cell.ItemRect().SetAnchors(corner, corner);
}

void KDScrollView::UpdateItemsWithIndex(int start, int last, CellQueue willUsingWrapContentItemList,
                                        bool forceUpdateData) {
  // Cells outside the range join the queue, which then holds just enough for the gaps. Going from
  // 0 to 4 on to 3 to 7, the cells 0, 1 and 2 become 5, 6 and 7, and 3 and 4 keep their data.
  std::erase_if(usingWrapContentItemList_, [&](const auto& entry) {
    const bool leaves = entry.first < start || entry.first > last;
    if (leaves) willUsingWrapContentItemList.push_back(entry.second);
    return leaves;
  });
  // Every cell gets its index before any is filled, because a fill may change the list.
  std::vector<std::pair<Handle<KDScrollViewItem>, int>> stale;
  for (int index = start; index <= last; ++index) {
    const auto [entry, isNew] = usingWrapContentItemList_.try_emplace(index);
    if (isNew) {
      entry->second = Dequeue(willUsingWrapContentItemList);
      entry->second->GetNode().SetName(Format("{0}_{1}", itemTemplate_->GetNode().Name(), index));
    }
    if (isNew || forceUpdateData || forceRefresh_) stale.emplace_back(entry->second, index);
    // Cells that keep their index are placed too, since the layout may have moved them.
    if (HasPosition(index)) entry->second->SetPosition(wrapContentItemPositionDic_[index]);
  }
  // The position is checked again for each cell, because filling an earlier one may have cleared
  // or shortened the list.
  for (const auto& [cell, index] : stale) {
    if (HasPosition(index)) UpdateOneItemData(*cell, index);
  }
}

void KDScrollView::UpdateOneItemData(KDScrollViewItem& cell, int index) {
  cell.SetIndex(index);
  if (useGalleryMode_) {
    cell.SetSize(wrapContentItemSizeDic_[index]);
  } else {
    // Only the length comes from the item; the size across the list is the same for all cells.
    Vec2 size = itemSize_;
    size[Axis()] = wrapContentItemSizeDic_[index][Axis()];
    cell.ItemRect().SetSizeDelta(size);
  }
  // The local copy keeps the filler alive while it runs, even if it replaces `fill_`.
  if (const auto fill = fill_) Debug::Contain([&] { (*fill)(cell.GetNode(), index); });
  Event_OnRefreshScrollViewItem.Raise(cell.GetNode(), index);
}

// The exchange stores the new size as it compares, and an unchanged size ends here, so repeated
// reports cost no layout. Lists with several lanes ignore them. The cells themselves move in the
// next `OnUpdate`.
void KDScrollView::Response_ItemSizeChanged(int index, Vec2 size) {
  if (!SupportChangeSize() || !HasPosition(index) || std::exchange(wrapContentItemSizeDic_[index], size) == size)
    return;
  ResetAllItemPosition();
  sizeChanged_ = true;
}

float KDScrollView::SmallestGalleryScale() const { return std::max(galleryItemScaleCurve.Evaluate(1), SCALE_MIN_SIZE); }

void KDScrollView::UpdateItemInViewRangeForGallery() {
  const int axis = Axis();
  // At least 1, so that a viewport without size does not lead to a division by zero.
  const float half = std::max(viewPortSize_[axis] / 2, 1.f);
  const float center = SignOf(direction_) * (Scrolled() + half);
  // Items out of view count as having the smallest scale; the loop then puts in the real sizes of
  // the live cells.
  std::ranges::fill(wrapContentItemSizeDic_, SmallestGalleryScale() * itemSize_);
  for (const auto& [index, cell] : usingWrapContentItemList_) {
    const float offCenter = cell->Position()[axis] + cell->Size()[axis] / 2 * (pivot_[axis] - 0.5f) - center;
    cell->SetRelativePosToCenter(offCenter / half);
    // In a viewport 400 long, a cell 100 from the middle reads both curves at 0.5, and one 300
    // away reads them at 1. The cell itself is told the signed value without the limit, here up to
    // 1.5.
    const float distance = Clamp01(std::abs(offCenter / half));
    cell->Scale(std::max(galleryItemScaleCurve.Evaluate(distance), SCALE_MIN_SIZE));
    cell->GetNode().GetOrAddComponent<CanvasGroup>()->SetAlpha(galleryItemAlphaCurve.Evaluate(distance));
    if (HasPosition(index)) wrapContentItemSizeDic_[index] = cell->Size();
  }
  ResetAllItemPosition();
}
