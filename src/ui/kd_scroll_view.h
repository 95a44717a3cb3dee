// A list or grid of any length that holds only the cells which its viewport shows.
//
//     mailList->Fill<MailItem>(mails, [](MailItem& cell, const Mail& mail) { cell.Show(mail); });
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/canvas/scroll_rect.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_direction.h"

/// Sits beside a `ScrollRect`; the template `List` has both. The cell template is the content's first child, or the
/// layout that the attribute `cell` names. A template without an anchor is centred across the list, and shares out
/// the room there if it has no size of its own.
/// Attributes: `direction`, `spacing`, `padding`, `row`, `column`, `useGalleryMode`, `jugeDrag`, and the two curves.
class KDScrollView : public Widget, public DragHandler {
 public:
  Event<Node&> Event_OnCreateScrollViewItem;
  /// With the number of cells in use before it, which is no data index.
  Event<Node&, int> Event_OnCreateScrollViewItemIncludeIndex;
  /// The cell must show the data of that index.
  Event<Node&, int> Event_OnRefreshScrollViewItem;
  Event<> Event_OnScrolling;
  Event<> Event_OnBeginDrag;
  /// For a single line of cells that differ in length; the list gives each cell its length before it is filled.
  std::function<Vec2(int index)> Event_OnCalculateItemSize;

  Vec2 spacing{0};
  Insets padding;
  int row = 1;     ///< Cells in each column of a horizontal list.
  int column = 1;  ///< Cells in each row of a vertical list.
  /// Takes a scroll of less than a hundredth of the way as a stop.
  bool jugeDrag = false;
  /// By distance from the middle of the viewport, from 0 to 1.
  Curve galleryItemScaleCurve{{0, 1}};
  Curve galleryItemAlphaCurve{{0, 1}};

  /// Shows a copy of `items`, through `fill(cell, item)` or `fill(cell, item, index)`. The scroll position stays.
  template <class Cell, class Item, class Filler>
  void Fill(std::vector<Item> items, Filler fill) {
    const int count = static_cast<int>(items.size());
    Fill<Cell>(count, [items = std::move(items), fill](Cell& cell, int index) {
      if constexpr (std::is_invocable_v<const Filler&, Cell&, const Item&, int>) {
        fill(cell, items[index], index);
      } else {
        fill(cell, items[index]);
      }
    });
  }
  /// Shows `count` cells, through `fill(cell, index)`.
  template <class Cell, class Filler>
  void Fill(int count, Filler fill) {
    fill_ = std::make_shared<CellFiller>([fill](Node& cell, int index) { fill(*cell.GetComponent<Cell>(), index); });
    Refresh(count, true);
  }
  /// Calls `setUp(cell)` once for each new cell: the place to listen to its buttons.
  template <class Cell, class SetUp>
  void OnNewCell(SetUp setUp) {
    Event_OnCreateScrollViewItem.Add([setUp](Node& cell) { setUp(*cell.GetComponent<Cell>()); });
  }

  /// Only the first call counts, and `Refresh` makes it if nobody has. With `forceRefresh`, scrolling fills every
  /// visible cell again and not only those that come into view.
  void Initialize(bool forceRefresh);
  bool IsInitailized() const { return static_cast<bool>(itemTemplate_); }
  /// Fills the visible cells. The layout is made anew for another count, or with `forceUpdateData`.
  void Refresh(int count, bool forceUpdateData = false);
  void Preview();
  void ForceRefreshItemForGallery();
  /// Destroys all cells. The next `Refresh` must bring another count, or force.
  void Clear();

  int DataCount() const { return dataCount_; }
  bool HasPosition(int index) const { return index >= 0 && index < std::ssize(wrapContentItemPositionDic_); }
  /// Empty unless that index is in view.
  template <class Cell = KDScrollViewItem>
  Handle<Cell> GetItem(int index) const {
    const auto found = usingWrapContentItemList_.find(index);
    return found == usingWrapContentItemList_.end() ? nullptr : found->second.As<Cell>();
  }
  /// The cells in view, in the order of their indices.
  template <class Cell = KDScrollViewItem>
  std::vector<Handle<Cell>> ItemList() const {
    std::vector<Handle<Cell>> cells;
    for (const auto& [index, cell] : usingWrapContentItemList_) cells.push_back(cell.template As<Cell>());
    return cells;
  }

  // An index past the last item goes to the end; a negative one, or an empty list, moves nothing.

  /// `isBeginOrEnd` brings the item's near edge to the viewport's start. Gives the content's position.
  Vec2 MoveToTargetPosition(int index, bool isBeginOrEnd = true);
  Tween MoveToTargetPositionAnimated(int index, bool isBeginOrEnd = true);
  Vec2 MoveTargetToCenter(int index);
  Tween MoveTargetToCenterAnimated(int index);
  /// Tweens the content's y to `offset`.
  void MoveTargetToCenter(float offset, Action callback);

  UiDirection Direction() const { return direction_; }
  bool UseGalleryMode() const { return useGalleryMode_; }
  Handle<ScrollRect> ScrollArea() const { return GetComponent<ScrollRect>(); }
  Handle<RectTransform> Content() const { return ScrollArea()->Content(); }
  Vec2 ContentOffset() const { return Content()->AnchoredPosition(); }
  bool IsScrollStop() const { return isScrollStop_; }
  void SetIsScrollStop(bool stopped) { isScrollStop_ = stopped; }

  void OnBeginDrag(const PointerEvent&) override { Event_OnBeginDrag.Raise(); }
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnAwake() override;

 private:
  using CellFiller = std::function<void(Node&, int)>;
  using CellQueue = std::deque<Handle<KDScrollViewItem>>;
  enum class MoveDirection { Forward, Backward };

  // kd_scroll_view.cpp: the cells

  void OnUpdate() override;
  /// The content starts at the list's first edge, and scrolls along the list alone.
  void InitializeContentAnchorAndPivot();
  void OnScrollAreaValueChanged(Vec2 percent);
  void UpdateItemInViewRange(bool forceUpdateData);
  CellQueue UpdateItemInstanceCount(int count);
  Handle<KDScrollViewItem> CreateItem(int ordinal);
  /// A cell hangs from the corner where the list starts.
  void InitializeItemAnchor(KDScrollViewItem& cell) const;
  void UpdateItemsWithIndex(int start, int last, CellQueue willUsingWrapContentItemList, bool forceUpdateData);
  void UpdateOneItemData(KDScrollViewItem& cell, int index);
  void Response_ItemSizeChanged(int index, Vec2 size);
  void UpdateItemInViewRangeForGallery();

  // kd_scroll_view_layout.cpp: where the items lie

  int Axis() const { return AxisOf(direction_); }
  /// How many cells lie side by side across the list.
  int Lanes() const { return Axis() == 0 ? row : column; }
  bool SupportChangeSize() const { return Lanes() < 2; }
  /// The share of a cell's length that lies before its pivot.
  float LeadingShare() const { return SignOf(direction_) > 0 ? pivot_[Axis()] : 1 - pivot_[Axis()]; }
  /// How far the content has been scrolled from its start.
  float Scrolled() const { return -SignOf(direction_) * ContentOffset()[Axis()]; }
  float SmallestGalleryScale() const;
  void LayOut();
  void RefreshViewportSize();
  void MeasureTemplate();
  void ResetAllItemSizeDict();
  void ResetAllItemPosition();
  /// The content's length: that of the items and their spacing, and the padding.
  void ResetContentSize(float itemsLength);
  /// Keeps the scroll position where it was, pulled back into range.
  void ResetContentPosition();
  float ClampOffset(float offset) const;
  std::pair<int, int> VisibleRange() const;

  // kd_scroll_view_moves.cpp: offsets are the content's position along the list

  std::optional<float> OffsetForIndex(int index, bool isBeginOrEnd) const;
  float CalculateContentPositionByIndex(int index, bool isBeginOrEnd) const;
  std::optional<float> CalculateContentCenterOnPosition(int index) const;
  float GalleryCenterOffset(int index) const;
  Vec2 WithOffset(float offset) const;
  Vec2 JumpTo(std::optional<float> offset, bool forceUpdateData);
  Tween GlideTo(std::optional<float> offset, float leastSeconds, float mostSeconds);

  static constexpr float SCALE_MIN_SIZE = 0.2f;

  UiDirection direction_ = UiDirection::TopToBottom;
  bool useGalleryMode_ = false;
  bool forceRefresh_ = true;
  std::string cellLayout_;
  Handle<KDScrollViewItem> itemTemplate_;
  /// Shared, so that it outlives a `Fill` from inside itself.
  std::shared_ptr<CellFiller> fill_;

  int dataCount_ = -1;
  /// The size and the anchored position of each data index's cell.
  std::vector<Vec2> wrapContentItemSizeDic_;
  std::vector<Vec2> wrapContentItemPositionDic_;
  Vec2 viewPortSize_{0};
  Vec2 itemSize_{0};
  Vec2 pivot_{0.5f};
  /// Where the pivots of the first lane lie across the list, without the padding.
  float firstLane_ = 0;
  bool sizeChanged_ = false;

  /// The live cells by data index, and the hidden ones that wait to be used again.
  std::map<int, Handle<KDScrollViewItem>> usingWrapContentItemList_;
  CellQueue recycledWrapContentItemList_;
  /// An update that a cell's handler asks for waits until the running one is over.
  std::optional<bool> nextUpdateForces_;
  bool updating_ = false;

  MoveDirection moveDirection_ = MoveDirection::Forward;
  Vec2 lastScrollAreaPercent_{0};
  Vec2 lastContentPosition_{0};
  bool isScrollStop_ = true;
};
