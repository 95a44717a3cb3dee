// The small dialogs that tell of a change of membership, or ask before one. Their layouts hold their fixed texts.
#pragma once

#include "ui/ui_base.h"

/// Every button of it closes it.
class GuildNotice : public UIWindow {
 public:
  void OnCreate() override;

 protected:
  virtual void Confirm() { OnCloseButtonClick(); }

  Handle<Label> contentText;
  Handle<Button> confirmButton, cancelButton;
  BINDINGS(GuildNotice, contentText, confirmButton, cancelButton)
};

class CreateGuildSuccessUICtrl : public GuildNotice {
 public:
  void OnShow(const std::string& guildName);
  void OnHide() override;
};

class JoinGuildSuccessUICtrl : public GuildNotice {
 public:
  void OnShow(const std::string& guildName);
};

class BeKickOutGuildUICtrl : public GuildNotice {
 public:
  void OnShow(const std::string& guildName);
  void OnHide() override;
};

/// Stays open until the server has answered.
class ExitGuildUICtrl : public GuildNotice {
 public:
  void OnShow() override { confirmButton->SetInteractable(true); }

 private:
  void Confirm() override;
};

/// Asks before any change of a member's office.
class GuildAppointLeaderUICtrl : public GuildNotice {
 public:
  void OnShow(const std::string& memberName, TextId question, Action callback);

 protected:
  void Confirm() override;

 private:
  Action callback_;
};

class GuildRemoveMemberUICtrl : public GuildAppointLeaderUICtrl {
 public:
  void OnShow(const std::string& memberName, Action callback);

 private:
  void Confirm() override;
};
