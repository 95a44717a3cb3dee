// The hooks that all maps share. Those of each kind of map are in scene_hooks.cpp.
#include "game/map/manager/load_hooks.h"

#include "base/debug.h"
#include "game/animation/loop_animation_mgr.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/creatures/attacking.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/polluting.h"
#include "game/creatures/purifying_devices.h"
#include "game/creatures/semicircle_menu.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/creatures/task_npcs.h"
#include "game/creatures/wandering.h"
#include "game/defence/defence_lists.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/defence_terrain.h"
#include "game/defence/walls.h"
#include "game/effects/bomb_box.h"
#include "game/effects/clear_ruin_effect.h"
#include "game/effects/decorative_cloud_mgr.h"
#include "game/effects/terrain_boundary.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/land/dead_land_purification_component.h"
#include "game/hud/land/dead_land_tip_component.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/hud/text_label.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/tip_widgets.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/object_pools.h"
#include "game/map/merge/merge.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/blind_boxes.h"
#include "game/map/output/tap_output.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "sound/sound_mgr.h"

namespace MapMgr {
namespace {

// Called from MapLoad_MapRecycle and not from MapLoad_MapClear, so a mere disconnection leaves
// these lists as they are.
void ClearKindLists() {
  ClearClickOutputEntity();
  ClearTowerLandObjectEntity();
  ClearUpdateOnlineTimeEntity();
  ClearRuinsObjectEntity();
  ClearWallEntity();
  ClearWallLineEntity();
  ClearBlindBoxEntity();
  ClearBombEntity();
  ClearConversionDeviceEntity();
  ClearDerivativeEntity();
  ClearFeedEntity();
  ClearEntranceEntity();
  ClearFixedOutPutEntity();
  ClearFlyObjectEntity();
  ClearHolyWaterCannonEntity();
  ClearHolyWaterCollectorEntity();
  ClearHolyWaterSprayEntity();
  ClearHolyWaterTowerEntity();
  ClearLimitedTimePaidBallEntity();
  ClearMushroomEggsEntity();
  ClearPrayerDeviceEntity();
  ClearProduceEntity();
  ClearShowAttackRangeEntity();
  ClearSurvivalEntity();
  ClearTaskNpcEntity();
  ClearMappingForDefenceEntity();
}

// Both the clear and the recycle hook call this, so a recycled map can run it twice, and it has to
// cope with nothing being left.
void RecycleCompanionAndRisingLand() {
  RecycleVuziEntity();
  RecycleAllFightDefUnlockAnimationLand();
}

}  // namespace

// The trophy check belongs to the base camp alone; in the other game states this does nothing.
void MapLoad_ConnectionMapMgrInitialization() {
  if (GameMgr::GetGameState() == GameState::MainScene) baseCampLoad->MapGridConnectCheck_Trophy();
}

// Setting the switch lets MapHost update the creatures and the companion from its next update. The
// spray can is set up everywhere but in the base camp, and the wall links only on the defence map.
void MapLoad_MapEnable_Finish() {
  statusMachineSwitch = true;
  if (GameMgr::GetGameState() != GameState::MainScene) InitHolyWaterSprayCan();
  if (GameMgr::GetGameState() == GameState::FightDefMap) InitLinkWallNode();
  ShowAllTerrain();
  ShowWallPerformance();
}

// Drops what would otherwise point into the map that is going: cells, registries, the start cell
// of a merge, and the lists of creatures that attack, wander, pollute or sleep. Pooled effects and
// labels go back as well, so that none stays on screen over the next map.
void MapLoad_MapClear() {
  MapGridControlBase::ClearMap();
  ClearRegistries();
  ClearOnlyIdDict();
  mergeStartGrid.reset();

  ClearAttackRelated();
  ClearWanderRelated();
  ClearPolluteRelated();
  ClearSleepRelated();
  RecycleCompanionAndRisingLand();
  BiologicalRecoveryModel::DisableBiologicalModel();

  PoolMgr_ClearRuinEffect.RecycleAll();
  PoolMgr_TextLabel.RecycleAll();
  PoolMgr_TerrainBoundarySubSet.RecycleAll();
  RecycleSemicircleComponent();
  // There may be no current loader, or one without clouds, so both are checked before the cloud
  // list is emptied.
  if (curLoad && curLoad->poolCloudParent) curLoad->poolCloudParent->cloudDic.clear();
  SoundMgr::Clear();
  VFXMgr::ClearAllAutoRecycleVFX();
}

// Goes further than MapLoad_MapClear: the lists by kind, the tips, the wall data, the running loop
// animations and the land copies are dropped too, since the objects behind them go back to their
// pools.
void MapLoad_MapRecycle() {
  DeadLandTipComponent::ClearDeadLandTip();
  HideBattleIgnoreGrid();
  DeadLandPurificationComponent::ClearDeadLandTip();
  PoolMgr_BombBox.RecycleAll();
  ClearTaskNpcTaskMsgShowView();
  ClearKindLists();

  RecycleCompanionAndRisingLand();
  RecycleAllTakeOutSeallock();
  PoolMgr_TopTipUICtrl.RecycleAll();
  LoopAnimationMgr::Clear();
  TipFlyMgr::ClearAllTipFly();
  ResetWallData();
  MergeRecycleRecommend();
  CopyMapObjectPropertiesModel::ClearAllCopyMapObject();
}

// The quiet counterpart of EnterPlay for objects that come with a loaded map. They join the same
// lists but play no arrival animation and count for no task, as they are not new. Tips are shown
// here only on the defence map.
void AddMapObjectReference_LoadMap(Loan<MapObject> object) {
  MapObjectClassification_Add_All(object);
  MapObjectClassification_Add_Purified(object);
  if (GameMgr::GetGameState() == GameState::FightDefMap) PoolMgr_ObjectTip::ShowMapObjectTip(object);
}

// Any gesture on the object is cancelled first, so that a drag or tap does not go on with an
// object that is leaving. An object still waiting in tempMapObjectList only loses its place there
// and its tip, because the removals below undo what EnterPlay would have added.
void RemoveMapObjectReference_ClearMap(Loan<MapObject> object) {
  SceneObjectGestureMgr::CancelOperate(object);
  // One that came in the frame of the leaving, such as a drop of the weather, has joined no list yet.
  if (std::erase(tempMapObjectList, object) > 0) return HideTip(*object);
  MapObjectClassification_Remove_Purified(object);
  MapObjectClassification_Remove_All(object);
}

// The record is stopped while the object still holds it, because RemoveGridEntityByMapObject then
// hands the object to its pool. A null object is ignored, and so is a missing record.
void ClearMap_FreezeEntity(Loan<MapObject> object) {
  if (!object) return;
  if (object->Data()) object->Data()->DisableGameData();
  RemoveGridEntityByMapObject(object);
}

// A null object is ignored, but one that is passed in must still have its record, so call this
// before the two are parted.
void ClearNonGroundObjects_ClearGameData(Loan<MapObject> object) {
  if (object) object->Data()->ClearGameData();
}

// Like ClearNonGroundObjects_ClearGameData this needs the record to be present, but it disables
// the record instead of clearing it.
void ClearNonGroundObject_FreezeGameData(Loan<MapObject> object) {
  if (object) object->Data()->DisableGameData();
}

namespace {

// The grid has to be connected before it is refreshed, since the refresh works on the connected
// map.
void ConnectAndEnable(MapLoadBase& loader) {
  loader.MapGridConnected();
  loader.MapGridRefresh();
}

}  // namespace

// These four differ only in the loader. Each names its own loader instead of using curLoad, and
// that loader must already have been found by MapHost.
void MapLoad_CreateMapTemplateFinish_BaseCmap() { ConnectAndEnable(*baseCampLoad); }
void MapLoad_CreateMapTemplateFinish_FightDef() { ConnectAndEnable(*fightDefMapLoad); }
void MapLoad_CreateMapTemplateFinish_VisitOthersBaseCmap() { ConnectAndEnable(*visitBaseCampLoad); }
void MapLoad_CreateMapTemplateFinish_VisitOthersFightDef() { ConnectAndEnable(*visitFightDefMapLoad); }

// Clears every cell that the object covers, then recycles the object once. For an object on four
// cells the loop removes four tiles and empties four cells, and a single call after it returns the
// object. Cells go first because the list of them belongs to the object.
void RemoveGridEntityByMapObject_MapLoadRecycle(Loan<MapObject> object, TileSceneObjectRenderer& renderer) {
  if (!object) return;
  // An empty list is only reported. The loop then has nothing to do, and the object still goes
  // back to its pool.
  if (object->StaticMapGridList().empty()) {
    Debug::LogErrorFormat("致命错误：清除{0} 位置的 {1}物体时 物体的占用格子列表已经被清除了!!!",
                          object->StaticPos().ToString(), object->Data()->Id());
  }
  for (const Ref<MapGrid>& grid : object->StaticMapGridList()) {
    renderer.ChangeTileMap(grid->GetPoint(), nullptr);
    // The record is marked unused only outside a clearing; while clearingMap is set its state is
    // left as it was.
    if (!clearingMap) grid->data->entity->dataUseState = MapObjectDataUseStateEnum::Unused;
    // The cell must let go of the object before it is pooled, or it would point at one that may be
    // handed out again.
    grid->entity = nullptr;
  }
  RecycleEntityToIdPool_OnlyLoadTemplate(object);
}

}  // namespace MapMgr
