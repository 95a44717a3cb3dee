/*
 * Empties an object's stock onto the map when it is tapped. ClickStoreObject picks the way by the
 * kind of object; the ways that are written here go through Release, which places the articles and
 * keeps the rest as the new stock. The result then drives the effects, the report to the server
 * and the removal of an emptied holder. Gains are credited last, after the message has been built
 * from them.
 */
#include "game/map/output/stored_output.h"

#include "base/random.h"
#include "game/animation/anim_mgr.h"
#include "game/creatures/devices.h"
#include "game/creatures/producers.h"
#include "game/creatures/special_balls.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/reward_fly_outs.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/object_kinds.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/stock_messages.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"

namespace MapMgr {
namespace {

/// Places the stock, of which only what finds no room remains.
OutputReturnData Release(MapObjectGameData& data, Vec3 position) {
  OutputReturnData output = OutputSceneObjectList(data.storeDataList, position, true);
  // If one of three articles finds no room, the stock is now that one, and the next tap tries it
  // again. HasStore therefore gives the new answer from here on.
  data.storeDataList = output.notPutInList;
  return output;
}

/// Reports the release and credits its gains. A holder that is `usedUp` leaves the map.
void FinishRelease(const Loan<MapObject>& holder, const OutputReturnData& output, bool usedUp) {
  // The report is built while the holder is still on the map, since it reads the holder's cell and
  // id.
  Server_StoreReadyObjectData();
  Server_StoreSelfData(holder->StaticPos(), holder->Data()->Id());
  for (const Loan<MapObject>& object : output.buildMapObject) Server_StoreAddObjectData(object);
  for (const Article& gain : output.increaseNumericalList) Server_StoreAddMaterial(gain);
  Server_StoreWhetherRemove(usedUp);
  Server_RequestStoreObject();

  if (usedUp)
    RemoveOneMapObject(holder);
  else if (output.outputResultType != OutputResultEnum::None)
    AnimMgr::PlayClickAnimation(holder->EntityTransform(), 1);
  output.AddNumericalInGame();
}

// Lets each object fly from the given position to the place where it already stands.
void TossFrom(Vec3 position, const MapObjectList& objects) {
  for (const Loan<MapObject>& object : objects)
    AnimMgr::PlayTipFlyAnimation(object, position, object->GetNode().Position());
}

/// What a tap producer or a spawner has held back.
void ReleaseBacklog(const Loan<MapObject>& holder) {
  MapObjectGameData& data = *holder->Data();
  const Vec3 centre = GetWorldPosByPointCenter(holder->StaticPos());
  const OutputReturnData output = Release(data, centre);
  // With nothing released there is no report, no sound and no animation.
  if (output.outputResultType == OutputResultEnum::None) return;

  TossFrom(centre, output.buildGridEntityList);
  if (data.CanClick() && data.basicTableData->initLock && !output.buildMapObject.empty())
    VFXMgr::PlaytreasureChestOpenEffects(holder->EntityTransform()->Position());
  if (data.IsBlindBox() || data.IsTreasureChest() || data.IsOfType(ObjectKind::kRewardChest))
    SoundMgr::PlayGameVioce(Sounds::kChest);
  // Three things must hold: the kind may vanish, no taps are left and the stock is empty. With 0
  // taps but one article left over, the holder stays.
  FinishRelease(holder, output, data.ClickOutputCanDestroy() && data.clickOutputCurrentMount < 1 && !data.HasStore());
}

/// An object that is no more than its content.
void ReleaseContent(const Loan<MapObject>& holder) {
  const OutputReturnData output = Release(*holder->Data(), GetWorldPosByPointCenter(holder->StaticPos()));
  // Here the stock is all there is, so the holder goes once everything has been placed. A partial
  // release keeps it.
  FinishRelease(holder, output, output.outputResultType == OutputResultEnum::All);
}

void Scatter(const MapObjectList& monsters) {
  constexpr int kReach = 3;
  // Shifts each monster at random by up to 3 along x and y, so that a group does not stand on one
  // spot. z stays as it is.
  for (const Loan<MapObject>& monster : monsters) {
    const Vec3 offset{Random::Range(-kReach, kReach), Random::Range(-kReach, kReach), 0};
    monster->GetNode().SetPosition(monster->GetNode().Position() + offset);
  }
}

}  // namespace

bool ClickStoreObject(Loan<MapObject> object) {
  const Ref<MapObjectGameData> data = object->Data();
  if (!data->HasStore()) return false;

  // The first match wins, so the order matters: a special ball that can also be clicked goes to
  // OutputSpecialObject and never reaches ReleaseBacklog.
  if (data->CanProduce()) {
    ProduceOutput(object);
  } else if (data->IsTrophyBall()) {
    ChangeTrophyBall(object);
  } else if (data->IsSpecialBall()) {
    SoundMgr::PlayGameVioce(Sounds::kSpecialBall);
    OutputSpecialObject(object);
  } else if (data->IsConversionDevice()) {
    ConversionDeviceOutput(object);
  } else if (data->IsHoleWaterCollector()) {
    HolyWaterCollectorOutput(object);
  } else if (data->CanClick() || data->CanDerivative()) {
    ReleaseBacklog(object);
  } else {
    ReleaseContent(object);
  }
  // True even when nothing found room: the tap counts as handled, and ClickInPeriodTimeLiftUp
  // stops here.
  return true;
}

bool ChangeTrophyBall(Loan<MapObject> ball) {
  const Ref<MapObjectGameData> data = ball->Data();
  const Vec3 position = ball->EntityTransform()->Position();
  const OutputReturnData output = Release(*data, position);
  // Plays even if nothing comes out, as the result is checked only afterwards.
  VFXMgr::PlaytreasureChestOpenEffects(position);
  if (output.outputResultType == OutputResultEnum::None) return false;

  Scatter(output.buildMonsterList);
  TossFrom(position, output.buildGridEntityList);
  const bool emptied = output.outputResultType == OutputResultEnum::All;
  // Sent before the ball is removed, because the message is built from its data.
  BaseCampModel::SendUpdateFloatingEvent(emptied, data, output.buildGridEntityList, output.buildMonsterList,
                                         static_cast<int>(output.increaseNumericalList.size()));
  if (emptied)
    RemoveTrophyBallEntity(ball);
  else
    UpdateLocalTrophyBallDBValue(false, data->Id(), data->onlyID, data);
  output.AddNumericalInGame();
  return true;
}

}  // namespace MapMgr
