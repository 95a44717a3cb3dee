// The applications to the player's guild.
#pragma once

#include "game/guild/screens/guild_widgets.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class GuildApplyListUI_Item : public KDScrollViewItem {
 public:
  Event<GuildApplyListUI_Item&> Event_RefuseApply, Event_AgreeApply;

  void Show(const GuildApplyListUI_ItemData& applicant);
  const GuildApplyListUI_ItemData& Data() const { return data_; }

 private:
  void OnAwake() override;

  Handle<Button> agreeButton, refuseButton;
  Handle<KDAvatarComponent> avatar;
  Handle<Label> nameText, trophyText;
  GuildApplyListUI_ItemData data_;
  BINDINGS(GuildApplyListUI_Item, agreeButton, refuseButton, avatar, nameText, trophyText)
};

/// The applications, or a note that there are none, and the button that refuses them all.
class GuildApplyListView : public BindableView {
 public:
  Handle<KDScrollView> applyList;
  Handle<Node> noPeopleApplyText;
  Handle<Button> deleteAllButton;
  BINDINGS(GuildApplyListView, applyList, noPeopleApplyText, deleteAllButton)
};

class GuildApplyListUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override { Redraw(); }

  /// Runs when the player closes the screen.
  Action callback;

 private:
  void OnCloseButtonClick() override;
  void Redraw();
  void Agree(const GuildApplyListUI_ItemData& applicant);
  void Refuse(int userId);
  void RefuseAll();

  Handle<GuildApplyListView> view;
  BINDINGS(GuildApplyListUICtrl, view)
};
