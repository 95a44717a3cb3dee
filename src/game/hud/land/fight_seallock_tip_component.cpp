/*
 * Keeps the tips over sealed areas of the defence map in step with the player's level and with
 * formation editing. `Show` binds a pooled tip to its area, `RefreshUI` redraws it on each map
 * load or level change, and `Unlock` gives the tip back before it asks the map to open the area.
 * `alreadyShownList` follows the tips, gaining an id in `Show` and losing it on recycling.
 */
#include "game/hud/land/fight_seallock_tip_component.h"

#include "game/account/player_model.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/edit_formation_model.h"
#include "game/effects/unlock_terrain_arrow.h"
#include "game/hud/hud_util.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(FightSeallockTipComponent)

namespace {

constexpr TextId kNeedsLevelText{201000052};

ViewPool<FightSeallockTipComponent> PoolMgr_FightSeallockTipComponent{
    "FightSeallockTipComponent", [] { return MapMgr::fightDefMapLoad->poolTransParent; }};

}  // namespace

void FightSeallockTipComponent::Show(Ref<const DefensiveUnlockTableData> area, Vec3 position) {
  alreadyShownList.push_back(area->id);
  const Loan<FightSeallockTipComponent> tip = PoolMgr_FightSeallockTipComponent.Get();
  tip->area_ = std::move(area);
  tip->PlaceAt(position);
  tip->RefreshUI();
}

std::vector<Loan<FightSeallockTipComponent>> FightSeallockTipComponent::Live() {
  return PoolMgr_FightSeallockTipComponent.Live();
}

void FightSeallockTipComponent::RecycleOneSeallockTipComponent(Loan<FightSeallockTipComponent> tip) {
  if (!tip) return;
  // Emptying `area_` makes `RefreshUI` return early for a pooled tip, which stays subscribed to
  // the events. A tip passed in must still have its area, as the id is read from it.
  std::erase(alreadyShownList, std::exchange(tip->area_, nullptr)->id);
  PoolMgr_FightSeallockTipComponent.RecycleOne(tip);
}

void FightSeallockTipComponent::ClearAllSeallockTipComponent() {
  for (const Loan<FightSeallockTipComponent>& tip : Live()) RecycleOneSeallockTipComponent(tip);
  alreadyShownList.clear();
}

Handle<Node> FightSeallockTipComponent::Display() const {
  const Handle<DefensiveSceneUICtrl> hud = DefensiveSceneUICtrl::Instance();
  return hud ? Handle<Node>(hud->GetNode()) : nullptr;
}

void FightSeallockTipComponent::OnAwake() {
  SealTip::OnAwake();
  unLockStateButton->onClick.Add(this, &FightSeallockTipComponent::Unlock);
  MapMgr::OnMapLoadFinish.Add(this, &FightSeallockTipComponent::RefreshUI);
  PlayerModel::GameData().Event_OnLevelChanged.Add(this, &FightSeallockTipComponent::RefreshUI);
}

void FightSeallockTipComponent::RefreshUI() {
  if (!area_) return;
  const int level = Hud::PlayerLevel();
  SetCanUnLock(level >= area_->gamerLevel);
  SetActive(!EditFormationModel::StartOperation());
  // Old arrows go first, so repeated refreshes don't pile them up. `SetActive` has to come before
  // this, because the next line reads `ActiveSelf`: a tip hidden for editing gets no arrow.
  PoolMgr_UnLockTerrainArrow.RecycleAll();
  if (ActiveSelf() && CanUnLock()) PoolMgr_UnLockTerrainArrow.GetUnLockTerrainArrow(GetNode().Position());

  // At level 9 with 12 needed the text reads "9 / 12" and the tip is locked; at level 12 it opens.
  expProgressRender->SetFillAmount(Hud::Share(level, area_->gamerLevel));
  expProgressText->SetText(Format("{0} / {1}", level, area_->gamerLevel));
  TextExpansion::SetText(expTipText, kNeedsLevelText, area_->gamerLevel);
}

void FightSeallockTipComponent::Unlock() {
  if (EditFormationModel::StartOperation() || !IsFingerFree()) return;
  // The id is copied because recycling empties `area_`.
  const int id = area_->id;
  PoolMgr_UnLockTerrainArrow.RecycleAll();
  RecycleOneSeallockTipComponent(this);
  MapMgr::UnLockFightSealLock(id);
}
