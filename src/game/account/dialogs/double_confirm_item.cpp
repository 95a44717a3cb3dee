/*
 * Fits a list to one message by measuring the text in a separate cell before the list is filled.
 */
#include "game/account/dialogs/double_confirm_item.h"

#include "engine/text/label.h"
#include "ui/kd_scroll_view.h"

REGISTER_COMPONENT(DoubleConfirmItem)

namespace {

constexpr float kWidth = 480;
constexpr float kMargin = 18;

}  // namespace

const std::string& DoubleConfirmItem::Msg() const { return text->Text(); }
void DoubleConfirmItem::SetMsg(const std::string& msg) { text->SetText(msg); }
// A text 60 high gives a cell of 480 by 78.
Vec2 DoubleConfirmItem::GetSize() const { return {kWidth, text->PreferredHeight() + kMargin}; }

void DoubleConfirmItem::ShowIn(KDScrollView& list, const std::string& msg) {
  // The text must be set before GetSize, which measures it; the size is then captured by value for
  // the list.
  SetMsg(msg);
  list.Event_OnCalculateItemSize = [size = GetSize()](int) { return size; };
  list.Fill<DoubleConfirmItem>(1, [msg](DoubleConfirmItem& cell, int) { cell.SetMsg(msg); });
}
