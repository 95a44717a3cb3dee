/*
 * Holds three widgets that work independently of each other. The maintenance alarm polls a timer
 * each frame, and the launch mask follows events of the launch, the screens and the map. The month
 * card window plays its entrance and then closes itself by a timer.
 */
#include "game/hud/service_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/scene.h"

#include "framework/game_config.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/repair_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/map/manager/map_mgr.h"

REGISTER_COMPONENT(SystemMaintenanceComponent)
REGISTER_COMPONENT(ScreenMask)
REGISTER_COMPONENT(MonthCardGetUICtrl)

void SystemMaintenanceComponent::OnAwake() { alarmClock->onClick.Add(this, &SystemMaintenanceComponent::Explain); }

void SystemMaintenanceComponent::Initialize() {
  alarmContent->SetActive(false);
  // Updating at once gives the clock its right state now instead of leaving the last showing's
  // state until the next frame.
  OnUpdate();
}

void SystemMaintenanceComponent::OnUpdate() {
  constexpr float kNoticeSeconds = 900;
  // The timer is looked up again each frame, so an announcement that is made, changed or withdrawn
  // while the HUD is open takes effect without an event.
  const Loan<TimerData> timer = TimerMgr::GetTimerData(LaunchMgr::EmergencyAnnouncementTimer());
  // At 901 seconds left the clock is still hidden; at 900 it appears. A missing or stopped timer
  // hides it as well.
  const bool near = timer && timer->Status() == TimerStatus::Running && timer->RemainTimeToSecond() <= kNoticeSeconds;
  alarmClock->SetActive(near);
  if (near) maintainCountdown->SetText(TimeUtil::ConvertSecondsToDateTime_Colon(timer->RemainTimeToSecond(), true));
}

void SystemMaintenanceComponent::Explain() {
  constexpr TextId kMaintenanceIn = 217000012;
  // The sentence takes the countdown as it reads at the tap and doesn't run on while it is open.
  TextExpansion::SetText(alarmDescribe, kMaintenanceIn, maintainCountdown->Text());
  AnimMgr::PlayDialogAnimation_All(alarmContent);
}

void ScreenMask::OnAwake() {
  constexpr int kRepairTapped = 2908;
  repairButton->onClick.Add([] {
    GameAnalysisMgr::GameAnalysisMethod(kRepairTapped);
    UIMgr::ShowUI<RepairUICtrl>();
  });
  LaunchMgr::Event_OnLaunchProgressChanged.Add(this, &ScreenMask::OnLaunchStep);
  // The mask lies just over the screen behind which the game loads, so that the dialogs that open over that screen
  // darken its repair button with the rest.
  UIMgr::Event_UIShow.Add(this, [this](UIBase& screen) {
    constexpr std::array<std::string_view, 2> kCovers{"LaunchUI", "MapLoadingUI"};
    if (std::ranges::find(kCovers, screen.Name()) == kCovers.end()) return;
    const Handle<Canvas> cover = screen.UICanvas();
    const Handle<Canvas> canvas = GetNode().GetComponent<Canvas>();
    if (!canvas) return;
    // Sorting orders compare only within one layer, so the layer is copied along with the order.
    canvas->SetSortingLayer(cover->SortingLayer());
    canvas->SetSortingOrder(cover->SortingOrder() + 1);
  });
  MapMgr::OnMapLoadFinish.Add(this, [this] {
    // The flag must fall together with the button, or OnUpdate would switch the button on again in
    // the next frame.
    offerRepair_ = false;
    repairButton->SetActive(false);
  });
}

void ScreenMask::OnUpdate() {
  if (!offerRepair_) return;
  // The launch screen darkens itself behind its own notices, and the button must not stand out bright above them.
  const Handle<Node> launch = Scene::Find("LaunchUI");
  const Handle<Node> dim = launch ? launch->Find("mask") : nullptr;
  // Without a launch screen, or without a node called "mask" in it, nothing can darken the button
  // and it shows.
  repairButton->SetActive(!dim || !dim->ActiveInHierarchy());
}

void ScreenMask::OnLaunchStep() {
  gameInfo->SetText(Format("{0}_{1}_{2}_{3}", PlayerModel::AccountData().userId, QVNativeBridge::GetAppVersion(),
                           GameConfig::BuildTimestamp(), static_cast<int>(LaunchMgr::CurrentProgress())));
  // An automatic reconnection still refreshes the line of text, but doesn't bring back a button
  // that a loaded map has taken away.
  if (GameMgr::LaunchType() == LaunchTypeEnum::AutoReconnection) return;
  offerRepair_ = true;
  repairButton->SetActive(true);
}

void MonthCardGetUICtrl::OnShow() {
  constexpr float kStaySeconds = 3.4f;
  figure->Reset();
  // The figure stays hidden until the window's own animation has ended, and only then appears and
  // idles.
  figure->SetActive(false);
  Animation().OnUIComplete([this] {
    figure->SetActive(true);
    figure->Play("idle");
  });
  // If the window is shown again within 3.4 seconds, the earlier timer would close it too soon, so
  // that one is ended first.
  TimerMgr::CloseIfOpen(timer_);
  timer_ = TimerMgr::StartOneTimerWithSecond(kStaySeconds, Guarded(this, [this] { Hide(); }), true);
}
