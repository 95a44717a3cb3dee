/*
 * Shows one title in the colours of its selected or unselected state, and reports a click with its
 * index, leaving the selection to the listener.
 */
#include "game/app/launch/announcement_item.h"

REGISTER_COMPONENT(AnnouncementItem)

namespace {

constexpr Color Background_Selected = Color::FromHex(0xDDEBED);
constexpr Color Background_Unselected = Color::FromHex(0xF0E2CD);
constexpr Color Describe_Selected = Color::FromHex(0x567B92);
constexpr Color Describe_Unselected = Color::FromHex(0x835C2F);

}  // namespace

void AnnouncementItem::OnStart() {
  // The index is read at the click, so a cell that has since moved to another entry reports the
  // right one.
  button->onClick.Add(this, [this] { Event_OnItemClick.Raise(Index()); });
}

void AnnouncementItem::Refresh(int selectedIndex, std::string_view title) {
  const bool selected = Index() == selectedIndex;
  content->SetText(title);
  content->SetColor(selected ? Describe_Selected : Describe_Unselected);
  background->SetColor(selected ? Background_Selected : Background_Unselected);
}
