/*
 * Builds one map object for each row of a fixed table and keeps it under the row's key. The
 * objects are made once, when the model initializes, and start hidden. Two listeners on the game
 * state hide them again when the chapter scene is entered or the main scene is left. A separate
 * query tells whether a tapped object is the weather entrance.
 */
#include "game/activities/scene_decoration_model.h"

#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"
#include "tables/object_ids.h"

namespace SceneDecorationModel {
namespace {

struct Entrance {
  int id;
  const char* key;
  Vec3 position;
};

constexpr Entrance kEntrances[] = {
    {ObjectId::kWeatherSecretEntrance, "WEATHER_SERCRET_ENTRANCE", {-2.78f, 7.24f, 0}},
    {ObjectId::kLuckyTreeEntrance, "ObjectID_LuckyTreeEntrance", {-8.98f, 7.5f, 0}},
    {ObjectId::kNauticalEntrance, "ObjectID_NauticalEntrance", {-13.01f, 9.5f, 0}},
    {ObjectId::kPvpEntrance, "ObjectID_PVPEntrance", {4.23f, 7.49f, 0}},
};

OrderedMap<std::string, Handle<MapObject>> sceneDecorationDic;

void HideEntrances() {
  for (const auto& [key, entrance] : sceneDecorationDic) entrance->SetActive(false);
}

void OnGameStateEnter(GameState /*previous*/, GameState entered) {
  if (entered == GameState::ChapterScene) HideEntrances();
}

void OnGameStateLeave(GameState left, GameState /*next*/) {
  if (left == GameState::MainScene) HideEntrances();
}

void Initialize() {
  for (const Entrance& entrance : kEntrances) {
    // The id in decimal is also the name of the resource that is cloned.
    const Handle<Node> node = ResMgr::Load<Node>(std::to_string(entrance.id))->Clone(PoolMgr::PoolRoot());
    const Handle<MapObject> object = node->GetComponent<MapObject>();
    object->AssignmentData(MapMgr::CreateEntityGameData(entrance.id));
    node->SetPosition(entrance.position);
    sceneDecorationDic[entrance.key] = object;
  }
  // Hidden directly this once, as the listeners are added only afterwards.
  HideEntrances();
  GameMgr::OnGameStateEnter.Add(OnGameStateEnter);
  GameMgr::OnGameStateLeave.Add(OnGameStateLeave);
}

}  // namespace

// An object without data gives false, but the object itself is used untested, so it must not be
// null.
bool ClickEntrance(Loan<MapObject> object) { return object->Data() && object->Data()->IsWeatherSecretEntrance(); }

}  // namespace SceneDecorationModel

void RegisterSceneDecorationModel() { ModelMgr::RegisterModel({.Initialize = SceneDecorationModel::Initialize}); }
