// The base of the cells of a list.
#pragma once

#include "ui/bindable_view.h"

class KDScrollViewItem : public BindableView {
 public:
  Event<int, Vec2> Event_OnWrapContentItemSizeChanged;

  /// The index of the data that it shows; set before the cell is filled.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  RectTransform& ItemRect() const { return *GetComponent<RectTransform>(); }
  Vec2 Position() const { return ItemRect().AnchoredPosition(); }
  void SetPosition(Vec2 position) { ItemRect().SetAnchoredPosition(position); }

  /// At first, of the box around the cell and all that is in it.
  Vec2 Size();
  /// Gives the rectangle that size, and has the list make room for it.
  void Resize(Vec2 size);
  void Scale(float scale);
  /// Scales the cell evenly to that width.
  void SetSize(Vec2 size);

  /// In a gallery: 0 in the middle of the viewport, -1 and 1 at its ends.
  float RelativePosToCenter() const { return relativePosToCenter_; }
  void SetRelativePosToCenter(float position) { relativePosToCenter_ = position; }

  /// Whether its layout gives it a width (axis 0) or a height (axis 1).
  bool HasOwnLength(int axis) const { return hasOwnLength_[axis]; }
  void ReadAttributes(Attributes& attributes) override;

 protected:
  virtual Vec2 ComputeItemSize() { return ItemRect().BoundsWithChildren().Size(); }

 private:
  Vec2 OriginSize();

  int index_ = -1;
  std::optional<Vec2> originSize_;
  std::optional<Vec2> size_;
  float relativePosToCenter_ = 0;
  std::array<bool, 2> hasOwnLength_{true, true};
};
