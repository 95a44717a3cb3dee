/*
 * Drives the dialogs for full and for missing action points. Both write their texts when shown and
 * again on each change the model announces, so an open dialog follows points that arrive
 * meanwhile. Actions check for full points at the moment of the click.
 */
#include "game/account/action_points/action_point_screens.h"

#include "engine/canvas/button.h"
#include "engine/text/label.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/ads/adversting_model.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(ActionPointView)
REGISTER_COMPONENT(ActionPointFullUICtrl)
REGISTER_COMPONENT(ActionPointNotFullUICtrl)
REGISTER_COMPONENT(ActionPointMakeUpUICtrl)

namespace {

constexpr TextId kAlreadyFullText = 291600003;
constexpr TextId kFullTipText = 207000203;
constexpr TextId kWatchVideoText = 207000205;

std::string CountText() { return Format("x{0}", ActionPointModel::ActionPoint()); }

/// True when it has told the player so.
bool TellIfFull() {
  if (ActionPointModel::IsFull()) AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kAlreadyFullText));
  return ActionPointModel::IsFull();
}

}  // namespace

void ActionPointFullUICtrl::OnCreate() {
  TextExpansion::SetText(view->fullTipText, kFullTipText);
  // `OnShow` can serve as the handler because it does nothing but rewrite the count.
  ActionPointModel::Event_ActionPointChanged.Add(this, &ActionPointFullUICtrl::OnShow);
}
void ActionPointFullUICtrl::OnShow() { view->apCountText->SetText(CountText()); }

void ActionPointNotFullUICtrl::OnCreate() {
  TextExpansion::SetText(view->watchADVideoButtonText, kWatchVideoText);
  ActionPointModel::Event_ActionPointChanged.Add(this, &ActionPointNotFullUICtrl::Refresh);
  view->watchADVideoButton->onClick.Add(this, &ActionPointNotFullUICtrl::WatchVideo);
  view->diamondBuyButton->onClick.Add([] { TellIfFull(); });
}

void ActionPointNotFullUICtrl::OnShow() {
  // Read on each showing but not in `Refresh`, so a changed switch takes effect the next time the
  // dialog is shown.
  view->watchADVideoButton->SetActive(AdverstingModel::AdverstingSwitch());
  Refresh();
}

void ActionPointNotFullUICtrl::Refresh() {
  view->apCountText->SetText(CountText());
  // At the ceiling there is no next point to count down to, so the old text must go.
  if (ActionPointModel::IsFull()) view->countDownText->SetText("");
}

void ActionPointNotFullUICtrl::WatchVideo() {
  // The points may have filled up while the dialog was open, and then no ad is played.
  if (TellIfFull()) return;
  // The result comes only after the ad, when this dialog may be gone, hence the guard around
  // `this`. An ad that was not completed leaves the dialog open for another try.
  AdverstingModel::PlayAds(data::VideoAdTypeAp, Guarded(this, [this](bool completed) {
                             if (completed) Hide();
                           }));
}
