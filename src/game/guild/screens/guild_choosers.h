// The dialogs in which a guild's settings are chosen.
#pragma once

#include "game/guild/guild_rules.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// A join rule of the rule dialog, which is marked and cannot be pressed while it is the chosen one.
class GuildLimitUI_Item : public KDScrollViewItem {
 public:
  static constexpr Color TextColor_Select = Color::FromHex(0xFFFFFF), TextColor_UnSelect = Color::FromHex(0x7D5526);

  /// Raised with the cell when it is tapped.
  Event<GuildLimitUI_Item&> Event_ChoiceIconNameItemChoice;

  /// Shows the rule's text.
  void SetLimit(GuildLimit limit);
  const GuildLimit& Limit() const { return limit_; }
  void SetChosen(bool chosen);

 private:
  void OnAwake() override;

  GuildLimit limit_;
  Handle<Button> choiceLimitButton;
  Handle<Node> choicedLimitImage;
  Handle<Label> choicedLimitButtonText;
  BINDINGS(GuildLimitUI_Item, choiceLimitButton, choicedLimitImage, choicedLimitButtonText)
};

/// Chooses who may join. Only the confirm button reports the choice.
class GuildLimitUICtrl : public UIWindow {
 public:
  /// With the chosen rule, on confirm. Showing the dialog drops its handlers, so the opener adds its own after.
  Event<const GuildLimit&> EventChooseGuildLimitClose;

  void OnCreate() override;
  void OnShow(GuildLimit current);

 private:
  void Mark(const GuildLimit& limit);

  Handle<KDScrollView> limitList;
  Handle<Button> confirmButton;
  GuildLimit currentChoiceLimit;
  BINDINGS(GuildLimitUICtrl, limitList, confirmButton)
};

/// An emblem of the emblem chooser, which is marked and cannot be pressed while it is the chosen one.
class ChooseGuildIconUI_Item : public KDScrollViewItem {
 public:
  /// Raised with the cell when it is tapped.
  Event<ChooseGuildIconUI_Item&> Event_IconItemSelected;
  /// The emblem's number, from 1.
  int IconIndex = 0;

  void Show(int icon, bool chosen);

 private:
  void OnAwake() override;

  Handle<Button> selectButton;
  Handle<Image> iconImage;
  Handle<Node> mark;
  BINDINGS(ChooseGuildIconUI_Item, selectButton, iconImage, mark)
};

/// Chooses an emblem, and reports it as it closes.
class ChooseGuildIconUICtrl : public UIWindow {
 public:
  /// With the emblem chosen, as the chooser closes. Showing it drops its handlers.
  Event<int> EventChooseGuildIconClose;

  void OnCreate() override;
  void OnShow(int current);

 private:
  void Mark(int icon);
  void OnCloseButtonClick() override;

  Handle<KDScrollView> iconList;
  int currentChoiceIcon = 0;
  BINDINGS(ChooseGuildIconUICtrl, iconList)
};

/// The two options of the yes-or-no dialog: a button for each, with its label and the background that covers it
/// while the other is chosen.
class GuildCombatJionSelectView : public BindableView {
 public:
  Handle<Label> titleText, attendButtonText, notAttendButtonText;
  Handle<Button> attendButton, notAttendButton, confirmButton;
  Handle<Node> attendSelectBG, noAttendSelectBG;
  BINDINGS(GuildCombatJionSelectView, titleText, attendButton, attendSelectBG, attendButtonText, notAttendButton,
           noAttendSelectBG, notAttendButtonText, confirmButton)
};

/// Chooses between yes and no. Only the confirm button calls back.
class GuildCombatJionSelectUICtrl : public UIWindow {
 public:
  static constexpr Color SelectColor = Color::FromHex(0xFFFFFF), UnSelectColor = Color::FromHex(0x7D5526);

  void OnCreate() override;
  void OnShow(bool current, TextId title, TextId yes, TextId no, std::function<void(bool)> then);

 private:
  void Mark(bool chosen);

  Handle<GuildCombatJionSelectView> view;
  /// The choice shown: the first option stands for true.
  bool attend = true;
  std::function<void(bool)> callback;
  BINDINGS(GuildCombatJionSelectUICtrl, view)
};
