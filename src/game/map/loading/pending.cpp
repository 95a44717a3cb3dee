/*
 * Supplies bodies with no effect for a set of functions in MapMgr, SceneObjectGestureMgr,
 * SkyEffect and ScreenGestureTool. Those that return an object give an empty loan, those that
 * return a list give an empty list, and the rest ignore their arguments. Because the names are
 * qualified, each signature here has to match its declaration in the included headers, so a
 * changed declaration must be changed here too. The classification functions and
 * MapObjectBecomeAvailable also have full bodies in classification.cpp.
 */
#include "base/pending.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/input/sky_effect.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/registry.h"

// The loan is empty for every name, so a caller has to test it before use.
PENDING Loan<MapObject> MapMgr::GetInstanceByName(const std::string& name) { return {}; }
PENDING Loan<MapObject> MapMgr::GetInstanceById_OnlyLoadTemplate(Ref<MapObjectGameData> data) { return {}; }
PENDING Loan<MapObject> MapMgr::ExternalCreateEntity(Ref<MapObjectGameData> data) { return {}; }
PENDING void MapMgr::ExternalRecycleEntity(Loan<MapObject> object) {}
PENDING Loan<MapObject> MapMgr::CreateDecorateEntityByName(const std::string& name) { return {}; }
PENDING void MapMgr::RecycleEntityToNamePool(Loan<MapObject> piece) {}
PENDING void MapMgr::RecycleEntityToNamePool_OnlyRecycleTemplate(Loan<MapObject> piece) {}
PENDING void MapMgr::RecycleEntityToIdPool(Loan<MapObject> object) {}
PENDING void MapMgr::RecycleEntityToIdPool_OnlyLoadTemplate(Loan<MapObject> object) {}
PENDING void MapMgr::MapObjectClassification_Add_All(Loan<MapObject> object) {}
PENDING void MapMgr::MapObjectClassification_Add_Purified(Loan<MapObject> object) {}
PENDING void MapMgr::MapObjectClassification_Remove_All(Loan<MapObject> object) {}
PENDING void MapMgr::MapObjectClassification_Remove_Purified(Loan<MapObject> object) {}
PENDING void MapMgr::MapObjectBecomeAvailable(Loan<MapObject> object) {}
PENDING MapObjectList& MapMgr::FeedEntityList() {
  // Static because the function returns a reference, which must outlive the call. The list is
  // shared by all callers: what one of them adds, the next one sees.
  static MapObjectList none;
  return none;
}
PENDING MapObjectList& MapMgr::EntranceEntityList() {
  static MapObjectList none;
  return none;
}
PENDING MapObjectList& MapMgr::UpdateOnlineTimeEntityList() {
  static MapObjectList none;
  return none;
}
PENDING void MapMgr::RemoveMapObjectManageDict(MapObjectDict& registry, Loan<MapObject> object) {}
PENDING void MapMgr::RemoveGridEntityByMapObject(Loan<MapObject> object) {}
PENDING void SceneObjectGestureMgr::CancelOperate(Loan<MapObject> object) {}
PENDING void SkyEffect::Init() {}
PENDING void SkyEffect::CreateCloudAndMove() {}
PENDING Vec2 ScreenGestureTool::MapCameraPos() { return {}; }
PENDING void ScreenGestureTool::MoveCameraToIncludePosition(const Node& node, float seconds) {}
// With this body `onEnd` is not called, so nothing should wait for it.
PENDING void ScreenGestureTool::MoveCamera(Vec3 position, float seconds, Action onEnd, Ease ease) {}
PENDING void ScreenGestureTool::Init(float minSize, const Rect& viewRange, float maxSize) {}
PENDING void ScreenGestureTool::MoveCameraInstant(Vec3 position) {}
PENDING void ScreenGestureTool::ScaleCameraInstant(float size) {}
