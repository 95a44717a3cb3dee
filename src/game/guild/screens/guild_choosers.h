// The dialogs in which a guild's settings are chosen.
#pragma once

#include "game/guild/guild_rules.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// One option of a chooser: a text or a picture, which is marked and cannot be pressed while it is the chosen one.
class GuildOption : public KDScrollViewItem {
 public:
  void Show(bool chosen, Action choose);

  Handle<Label> optionText;
  Handle<Image> optionIcon;

 private:
  void OnAwake() override;

  Handle<Node> mark;
  Action choose_;
  BINDINGS(GuildOption, optionText, optionIcon, mark)
};

/// Chooses who may join. Only the confirm button calls back.
class GuildLimitUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(GuildLimit current, std::function<void(const GuildLimit&)> callback);

 private:
  void Mark(const GuildLimit& limit);

  Handle<KDScrollView> limitList;
  Handle<Button> confirmButton;
  GuildLimit currentChoiceLimit_;
  std::function<void(const GuildLimit&)> callback_;
  BINDINGS(GuildLimitUICtrl, limitList, confirmButton)
};

/// Chooses an emblem, and calls back as it closes.
class ChooseGuildIconUICtrl : public UIWindow {
 public:
  void OnShow(int current, std::function<void(int icon)> callback);

 private:
  void Mark(int icon);
  void OnCloseButtonClick() override;

  Handle<KDScrollView> iconList;
  int currentChoiceIcon_ = 0;
  std::function<void(int)> callback_;
  BINDINGS(ChooseGuildIconUICtrl, iconList)
};

/// Chooses between yes and no. Only the confirm button calls back.
class GuildCombatJionSelectUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(bool current, TextId title, TextId yes, TextId no, std::function<void(bool)> callback);

 private:
  void Mark(bool attend);

  Handle<Label> titleText;
  Handle<GuildOption> attendButton, notAttendButton;
  Handle<Button> confirmButton;
  bool attend_ = true;
  std::function<void(bool)> callback_;
  BINDINGS(GuildCombatJionSelectUICtrl, titleText, attendButton, notAttendButton, confirmButton)
};
