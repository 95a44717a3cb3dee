/*
 * Swaps maps when the game state changes. The leave handler runs against the old `curLoad` and
 * either disconnects its map, which keeps it for a later return, or recycles it. The change
 * handler then points `curLoad` at the loader of the new state and builds its map or reconnects
 * the kept one. The two own maps are built as a pair, and so are the two visited ones, while
 * chapter and fight maps are built anew on each entry.
 */
#include "game/map/manager/map_switching.h"

#include "base/debug.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/account/purchase/purchase_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/defence/edit_formation_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "storage/cache_rows.h"
#include "tables/object_ids.h"
#include "ui/ui_mgr.h"

namespace MapMgr {
namespace {

using Loader = Handle<MapLoadBase>;

constexpr Point kBaseCampHome{12, 11};
constexpr float kCameraReturnSeconds = 0.5f;

/// Without a connection the own maps go too: the next login brings them anew.
void RecycleOwnMaps() {
  // Loaders without a map are passed over, so this can follow the recycling of the current map.
  for (const Loader& loader : {Loader(baseCampLoad), Loader(fightDefMapLoad)}) {
    if (loader->haveMap) loader->Recycle();
  }
}

// Going to the other half of the same visit only disconnects, so that the way back needs no new
// build. Any other way out drops both halves, including the one that is not shown.
void LeaveVisit(MapLoadBase& current, bool forOtherHalf) {
  if (forOtherHalf) return current.Disconnected();
  current.Recycle();
  for (const Loader& loader : {Loader(visitBaseCampLoad), Loader(visitFightDefMapLoad)}) {
    if (loader->haveMap) loader->Recycle();
  }
}

void FirstLoadMap() {
  if (!firstLoadMap) return;
  Debug::LogI("第一次进行地图加载", TAG);
  PurchaseModel::InitPurchaseModel();
}

/// What a load that was broken off has left goes first.
void RecycleLeftovers(std::initializer_list<Loader> loaders) {
  for (const Loader& loader : loaders) {
    if (loader->haveMap) loader->Recycle();
  }
}

// Both maps are built whichever is entered, which lets a later change between them take the
// reconnecting path. All leftovers go before the first build starts.
void BuildOwnMaps() {
  RecycleLeftovers({fightDefMapLoad, baseCampLoad});
  fightDefMapLoad->BaseCampStateEnter();
  fightDefMapLoad->BaseCampStateLoadMap();
  baseCampLoad->BaseCampStateEnter();
  baseCampLoad->BaseCampStateLoadMap();
}

void BuildVisit() {
  RecycleLeftovers({visitBaseCampLoad, visitFightDefMapLoad});
  visitBaseCampLoad->VisitOtherSceneEnter();
  visitBaseCampLoad->VisitOtherSceneLoadMap();
  visitFightDefMapLoad->VisitOtherSceneEnter();
  visitFightDefMapLoad->VisitOtherSceneLoadMap();
}

// Works on `curLoad`, which must already be the map being entered.
void Reconnect() {
  curLoad->MapGridConnected();
  curLoad->MapGridRefresh();
}

// There is no last map on the very first entry, and then nothing is played.
void SwitchFrom(const Loader& last) {
  if (last) AnimMgr::PlayOtherSceneMapSwichAnimation(last, curLoad);
}

void HideLockedObjects() {
  for (const Ref<MapGrid>& grid : *curLoad->cacheMapGrids) {
    if (grid->entity && grid->State() == MapGridState::Locked) grid->entity->SetActive(false);
  }
}

// The row holds three numbers joined by underscores: "1.5_2_-10" gives x 1.5, y 2 and z -10. A
// missing row, another count of parts or a part that is no number gives nothing, so a half-read
// position is never used.
std::optional<Vec3> StoredCameraPosition() {
  const auto stored = SqliteMgr_SceneVideoCamera::Find(GameMgr::MapIndex());
  const std::vector<std::string> parts = stored ? Strings::Split(stored->postion, '_') : std::vector<std::string>();
  Vec3 position;
  if (std::ssize(parts) != Vec3::length()) return {};
  for (int axis = 0; axis < Vec3::length(); ++axis) {
    const std::optional<float> value = Strings::Parse<float>(parts[axis]);
    if (!value) return {};
    position[axis] = *value;
  }
  return position;
}

// The base camp has a fixed home cell. Elsewhere it is the place of the map's `kBaseCamp` object,
// and without one the camera's present position, which leaves the view where it is.
Vec2 HomeOfCurrentMap() {
  if (curLoad == Loader(baseCampLoad)) return curLoad->tileValue->landTileMap->Coordinate2WorldPosition(kBaseCampHome);
  const Loan<MapObject> keep = curLoad->GetMapObjectByObjectType(ObjectKind::kBaseCamp);
  return keep ? Vec2(keep->GetNode().Position()) : ScreenGestureTool::MapCameraPos();
}

void EnterOwnMap(const Loader& last, bool firstLoad, bool fromOtherOwnMap) {
  FirstLoadMap();
  // A fresh build skips the switch animation, the reconnecting and the camera move below.
  if (firstLoad || !curLoad->IsBuilt()) return BuildOwnMaps();
  if (fromOtherOwnMap) HideLockedObjects();
  SwitchFrom(last);
  Reconnect();
  // Changing between the two own maps leaves the camera alone; only a return from elsewhere moves
  // it to the stored position or home.
  if (fromOtherOwnMap) return;
  const Vec3 home{HomeOfCurrentMap(), ScreenGestureTool::kCameraDepth};
  ScreenGestureTool::MoveCamera(StoredCameraPosition().value_or(home), kCameraReturnSeconds);
}

void EnterVisit(const Loader& last, bool firstLoad) {
  // Unlike on the own maps, the switch animation plays here even when the map is still to be
  // built.
  const bool kept = !firstLoad && curLoad->IsBuilt();
  SwitchFrom(last);
  kept ? Reconnect() : BuildVisit();
}

}  // namespace

void GameStateLeaveHandler(GameState curState, GameState nextState) {
  // It puts its buildings back, for which the map must still be there.
  if (UIMgr::IsOpen<EditFormationUICtrl>()) UIMgr::HideUI<EditFormationUICtrl>();
  // The animations end first, while the creatures may still change status: a merge cut short settles its results.
  AnimMgr::ClearAnimation();
  statusMachineSwitch = false;

  const bool connected = GameMgr::GameNetMgr().IsConnected();
  switch (curState) {
    case GameState::MainScene:
    case GameState::FightDefMap:
      // A kept map is only good while connected; offline it is recycled, and the other own map
      // follows below.
      connected ? curLoad->Disconnected() : curLoad->Recycle();
      break;
    case GameState::ChapterScene:
    case GameState::FightingScene:
      curLoad->Recycle();
      break;
    case GameState::VisitOthersBaseCamp:
      LeaveVisit(*curLoad, connected && nextState == GameState::VisitOthersFightDef);
      break;
    case GameState::VisitOthersFightDef:
      LeaveVisit(*curLoad, connected && nextState == GameState::VisitOthersBaseCamp);
      break;
    case GameState::Login:
    case GameState::Guide:
      break;
  }
  connected ? UIMgr::HideAllUI() : RecycleOwnMaps();
  // Only now: a slide that is cut short may still merge, and what the map's leaving finds still waiting to enter play
  // it takes away as never listed. What is left must not enter play on the next map.
  tempMapObjectList.clear();
}

void GameStateChangeHandler(GameState lastState, GameState nextState) {
  // Must be read before `curLoad` is reassigned, since the switch animation needs both the old and
  // the new loader.
  const Loader last = curLoad;
  switch (nextState) {
    case GameState::Login:
      MapLoadBase::LoadAnimation()->SetActive(false);
      break;
    case GameState::MainScene:
      curLoad = baseCampLoad;
      EnterOwnMap(last, firstLoadBaseCampMap, lastState == GameState::FightDefMap);
      break;
    case GameState::FightDefMap:
      curLoad = fightDefMapLoad;
      EnterOwnMap(last, firstLoadDefMapEditSceneMap, lastState == GameState::MainScene);
      break;
    case GameState::ChapterScene:
      curLoad = chapterLoad;
      FirstLoadMap();
      SwitchFrom(last);
      // The loader may be the one just left, or hold the remains of a broken load, so it is
      // emptied before it builds.
      RecycleLeftovers({curLoad});
      chapterLoad->ChapterSceneStateEnter();
      chapterLoad->ChapterSceneStateLoadMap();
      break;
    case GameState::FightingScene:
      curLoad = fightLoad;
      SwitchFrom(last);
      RecycleLeftovers({curLoad});
      fightLoad->FightingSceneEnter();
      fightLoad->FightingSceneLoadMap();
      break;
    case GameState::VisitOthersBaseCamp:
      curLoad = visitBaseCampLoad;
      EnterVisit(last, firstLoadVisitOtherBaseCampMap);
      break;
    case GameState::VisitOthersFightDef:
      curLoad = visitFightDefMapLoad;
      EnterVisit(last, firstLoadVisitOtherDefSceneMap);
      break;
    case GameState::Guide:
      break;
  }
}

}  // namespace MapMgr
