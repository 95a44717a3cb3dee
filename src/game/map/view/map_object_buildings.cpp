// What a building of the defence map shows besides its body: its output, covering shows, its ground and its escorts.
#include "framework/com_util/layers.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/defence/edit_formation_model.h"
#include "game/effects/be_attacked_fire.h"
#include "game/effects/be_level_up.h"
#include "game/effects/miracle_level_up.h"
#include "game/effects/sentry_tower_mount_object.h"
#include "game/effects/tower_out_line.h"
#include "game/hud/bars/output_receive_item.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/map_object_widgets.h"
#include "game/tutorial/novice_guide_system.h"

using namespace MapObjectWidgets;

namespace {

// Lends a building its pooled widgets on demand and takes them back: the output item, the fire and
// level-up shows, the ground outline and the mounted escort. The getters attach a widget only
// while its handle is empty. The two shows share one path: CoverBody hides the body and its
// output, the show plays, and its callback runs UncoverBody. Everything borrowed here goes back
// through ReturnBuildingWidgets.
constexpr Vec3 kReceiveItemPosition{0, 0, -6};
constexpr int kOrderPerCell = 10;

bool OnDefenceMap() { return GameMgr::GetGameState() == GameState::FightDefMap; }

bool IntroIsOver() { return NoviceGuideSystem::IsCompleted(NoviceGuideSection::Defensive); }

}  // namespace

// Fixed output

Handle<OutputReceiveItem> MapObject::GetOutputReceiveItem() {
  if (!outputReceiveItem) {
    outputReceiveItem = Attach(PoolMgr_OutputReceiveItem.Get(), topTransform, 1, kReceiveItemPosition);
    // Clicks on the item are passed on with this object as the argument, so listeners subscribe to
    // the map object and not to a widget that comes and goes.
    outputReceiveItem->Event_OnReceiveButtonClick.Add(this, [this] { Event_OnReceiveButtonClick.Raise(this); });
  }
  return outputReceiveItem;
}

void MapObject::ReturnOutputReceiveItem() {
  if (!outputReceiveItem) return;
  // Must come before recycling: the callback captures this object, and a later borrower's clicks
  // would otherwise be raised in its name.
  outputReceiveItem->Event_OnReceiveButtonClick.Clear();
  PoolMgr_OutputReceiveItem.RecycleOne(outputReceiveItem);
}

void MapObject::InitFixedOutPut() {
  // Before the intro is completed, on another map or while a formation is edited, no output may
  // show, so an item already attached is taken away too.
  if (!IntroIsOver() || !OnDefenceMap() || EditFormationModel::StartOperation()) return ReturnOutputReceiveItem();
  if (!data_ || !data_->CanFixOut()) return;
  // Output that can be gained shows its resources; until then the same item shows the slider.
  if (data_->CanGainFixedOutPut()) {
    GetOutputReceiveItem()->Init(data_->fixedOutPutData->resourcesOutput);
  } else {
    GetOutputReceiveItem()->InitSpriteSlider(this);
  }
}

void MapObject::RefreshFixedOutPut() {
  // A covered body gets no output item. Before the intro is over the call goes through regardless,
  // since it can then only remove the item.
  if (entityTransform_->ActiveSelf() || !IntroIsOver()) InitFixedOutPut();
}

void MapObject::CloseFixedOutPut() {
  if (OnDefenceMap()) ReturnOutputReceiveItem();
}

void MapObject::FixOutPutPlayIdleAnimation() { PlayIdleAnimation(); }

// Shows that stand in for the body

void MapObject::CoverBody() {
  // An inactive body also makes RefreshFixedOutPut hold back once the intro is over, so the output
  // stays away until UncoverBody.
  entityTransform_->SetActive(false);
  CloseFixedOutPut();
}

void MapObject::UncoverBody() {
  // Has to come first, because RefreshFixedOutPut checks whether the body is active.
  entityTransform_->SetActive(true);
  RefreshFixedOutPut();
  AnimMgr::PlayNewbornAnimation(this, 0);
}

void MapObject::ShowBeAttackedFire() {
  extinguishing = true;
  CoverBody();
  if (!beAttackedFire) beAttackedFire = Attach(PoolMgr_BeAttackedFire.Get(), GetNode());
  beAttackedFire->Show(this, Guarded(beAttackedFire, [this] { BeAttackedCallBackHandler(); }));
}

void MapObject::BeAttackedCallBackHandler() {
  extinguishing = false;
  // The fire is only switched off and stays attached for the next attack; ReturnBuildingWidgets
  // recycles it.
  beAttackedFire->SetActive(false);
  UncoverBody();
}

void MapObject::HideBeAttackedFire() {
  if (beAttackedFire) beAttackedFire->Hide();
}

void MapObject::ShowBeLevelUp(int level) {
  upgrading = true;
  CoverBody();
  if (!beLevelUp) beLevelUp = Attach(PoolMgr_BeLevelUp.Get(), GetNode());
  beLevelUp->Show(this, level, Guarded(beLevelUp, [this] { BeLevelUpCallBackHandler(); }));
}

void MapObject::BeLevelUpCallBackHandler() {
  upgrading = false;
  PoolMgr_BeLevelUp.RecycleOne(beLevelUp);
  UncoverBody();
}

void MapObject::HideBeLevelUp() {
  // Shows the body even when no level-up is playing, which RefreshGrassLandOutLine relies on.
  // Unlike UncoverBody, it neither refreshes the output nor plays the newborn animation.
  entityTransform_->SetActive(true);
  if (!beLevelUp) return;
  upgrading = false;
  beLevelUp->Hide();
  PoolMgr_BeLevelUp.RecycleOne(beLevelUp);
}

Handle<MiracleLevelUp> MapObject::GetMiracleLevelUp() {
  if (!miracleLevelUp) miracleLevelUp = Attach(PoolMgr_MiracleLevelUp.Get(), GetNode(), kPixelScale);
  return miracleLevelUp;
}

// The ground under it

void MapObject::AddGrassLandOutLine() {
  if (!outline) {
    outline = Attach(PoolMgr_TowerOutLine.Get(), topTransform);
    outline->Init(data_->Area().x);
    outline->GetNode().SetPosition(GetNode().Position());
  }
  // Recomputed on each call. A step in y weighs twice a step in x: cell (3, 1) gets 10 * (1 - 3 -
  // 2) = -40 and cell (3, 2) gets -60, so it is drawn further back.
  SortAll(*outline, ComUtil::SL_GRASS, kOrderPerCell * (1 - staticPos_.x - 2 * staticPos_.y));
}

void MapObject::RefreshGrassLandOutLine() {
  AddGrassLandOutLine();
  HideBeLevelUp();
}

void MapObject::RemoveGrassLandOutLine() { PoolMgr_TowerOutLine.RecycleOne(outline); }

// A sentry tower's escorts

void MapObject::RefreshSentryTowerSkeleton(int monsterId) {
  if (!OnDefenceMap() || monsterId == 0) return RemoveSentryTowerSkeleton();
  // A mount already present is left as it is; the overload without an argument changes its
  // skeleton from the data.
  if (!sentryTowerMountObject) ReplaceSentryTowerSkeleton(monsterId);
}

void MapObject::RefreshSentryTowerSkeleton() {
  if (sentryTowerMountObject && data_->sentryTowerMountMonsterId > 0) {
    sentryTowerMountObject->RefreshSkeleton(data_->sentryTowerMountMonsterId, this);
  }
}

void MapObject::ReplaceSentryTowerSkeleton(int replaceId) {
  // The old mount goes back first, since the next line overwrites its handle.
  RemoveSentryTowerSkeleton();
  sentryTowerMountObject = Attach(PoolMgr_SentryTowerMountObject.Get(), topTransform);
  sentryTowerMountObject->RefreshSkeleton(replaceId, this);
}

void MapObject::RemoveSentryTowerSkeleton() {
  if (!sentryTowerMountObject) return;
  sentryTowerMountObject->Clear();
  PoolMgr_SentryTowerMountObject.RecycleOne(sentryTowerMountObject);
}

void MapObject::ReturnBuildingWidgets() {
  ReturnOutputReceiveItem();
  // The fire is told to hide while it is still ours; after recycling it may serve another
  // building.
  if (extinguishing) HideBeAttackedFire();
  PoolMgr_BeAttackedFire.RecycleOne(beAttackedFire);
  // HideBeLevelUp touches the body without a check, hence the test here.
  if (entityTransform_) HideBeLevelUp();
  PoolMgr_MiracleLevelUp.RecycleOne(miracleLevelUp);
  RemoveGrassLandOutLine();
  RemoveSentryTowerSkeleton();
}
