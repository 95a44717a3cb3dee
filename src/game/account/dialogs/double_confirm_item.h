// A list cell that shows one message of any length: `<DoubleConfirmItem/>`.
#pragma once

#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"

class DoubleConfirmItem : public KDScrollViewItem {
 public:
  const std::string& Msg() const;
  void SetMsg(const std::string& msg);
  Vec2 GetSize() const;

  /// Makes the message the only cell of a list. This cell, which is not one of the list's, measures it.
  void ShowIn(KDScrollView& list, const std::string& msg);

 private:
  Handle<Label> text;
  BINDINGS(DoubleConfirmItem, text)
};
