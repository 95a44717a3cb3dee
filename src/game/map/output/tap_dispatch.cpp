/*
 * Decides what a tap, a double tap or a drag does to a map object. A tap passes through a chain of
 * handlers, from formation editing and locked objects to stock and special kinds, and the first
 * that takes it ends the chain. What is left is an ordinary producer, which gives its output at
 * once or after a question, and then the object's menu is brought up. The question's answer
 * arrives later, through Event_ConfirmUIResponseHandler.
 */
#include "game/map/output/tap_dispatch.h"

#include "base/debug.h"
#include "game/account/ads/ads_balloon_ui_ctrl.h"
#include "game/account/ads/ads_box_ui_ctrl.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/attacking.h"
#include "game/creatures/bombs.h"
#include "game/creatures/collecting.h"
#include "game/creatures/devices.h"
#include "game/creatures/idling.h"
#include "game/creatures/purifying_devices.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/task_npcs.h"
#include "game/defence/edit_formation_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/blind_boxes.h"
#include "game/map/output/entrances.h"
#include "game/map/output/object_kinds.h"
#include "game/map/output/object_menu.h"
#include "game/map/output/paid_objects.h"
#include "game/map/output/stored_output.h"
#include "game/map/output/tap_output.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"
#include "ui/dialogs/confirm_ui_ctrl.h"
#include "ui/ui_mgr.h"

namespace MapMgr {
namespace {

constexpr TextId kConfirmTitleText{201000048};
constexpr TextId kConfirmQuestionText{201000049};
constexpr TextId kConfirmOkText{201000050};
constexpr TextId kConfirmCancelText{201000051};

// Pairs a test on the object's kind with the response to a tap. Both are plain pointers, so the
// lambdas in the table cannot capture anything.
struct SpecialKind {
  bool (MapObjectKind::*matches)() const;
  void (*respond)(Loan<MapObject> object);
};

constexpr SpecialKind kSpecialKinds[] = {
    {&MapObjectKind::IsAdverstingBalloon, [](Loan<MapObject> balloon) { UIMgr::ShowUI<AdsBalloonUICtrl>(balloon); }},
    {&MapObjectKind::IsAdverstingBox, [](Loan<MapObject> box) { UIMgr::ShowUI<AdsBoxUICtrl>(box); }},
    {&MapObjectKind::IsBiologicalNest, [](Loan<MapObject> nest) { ClickBiologicalNest(nest); }},
    {&MapObjectKind::IsHoleWaterCannon, [](Loan<MapObject> cannon) { StartHolyWaterCannonOperation(cannon); }},
    {&MapObjectKind::IsMushroomEggs, [](Loan<MapObject> egg) { MushroomEggsOperation(egg, 1); }},
    {&MapObjectKind::IsPrayerDevice, [](Loan<MapObject> device) { ClickPrayingDevice(device); }},
    {&MapObjectKind::IsBomb, [](Loan<MapObject> bomb) { BombClickResponse(bomb); }},
    {&MapObjectKind::IsHoleWaterTower, [](Loan<MapObject> tower) { HolyWaterTowerOutput(tower); }},
    {&MapObjectKind::IsTaskNpc, [](Loan<MapObject> character) { ClickTaskNpcResponse(character); }},
    {&MapObjectKind::IsWeatherChangeDevice, [](Loan<MapObject> device) { WeatherChangeDeviceResponse(device); }},
};

// Goes through the table from the top and stops at the first match, so an object of two listed
// kinds gets the earlier response.
bool ClickInSpecificObject(const Loan<MapObject>& object) {
  for (const SpecialKind& kind : kSpecialKinds) {
    if (!std::invoke(kind.matches, *object->Data())) continue;
    kind.respond(object);
    return true;
  }
  return false;
}

// The defence states come first: there, a trophy ball or a flower sounds like everything else.
SDEnum TapSoundOf(const MapObjectKind& kind, GameState state) {
  if (state == GameState::FightDefMap || state == GameState::FightingScene || state == GameState::VisitOthersFightDef)
    return Sounds::kTapDefence;
  if (kind.IsTrophyBall()) return Sounds::kTapWater;
  return kind.IsOfType(ObjectKind::FlowerType) ? Sounds::kTapLeaf : Sounds::kTap;
}

// Accepts an empty handle and answers false for it.
bool HasTapsLeft(const Loan<MapObject>& object) {
  return object && object->Data()->CanClick() && object->Data()->clickOutputCurrentMount > 0;
}

void TakeOutput(const Loan<MapObject>& producer) {
  AnimMgr::PlayClickAnimation(producer->EntityTransform(), 1);
  ClickOutput(producer);
}

/// The answer of the question whether to take the output of the producer that is its parameter.
void Event_ConfirmUIResponseHandler(bool ok, const std::any& param) {
  // This form of any_cast gives null for a parameter of another type instead of throwing. The taps
  // are counted again because they may have run out while the dialog was open.
  const auto* producer = std::any_cast<Loan<MapObject>>(&param);
  if (ok && producer && HasTapsLeft(*producer)) TakeOutput(*producer);
}

void AskBeforeTakingOutput(const Loan<MapObject>& producer) {
  const Handle<ConfirmUICtrl> dialog = UIMgr::ShowUI<ConfirmUICtrl>();
  dialog->SetTitle(L10Mgr::GetText(kConfirmTitleText))
      .SetDes(L10Mgr::GetText(kConfirmQuestionText))
      .SetOkAndCancelButtonText(L10Mgr::GetText(kConfirmOkText), L10Mgr::GetText(kConfirmCancelText))
      .SetParams(producer);
  dialog->Event_ConfirmUIResponse = Event_ConfirmUIResponseHandler;
}

void ClickBehaviorHandle(const Loan<MapObject>& object) {
  // An object without taps is passed over silently, neither asking nor animating.
  if (!HasTapsLeft(object)) return;
  if (object->Data()->ShowTip()) return AskBeforeTakingOutput(object);
  if (object->Data()->IsBlindBox()) return OpenBlindBox(object);
  TakeOutput(object);
}

}  // namespace

void ClickInPeriodTimeLiftUp(Loan<MapObject> object) {
  if (!object || !object->Data() || IsBeingAttacked(object)) return;
  const GameState state = GameMgr::GetGameState();
  // Played before the handlers run, so it is heard even if none of them responds, and while the
  // object is certain to exist.
  SoundMgr::PlayGameVioce(TapSoundOf(*object->Data(), state));

  // While a formation is being edited, a tap brings up the menu and gives no output.
  if (EditFormationModel::StartOperation()) {
    ClickUpgradeMapObject(object);
    return AnimMgr::PlayNewbornAnimation(object);
  }
  const bool onOwnMap = state == GameState::MainScene || state == GameState::FightDefMap;
  // On other maps a locked object is not offered for sale, and the tap goes on down the chain.
  if (onOwnMap && object->Data()->objectStatus == MapObjectStatus::Lock) return ClickInLockObject(object);
  // Evaluation stops at the first true. A loot ball with stock is opened by ClickStoreObject, and
  // the two handlers after it are not asked.
  if (ClickEntrance(object) || ClickStoreObject(object) || ClickInSpecificObject(object) || ClickMonster(object))
    return;

  // On the defence map producers give nothing, but their menu still opens.
  if (state != GameState::FightDefMap) ClickBehaviorHandle(object);
  if (object) ClickUpgradeMapObject(object);  // unless that was its last tap
}

void DoubleClick(Loan<MapObject> object) {
  if (!object) return;
  Debug::Log("双击了" + object->GetNode().Name());
  // Being a target comes before being harvested: an object that is both is treated as a victim.
  if (object->Data()->CanBeAttackedByBiological())
    DoubleClickVictim(object);
  else if (object->Data()->CanHarvest() && !IsBeingAttacked(object))
    DoubleClickCollectable(object);
}

void DragFlyObjectToMove(Loan<MapObject> object) {
  if (!ComUtil::CanSendToServer()) return;
  network::MoveFlyObjectEvent move;
  *move.mutable_flyobject() = ComUtil::ConvertMapobjectToFlyObjectInfo(*object);
  // Sent without a callback or a label, unlike the unlock and stock messages.
  GameMgr::GameNetMgr().CacheSend(cmd::MoveFlyObject, move);
}

}  // namespace MapMgr
