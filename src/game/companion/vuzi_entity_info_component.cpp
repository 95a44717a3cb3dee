/*
 * Shows the panel over one companion, drawn from the record that SetData hands in. The model's
 * events carry no data, so a handler reads the record again and does nothing while there is none.
 * A tap on the claim button goes to the model, which changes the record and raises the event that
 * redraws the panel.
 */
#include "game/companion/vuzi_entity_info_component.h"

#include "framework/timer_mgr.h"
#include "game/account/action_points/action_point_model.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_model.h"
#include "game/hud/tips.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"

REGISTER_COMPONENT(VuziEntityInfoComponent)

namespace {

constexpr float kSatietySeconds = 2;

}  // namespace

void VuziEntityInfoComponent::OnAwake() {
  apButton->onClick.Add(this, &VuziEntityInfoComponent::OnAPButtonClick);
  VuziModel::Event_VuziEatingProgressRefresh.Add(this, &VuziEntityInfoComponent::EventVuziEatingProgressRefreshHandler);
  VuziModel::Event_ActionPointRecieve.Add(this, &VuziEntityInfoComponent::Refresh);
  VuziModel::Event_VuziNameChanged.Add(this, &VuziEntityInfoComponent::EventNameChangedHandler);
  VuziModel::Event_VuziNameShowChanged.Add(this, &VuziEntityInfoComponent::EventNameShowChangedHandler);
  // The bar stays hidden until a meal is booked, and then shows for kSatietySeconds.
  satietyBar->SetActive(false);
}

void VuziEntityInfoComponent::SetData(Ref<VuziEatData> data) {
  data_ = std::move(data);
  Refresh();
}

void VuziEntityInfoComponent::Refresh() {
  if (!data_) return;
  APButtonState();
  EventNameChangedHandler();
  EventNameShowChangedHandler();
}

void VuziEntityInfoComponent::EventNameChangedHandler() {
  if (data_) nameText->SetText(data_->Name);
}

/// Another player's companion always shows its name.
void VuziEntityInfoComponent::EventNameShowChangedHandler() {
  if (data_) nameText->SetActive(!data_->IsSelf() || VuziModel::IsShowVuziName());
}

void VuziEntityInfoComponent::APButtonState() {
  if (!data_) return;
  const Loan<MapObject> own = MapMgr::GetSelfVuzi();
  // The test of own has to stand before its state machine is read, since the map may hold no own
  // companion. One that rests in its house gets no bubble either.
  const bool inReach = data_->IsSelf() && GameMgr::GetGameState() == GameState::MainScene && own &&
                       !own->stateMachine->InState(VuziBehavior::HouseRest);
  apRecieveTip->SetActive(inReach && data_->StoredActionPoint > 0);
  apCountText->SetText(std::to_string(data_->StoredActionPoint));
}

void VuziEntityInfoComponent::HideName() { nameText->SetActive(false); }

void VuziEntityInfoComponent::EventVuziEatingProgressRefreshHandler() {
  if (!data_) return;
  satietyBar->SetActive(true);
  // Capped at a full bar: a ratio of 1.2 still fills it to 1.
  satietyFill->SetFillAmount(std::min(data_->ProgressSliderValue(), 1.f));
  satietyText->SetText(data_->ProgressText());
  TimerMgr::StartOneTimerWithSecond(kSatietySeconds, Guarded(this, [this] { satietyBar->SetActive(false); }), true);
  Refresh();
}

void VuziEntityInfoComponent::OnAPButtonClick() {
  if (!data_ || !data_->IsSelf()) return;
  // An empty store has to be stopped here, as RequestReceiveVuziOutput itself tests only whether
  // the player's points are full.
  if (ActionPointModel::IsFull() || data_->StoredActionPoint <= 0) {
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(VuziModel::kActionPointsFullText));
  }
  VuziModel::RequestReceiveVuziOutput(*data_, apRecieveTip->Position());
}
