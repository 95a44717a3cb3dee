/*
 * Takes an object off the map, for gold or for nothing, and tells the server. `Sell` and `Delete`
 * check the row's permission, report the choice, and either act at once or go through `Confirm`.
 * `SellNow` and `DeleteNow` build the message while the object still stands, play their effect and
 * end in `Remove`, the last step that they share. A sold object leaves a copy behind that shrinks
 * away on its own.
 */
#include "game/hud/widgets/object_disposal.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/effects/clear_ruin_effect.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/panels/map_panels.h"
#include "game/hud/reward_fly_outs.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/dialogs/confirm_ui_ctrl.h"

namespace ObjectDisposal {
namespace {

constexpr TextId kDeleteTitle{221000007};
constexpr TextId kDeleteQuestion{221000008};
constexpr TextId kOkText{221000009};
constexpr TextId kCancelText{221000010};
constexpr TextId kSellTitle{221000021};
constexpr TextId kSellQuestion{221000022};
constexpr int kDeleteEvent = 13301;
constexpr int kSellEvent = 13302;
constexpr float kLingerSeconds = 0.2f;

/// The object may leave the map while the player makes up their mind.
void Confirm(TextId title, const std::string& question, const Loan<MapObject>& object, Action action) {
  UIMgr::ShowUI<ConfirmUICtrl>()
      ->RefreshUI(L10Mgr::GetText(title), question, Guarded(object, std::move(action)))
      .SetOkAndCancelButtonText(L10Mgr::GetText(kOkText), L10Mgr::GetText(kCancelText), "button_red");
}

data::CoordinateData PlaceOf(const MapObject& object) {
  return ComUtil::ConvertPointToCoordinateData(object.StaticPos(), object.Data()->Id());
}

void Remove(const Loan<MapObject>& object) {
  // `RecycleAll` takes back these panels whichever object they belong to, before the object itself
  // goes.
  PoolMgr_BuyResourceInGameCtrl.RecycleAll();
  PoolMgr_PrayForRainInGameCtrl.RecycleAll();
  MapMgr::RemoveOneMapObject(object);
  SoundMgr::PlayGameVioce(Sounds::kRemove);
}

void ShrinkAway(const Loan<MapObject>& copy) {
  // The copy lingers for 0.2 seconds, narrows, and is given back at the end. Each step is guarded
  // by the copy, since the object has been removed by then.
  const Action giveBack = Guarded(copy, [copy] { CopyMapObjectPropertiesModel::RecycleSellOrDeleteEffectList(copy); });
  AnimMgr::TweenWait(kLingerSeconds,
                     Guarded(copy, [copy, giveBack] { AnimMgr::GoodsDisappearAndNarrow(copy, giveBack); }));
}

void SellNow(const Loan<MapObject>& object, float effectScale) {
  // Read once, so that the message, the flying gold and the supplies carry the same amount.
  const int price = object->Data()->basicTableData->salePrice;
  network::SaleObjectEvent event;
  *event.mutable_saleobject() = PlaceOf(*object);
  event.mutable_price()->set_variable(data::VariableMoney);
  event.mutable_price()->set_count(price);
  // Only the message hangs on this test; the gold and the removal follow either way.
  if (ComUtil::CanSendToServer()) GameMgr::GameNetMgr().CacheSend(cmd::SaleObject, event, {}, "大本营售卖按钮售卖");

  AnimMgr::AddGoldBySellGoods(price, object->topTransform->Position());
  ComUtil::ModifySupplies(data::VariableMoney, price);
  if (const Loan<Node> effect = VFXMgr::PlaySellOrDeleteEffect()) {
    effect->SetLocalScale({effectScale, effectScale, 1});
    effect->SetPosition(MapMgr::GetMapObjectCenterPoint(object));
  }
  // The copy and the effect's centre point are taken from the object, so both must come before
  // `Remove`.
  ShrinkAway(CopyMapObjectPropertiesModel::GetSellOrDeleteEffectList(object));
  Remove(object);
}

void DeleteNow(const Loan<MapObject>& object, bool confirmed) {
  const MapObjectGameData& data = *object->Data();
  network::DeleteObjectEvent event;
  // There are three cases: a decoration goes as a fly object, an object that does not float goes
  // by its coordinates, and any other floating object adds nothing to the message.
  if (data.IsDecoration()) {
    event.set_type(network::DeleteObjectTypeFlyObject);
    *event.mutable_flyobject() = ComUtil::ConvertMapobjectToFlyObjectInfo(*object);
  } else if (!data.IsFloatingObject()) {
    // This type marks a box that passes `IsAdverstingBox` and goes without a question; `confirmed`
    // is true only from the dialog.
    if (!confirmed && data.IsAdverstingBox()) event.set_type(network::DeleteObjectTypeUserRemoveBox);
    *event.add_objectlist() = PlaceOf(*object);
  }
  if (ComUtil::CanSendToServer()) GameMgr::GameNetMgr().CacheSend(cmd::DeleteObject, event, {}, "大本营删除按钮删除");
  PoolMgr_ClearRuinEffect.Get()->PlayClearRuinEffect(object);
  Remove(object);
}

/// The player has confirmed a sale: the effect grows with the object's footprint.
void EventConfirmUISellResponseHandler(const Loan<MapObject>& object) {
  object->Data()->objectStatus = MapObjectStatus::Lock;
  const Point area = object->Data()->Area();
  // An area of 3 by 3 gives a scale of 3, while 2 by 3 gives 1, as does a sale without a question.
  SellNow(object, static_cast<float>(area.x == area.y ? area.x : 1));
}

}  // namespace

void Sell(Loan<MapObject> object) {
  if (!object || !object->Data()->basicTableData->canSale) return;
  const MapObjectTableData& row = *object->Data()->basicTableData;
  GameAnalysisMgr::GameAnalysisMethod(kSellEvent, row.id);
  if (!row.ensureSale) return SellNow(object, 1);

  Confirm(kSellTitle, L10Mgr::GetText(kSellQuestion, row.salePrice), object,
          [object] { EventConfirmUISellResponseHandler(object); });
}

void Delete(Loan<MapObject> object) {
  if (!object || !object->Data()->basicTableData->canDelete) return;
  const MapObjectTableData& row = *object->Data()->basicTableData;
  GameAnalysisMgr::GameAnalysisMethod(kDeleteEvent, row.id);
  if (!row.deleteSale) return DeleteNow(object, false);
  Confirm(kDeleteTitle, L10Mgr::GetText(kDeleteQuestion), object, [object] { DeleteNow(object, true); });
}

}  // namespace ObjectDisposal
