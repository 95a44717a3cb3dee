/*
 * Shows the companion's figure, name and satiety, and lets the player rename it or switch its name
 * on and off. Show takes the eating record from the map object, and model events then redraw the
 * name or the progress from that record. The button and the toggle lead to requests to VuziModel
 * and don't touch the labels themselves.
 */
#include "game/companion/house_info_tab.h"

#include "engine/skeleton/skeleton_animation.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/companion/vuzi_model.h"
#include "game/companion/vuzi_state.h"
#include "game/hud/editor_string_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(VuziHouseUI_VuziInfoInterface)

namespace {

constexpr int kHungryText = 206000006, kFullText = 206000007;
constexpr int kRenameTitleText = 206000026, kRenameHintText = 206000027, kRenameRuleText = 206000028;
constexpr int kRenameButtonText = 206000029, kRenamedText = 206000030;
constexpr int kEditNameEvent = 1201;
constexpr float kFillSeconds = 0.333f;

// Needs nothing from the tab, so the dialog can call it even after the tab has gone.
void Rename(bool accepted, const std::string& name) {
  if (!accepted) return;
  VuziModel::RequestUpdateVuziName(name);
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kRenamedText));
}

}  // namespace

void VuziHouseUI_VuziInfoInterface::OnAwake() {
  VuziModel::Event_VuziEatingProgressRefresh.Add(this, &VuziHouseUI_VuziInfoInterface::ShowProgress);
  VuziModel::Event_VuziNameChanged.Add(this, &VuziHouseUI_VuziInfoInterface::ShowName);
  VuziModel::Event_VuziNameShowChanged.Add(this, &VuziHouseUI_VuziInfoInterface::ShowName);
  nameEditButton->onClick.Add(this, &VuziHouseUI_VuziInfoInterface::AskForName);
  nameShowToggle->onValueChanged.Add(&VuziModel::RequestVuziNameShowStateChanged);
}

void VuziHouseUI_VuziInfoInterface::Show(const MapObject& vuzi) {
  record_ = vuzi.vuziEatData;
  vuziFigure->SetData(vuzi.skeletonAnimation->Data());
  vuziFigure->Play(VuziAnimations::Vuzi_Animation_BlindBox_1);
  vuziFigure->Queue(VuziAnimations::Vuzi_Animation_Idle_1, true);
  // With a notification, merely opening the tab would send a request to change the setting.
  nameShowToggle->SetIsOnWithoutNotify(VuziModel::IsShowVuziName());
  // The bar fills from empty whenever the tab is shown, while a later refresh moves it on from
  // where it stands.
  progressSliderValue->SetFillAmount(0);
  ShowName();
  ShowProgress();
}

void VuziHouseUI_VuziInfoInterface::ShowName() {
  // The events are bound on waking, so one can arrive before the first Show has set a record.
  if (!record_) return;
  nameText->SetText(record_->Name);
  useNameText->SetText(record_->Name);
  useNameText->SetActive(VuziModel::IsShowVuziName());
}

void VuziHouseUI_VuziInfoInterface::ShowProgress() {
  if (!record_) return;
  Tweens::Kill(progressSliderValue);
  // A record above its goal still gives a full bar: 1.25 is cut to 1.
  Tweens::Property(progressSliderValue, &Image::FillAmount, &Image::SetFillAmount,
                   std::min(record_->ProgressSliderValue(), 1.f), kFillSeconds);
  actionPointCountText->SetText(record_->ProgressText());
  actionPointDesText->SetText(record_->CanFeed() ? L10Mgr::GetText(kHungryText, VuziEatData::kPointsPerMeal)
                                                 : L10Mgr::GetText(kFullText));
}

void VuziHouseUI_VuziInfoInterface::AskForName() {
  GameAnalysisMgr::GameAnalysisMethod(kEditNameEvent);
  UIMgr::ShowUI<EditorStringUICtrl>()
      ->SetTitle(L10Mgr::GetText(kRenameTitleText))
      .SetDes(L10Mgr::GetText(kRenameRuleText))
      .SetMaxLinit(ConstValue(GameConst::kVuziNameLength))
      .SetButtonNoCost(L10Mgr::GetText(kRenameButtonText))
      .SeInputFieldDefaultText(L10Mgr::GetText(kRenameHintText))
      .SeCallBack(Rename);
}
