// One title in the launch screen's list of announcements.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "ui/kd_scroll_view_item.h"

class AnnouncementItem : public KDScrollViewItem {
 public:
  /// With the cell's index.
  Event<int> Event_OnItemClick;

  void Refresh(int selectedIndex, std::string_view title);

 private:
  void OnStart() override;

  Handle<Button> button;
  Handle<Image> background;
  Handle<Label> content;
  BINDINGS(AnnouncementItem, button, background, content)
};
