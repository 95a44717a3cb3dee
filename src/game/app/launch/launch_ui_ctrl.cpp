/*
 * Shows one panel of the launch screen at a time and turns its button clicks into static events.
 * The Show methods fill in a panel's texts and pass it to RefreshUI, directly or through PopUp,
 * which adds the appear animation. Clicks mostly go out through Announce, which records analytics
 * first; the sign-in buttons raise their platform instead. The announcement list is read from
 * LaunchMgr at each refresh, and only the selected index is kept here. While the download panel is
 * visible, OnUpdate polls ResUpdateMgr for its progress.
 */
#include "game/app/launch/launch_ui_ctrl.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/text/label.h"
#include "engine/text/text_label_event.h"
#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/launch/announcement_item.h"
#include "game/app/launch/launch_mgr.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "l10n/l10_mgr.h"
#include "platform/device.h"
#include "resources/res_update_mgr.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_slider.h"

/// The widgets that code touches. The layout gives the titles and captions their texts.
class LaunchView : public BindableView {
 public:
  // Lies with the four pop-up panels, but not with the sign-in panel or a running download.
  Handle<Image> mask;
  // Two of these panels have two faces: versionControl shows forceUpdate or nonMandatoryUpdate,
  // and assetUpdate shows auTipUI or auDownloadUI. RefreshUI switches only the outer panels; the
  // Show methods choose the face.
  Handle<Node> versionControl, nonMandatoryUpdate, forceUpdate, emergencyBulletin, assetUpdate, auTipUI, auDownloadUI,
      normalAnnoucement, enterGame;
  Handle<Label> nonMandatoryContent, forceContent, ebContent, auContent, downloadDes, downloadProgress,
      normalAnnouncementContent;
  Handle<Button> updateVersionButton, notUpdateVersionButton, forceUpdateButton, ebConfirmButton, updateAssetButton,
      closeNormalAnnouncementButton, touristButton, announcementButton, facebookButton, googleButton, appleButton;
  Handle<KDSlider> downloadSlider;
  Handle<KDScrollView> scrollView;
  Handle<ScrollRect> contentScroll;
  Handle<TextLabelEvent> normalAnnouncementEvent;

  // Repeats each handle declared above, so a new widget has to be added in both places.
  BINDINGS(LaunchView, mask, versionControl, nonMandatoryUpdate, forceUpdate, emergencyBulletin, assetUpdate, auTipUI,
           auDownloadUI, normalAnnoucement, enterGame, nonMandatoryContent, forceContent, ebContent, auContent,
           downloadDes, downloadProgress, normalAnnouncementContent, updateVersionButton, notUpdateVersionButton,
           forceUpdateButton, ebConfirmButton, updateAssetButton, closeNormalAnnouncementButton, touristButton,
           announcementButton, facebookButton, googleButton, appleButton, downloadSlider, scrollView, contentScroll,
           normalAnnouncementEvent)
};

REGISTER_COMPONENT(LaunchView)
REGISTER_COMPONENT(LaunchUICtrl)

namespace {

constexpr TextId kDownloadSizeText = 200000008;
constexpr TextId kDownloadProgressText = 200000014;
/// As many as the list shows without scrolling.
constexpr int kVisibleAnnouncements = 5;

// Unscoped, so that the values convert to the plain ints that Announce takes.
enum AnalyticsEvent {
  kAcceptUpdate = 2901,
  kDeclineUpdate = 2902,
  kAcceptForcedUpdate = 2903,
  kEmergencyRead = 2904,
  kEmergencyConfirmed = 2905,
  kAcceptDownload = 2907,
  kOpenAnnouncements = 2909,
};

void Announce(const Event<>& event, std::initializer_list<int> analytics = {}) {
  // Recorded before the event, whose listeners may already move the launch on to another step.
  for (const int id : analytics) GameAnalysisMgr::GameAnalysisMethod(id);
  event.Raise();
}

}  // namespace

void LaunchUICtrl::OnCreate() {
  view = GetComponent<LaunchView>();
  // These are the panels that PopUp animates. A further panel has to be added here before it is
  // passed to PopUp; enterGame is missing because it appears without animation.
  for (const auto& panel :
       {view->versionControl, view->emergencyBulletin, view->assetUpdate, view->normalAnnoucement}) {
    TransformExpansion::SetUIAnimation(panel, view->mask);
  }
  WireButtons();
  view->normalAnnouncementEvent->onLinkSelection.Add(
      [](const std::string& link, const std::string&, int) { Device::OpenUrl(link); });
  // The click handler is attached when a cell is made, not when it is filled, so refilling the
  // list does not add handlers. A click refills the whole list, because both the old and the new
  // selection must be redrawn.
  view->scrollView->OnNewCell<AnnouncementItem>([this](AnnouncementItem& cell) {
    cell.Event_OnItemClick.Add(this, [this](int index) {
      selectedIndex_ = index;
      RefreshNormalAnnouncement();
    });
  });
}

void LaunchUICtrl::WireButtons() {
  view->updateVersionButton->onClick.Add(this, &LaunchUICtrl::OnUpdateVersionButtonClick);
  view->notUpdateVersionButton->onClick.Add(this, &LaunchUICtrl::OnNotUpdateVersionButtonClick);
  view->forceUpdateButton->onClick.Add(this, [] { Announce(Event_OnForceUpdateButtonClick, {kAcceptForcedUpdate}); });
  view->ebConfirmButton->onClick.Add(this, &LaunchUICtrl::OnEmergencyBulletinConfirmButtonClick);
  view->updateAssetButton->onClick.Add(this, &LaunchUICtrl::OnUpdateAssetButtonClick);
  view->closeNormalAnnouncementButton->onClick.Add(this, [] { Announce(Event_OnCloseNormalAnnouncementButtonClick); });
  view->announcementButton->onClick.Add(this, &LaunchUICtrl::OnAnnouncementButtonClick);
  view->touristButton->onClick.Add(this, &LaunchUICtrl::OnTutorialButtonClick);
  view->facebookButton->onClick.Add(this, &LaunchUICtrl::OnFacebookButtonClick);
  view->googleButton->onClick.Add(this, &LaunchUICtrl::OnGoogleButtonClick);
  view->appleButton->onClick.Add(this, &LaunchUICtrl::OnAppleButtonClick);
}

// Raises the same event as the forced update's button; only the analytics number tells the two
// apart.
void LaunchUICtrl::OnUpdateVersionButtonClick() { Announce(Event_OnForceUpdateButtonClick, {kAcceptUpdate}); }

void LaunchUICtrl::OnNotUpdateVersionButtonClick() { Announce(Event_OnNotUpdateButtonClick, {kDeclineUpdate}); }

void LaunchUICtrl::OnEmergencyBulletinConfirmButtonClick() {
  Announce(Event_OnConfirmEmergencyAnnouncement, {kEmergencyRead, kEmergencyConfirmed});
}

void LaunchUICtrl::OnUpdateAssetButtonClick() { Announce(Event_OnAssetUpdateButtonClick, {kAcceptDownload}); }

// Opens the panel without raising an event, so the launch sequence does not hear of it. Closing
// the panel does raise one, the same as when the launch itself has shown it.
void LaunchUICtrl::OnAnnouncementButtonClick() {
  GameAnalysisMgr::GameAnalysisMethod(kOpenAnnouncements);
  ShowNormalAnnouncement();
}

// Guests sign in as no platform.
void LaunchUICtrl::OnTutorialButtonClick() { Event_OnLoginButtonClick.Raise(data::PlatformTypeNil); }
void LaunchUICtrl::OnFacebookButtonClick() { Event_OnLoginButtonClick.Raise(data::Facebook); }
void LaunchUICtrl::OnGoogleButtonClick() { Event_OnLoginButtonClick.Raise(data::Google); }
void LaunchUICtrl::OnAppleButtonClick() { Event_OnLoginButtonClick.Raise(data::Apple); }

// Null matches no panel, so it hides all five and the mask too; ShowBackground relies on this.
void LaunchUICtrl::RefreshUI(const Handle<Node>& shownPanel) {
  for (const auto& panel :
       {view->emergencyBulletin, view->versionControl, view->assetUpdate, view->normalAnnoucement, view->enterGame}) {
    panel->SetActive(panel == shownPanel);
  }
  view->mask->SetActive(shownPanel && shownPanel != view->enterGame);
}

void LaunchUICtrl::PopUp(const Handle<Node>& panel) {
  // The panel is made active before its animation is started.
  RefreshUI(panel);
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear);
}

void LaunchUICtrl::ShowBackground() { RefreshUI(nullptr); }

void LaunchUICtrl::ShowUpdatePanel(bool forced) {
  // Both faces are set each time, because an earlier call may have left the other one showing.
  view->forceUpdate->SetActive(forced);
  view->nonMandatoryUpdate->SetActive(!forced);
  PopUp(view->versionControl);
}

void LaunchUICtrl::ShowForceUpdateView(std::string_view content) {
  view->forceContent->SetText(content);
  ShowUpdatePanel(true);
}

void LaunchUICtrl::ShowNonMandatoryUpdate(std::string_view content) {
  view->nonMandatoryContent->SetText(content);
  ShowUpdatePanel(false);
}

void LaunchUICtrl::ShowEmengencyBulletin(std::string_view content) {
  view->ebContent->SetText(content);
  PopUp(view->emergencyBulletin);
}

void LaunchUICtrl::ShowAssetUpdateView(std::int64_t size) {
  view->auTipUI->SetActive(true);
  view->auDownloadUI->SetActive(false);
  view->auContent->SetText(L10Mgr::GetText(kDownloadSizeText, ComUtil::ConvertBytesToKB(size)));
  PopUp(view->assetUpdate);
}

void LaunchUICtrl::ShowAssetDownloadView() {
  view->auTipUI->SetActive(false);
  view->auDownloadUI->SetActive(true);
  // Set without easing, or the bar would be seen running back from where an earlier download had
  // left it.
  view->downloadSlider->SetValueWithOutAnimation(0);
  RefreshUI(view->assetUpdate);
  // Must follow RefreshUI, which has just switched the mask on for this panel.
  view->mask->SetActive(false);
}

void LaunchUICtrl::ShowNormalAnnouncement() {
  PopUp(view->normalAnnoucement);
  RefreshNormalAnnouncement();
}

void LaunchUICtrl::ShowRegisterAccount() {
  RefreshUI(view->enterGame);
  // Without announcements the button would open an empty panel.
  view->announcementButton->SetActive(LaunchMgr::AnnouncementData().list_size() > 0);
  view->touristButton->SetActive(true);
  // Google is the platform that a game can be bound to here, so it leads back to a bound game after a logout.
  view->googleButton->SetActive(true);
  for (const auto& button : {view->facebookButton, view->appleButton}) button->SetActive(false);
}

void LaunchUICtrl::RefreshNormalAnnouncement() {
  const auto& list = LaunchMgr::AnnouncementData().list();
  // A newer list can be shorter than the one the index was chosen from: index 4 in a list of 3
  // falls back to 0. An empty list also gives 0, which is why the content below tests for empty
  // before it reads an entry.
  if (selectedIndex_ >= list.size()) selectedIndex_ = 0;
  view->scrollView->Fill<AnnouncementItem>(std::vector(list.begin(), list.end()),
                                           [this](AnnouncementItem& cell, const data::AnnouncementItem& entry) {
                                             cell.Refresh(selectedIndex_, entry.title());
                                           });
  // With 5 entries the list stays fixed; from 6 on it can be scrolled.
  view->scrollView->ScrollArea()->SetEnabled(list.size() > kVisibleAnnouncements);
  view->normalAnnouncementContent->SetText(list.empty() ? "" : list[selectedIndex_].content());
  // Set at each refresh, so that a newly selected text does not open at the place where the last
  // one was scrolled to.
  view->contentScroll->SetVerticalNormalizedPosition(1);
}

void LaunchUICtrl::OnUpdate() {
  // Asks for the whole hierarchy, because auDownloadUI keeps its own active flag when RefreshUI
  // hides the panel around it.
  if (view->auDownloadUI->ActiveInHierarchy()) RefreshDownload();
  QVAntiAddictionMgr::Update();
}

void LaunchUICtrl::RefreshDownload() {
  KDSlider& bar = *view->downloadSlider;
  // The bar is given a new target only when the progress has changed, so that its easing is not
  // started afresh on each update.
  if (const float progress = ResUpdateMgr::CurrentProgress(); progress != bar.Value()) bar.SetValue(progress);

  // The texts follow the eased bar, so that all three agree.
  const float shown = bar.CurrentValue();
  const std::int64_t total = ResUpdateMgr::TotalSize();
  // With the bar at 0.25 and a total of 8,000,000 bytes this gives 2,000,000. A total of 0 gives
  // 0, so nothing needs to be known about the size yet.
  const auto done = static_cast<std::int64_t>(shown * static_cast<float>(total));
  view->downloadProgress->SetText(
      L10Mgr::GetText(kDownloadProgressText, ComUtil::ConvertBytesToKB(done), ComUtil::ConvertBytesToKB(total)));
  view->downloadDes->SetText(Format("{0}%)", static_cast<int>(shown * 100)));
}
