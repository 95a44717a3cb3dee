// The player's card, the switches, the language and the account's actions.
#pragma once

#include "data.pb.h"
#include "game/account/settings/setting_component_item.h"
#include "game/account/settings/setting_sub_panels.h"
#include "ui/ui_base.h"

/// The widgets of the settings screen.
class SettingUIView : public BindableView {
 public:
  Handle<Image> headIconImage;
  /// The fill of the experience bar.
  Handle<Image> foreground;
  Handle<Label> levelText, expPrograssText, playerNameText, codeIdText;
  Handle<Button> changePlayerNameButton, exchangeCodeButton, languageSettingButton, notificationButton, contactUsButton,
      commentButton, repairButton, logOutButton, debugUIButton;
  Handle<Button> facebookButton, gamecenterButton, googleButton, appleButton;
  Handle<Node> facebookBound, gamecenterBound, googleBound, appleBound;
  /// The switch rows.
  std::vector<Handle<SettingComponentItem>> setComponentItemList;
  BINDINGS(SettingUIView, headIconImage, foreground, levelText, expPrograssText, playerNameText, codeIdText,
           changePlayerNameButton, exchangeCodeButton, languageSettingButton, notificationButton, contactUsButton,
           commentButton, repairButton, logOutButton, debugUIButton, facebookButton, gamecenterButton, googleButton,
           appleButton, facebookBound, gamecenterBound, googleBound, appleBound, setComponentItemList)
};

class SettingUICtrl : public UIWindow {
 public:
  static inline Event<bool> OpenOrCloseDebugUI;

  void OnCreate() override;
  void OnShow() override;

  /// Signs in to the platform, and binds the account to it.
  void Bind(data::PlatformType platform);

 private:
  void ShowPlayer();
  void ShowAccount();

  Handle<SettingUIView> view;
  Handle<NoticeSettingSubUI> noticeSettingSubUI;
  bool binding_ = false;
  bool debugState_ = true;
  BINDINGS(SettingUICtrl, view, noticeSettingSubUI)
};
