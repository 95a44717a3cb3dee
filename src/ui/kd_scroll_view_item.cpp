/*
 * Works out the size a cell claims in its list: the box measured at first use and then cached,
 * until Resize, Scale or SetSize sets another. Of these, only Resize changes the rectangle and
 * raises the event.
 */
#include "ui/kd_scroll_view_item.h"

REGISTER_COMPONENT(KDScrollViewItem)

void KDScrollViewItem::ReadAttributes(Attributes& attributes) {
  hasOwnLength_ = {attributes.Has("size") || attributes.Has("width"),
                   attributes.Has("size") || attributes.Has("height")};
}

Vec2 KDScrollViewItem::OriginSize() {
  if (!originSize_) originSize_ = ComputeItemSize();
  return *originSize_;
}

Vec2 KDScrollViewItem::Size() { return size_ ? *size_ : OriginSize(); }

void KDScrollViewItem::Resize(Vec2 size) {
  size_ = size;
  ItemRect().SetSizeDelta(size);
  Event_OnWrapContentItemSizeChanged.Raise(index_, size);
}

void KDScrollViewItem::Scale(float scale) {
  size_ = OriginSize() * scale;
  GetNode().SetLocalScale({scale, scale, 1});
}

void KDScrollViewItem::SetSize(Vec2 size) {
  Scale(OriginSize().x > 0 ? size.x / OriginSize().x : 1);
  // Comes after Scale, which has just claimed the evenly scaled size: a 200 by 100 cell set to 100
  // by 80 is drawn at half scale but claims a height of 80, not 50.
  size_ = size;
}
