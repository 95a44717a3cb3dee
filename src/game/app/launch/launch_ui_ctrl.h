// The screen that covers the game during a launch. It has no flow of its own: the launch sequence chooses its panel,
// and listens to its buttons.
#pragma once

#include "data.pb.h"
#include "ui/ui_base.h"

class LaunchView;

class LaunchUICtrl : public UIBase {
 public:
  static inline Event<> Event_OnNotUpdateButtonClick;
  /// From the button of either update panel.
  static inline Event<> Event_OnForceUpdateButtonClick;
  static inline Event<> Event_OnConfirmEmergencyAnnouncement;
  static inline Event<> Event_OnAssetUpdateButtonClick;
  static inline Event<> Event_OnCloseNormalAnnouncementButtonClick;
  static inline Event<data::PlatformType> Event_OnLoginButtonClick;

  void OnCreate() override;

  // Each hides the other panels.

  void ShowBackground();
  void ShowForceUpdateView(std::string_view content);
  void ShowNonMandatoryUpdate(std::string_view content);
  void ShowEmengencyBulletin(std::string_view content);
  /// Asks whether to download that many bytes.
  void ShowAssetUpdateView(std::int64_t size);
  void ShowAssetDownloadView();
  void ShowNormalAnnouncement();
  void ShowRegisterAccount();

 private:
  void OnUpdate() override;
  void WireButtons();
  void OnUpdateVersionButtonClick();
  void OnNotUpdateVersionButtonClick();
  void OnEmergencyBulletinConfirmButtonClick();
  void OnUpdateAssetButtonClick();
  void OnAnnouncementButtonClick();
  void OnTutorialButtonClick();
  void OnFacebookButtonClick();
  void OnGoogleButtonClick();
  void OnAppleButtonClick();
  void RefreshUI(const Handle<Node>& shownPanel);
  void PopUp(const Handle<Node>& panel);
  void ShowUpdatePanel(bool forced);
  void RefreshDownload();
  void RefreshNormalAnnouncement();

  Handle<LaunchView> view;
  int selectedIndex_ = 0;
};
