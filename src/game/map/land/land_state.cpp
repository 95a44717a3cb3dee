/*
 * Carries out what a cell's change of state means for its object, the tasks and the counts of the
 * map. The handler first corrects the counts, then runs the loss of cured land and after it the
 * gain. An object of several cells follows all of its cells, so it is sealed with the first loss
 * and wakes only once it is wholly purified. The rest plays and sorts the looks of the land, and
 * offers two routines that open or cure land step by step.
 */
#include "game/map/land/land_state.h"

#include "base/debug.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/com_util/layers.h"
#include "game/account/player_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/supplies.h"
#include "game/creatures/bombs.h"
#include "game/creatures/purifying_devices.h"
#include "game/defence/defence_terrain.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/base_camp_hints.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/tasks/task_mgr.h"
#include "resources/view_pool.h"
#include "tables/table_data_mgr.h"
#include "ui/sorting_order_tag.h"

namespace MapMgr {
namespace {

constexpr int kWaterStyle = 1;

ViewPool<SkeletonAnimation> PoolMgr_SetTerrainStyleWithAnimation{"WaterAndLandAnimation"};

// The cell's own state has already changed when this runs, which is why `isCured` lets it pass
// without a look. For an object on four cells, the first loss finds the other three cured and
// seals it; the second finds the first one lost and returns, so nothing is sealed or counted
// twice.
void LoseCuredLand(const Ref<MapGrid>& cell, MapGridState state) {
  RecordCurUnlockPoint(cell->GetPoint());
  const Loan<MapObject> object = cell->entity;
  if (!object) return SetEmptyGridList(false, cell);
  // An object of several cells falls asleep with the first of them.
  const auto isCured = [&](const Ref<MapGrid>& own) {
    return own == cell || own->State() == MapGridState::UnlockAndCured;
  };
  if (!std::ranges::all_of(object->StaticMapGridList(), isCured)) return;
  SealOneMapGrid(object);
  // Only a fall to dead land takes the object off the task's count; `Wake` adds the one that this
  // removes.
  if (state == MapGridState::UnlockButDead)
    TaskMgr::UpdateTask(TaskType::Have_Item, object->Data()->basicTableData, -1);
  BaseCampModel::AddUnpurifiedMapObjectToList(object);
}

/// A character that stands free is drawn by its cell among the objects around it, as one of them: on the layer of what
/// floats, over every object on the cells, a sprout put just in front of it showed only its stem under it.
void SetCharacterFree(const Loan<MapObject>& character, const Ref<MapGrid>& cell) {
  ChangeEntityToStoredFloating(character);
  SetEntitySortingOrder(cell->GetPoint(), *character);
  character->GetNode().SetPosition(Vec3(Vec2(character->GetNode().Position()), 0));
  // The character no longer occupies the cell, so the cell is listed just as `GainCuredLand` lists
  // one without an object.
  SetEmptyGridList(true, cell);
}

/// An object of several cells wakes with the last of them.
void Wake(const Loan<MapObject>& object, const Ref<MapGrid>& cell) {
  const Ref<MapObjectGameData> data = object->Data();
  const GameState state = GameMgr::GetGameState();
  // Until the last cell is cured the object stays in the list of the unpurified and no task counts
  // it.
  if (!object->IsPurified()) return;

  BaseCampModel::RemoveUnpurifiedMapObjectToList(object);
  ChapterModel::RefreshTask(object);
  PurifyOneMapGrid(object);
  ShowTowerLandObjectTerrain(object);
  SetTerrainStyle_InGameRuning(data->basicTableData->specialTerrain, object);
  TaskMgr::UpdateTask(TaskType::Get_Item, data->basicTableData, 1);
  TaskMgr::UpdateTask(TaskType::Have_Item, data->basicTableData, 1);

  if (state == GameState::MainScene) data->SetMaxValueForPurify();
  data->EnableGameData();
  object->EnableMapObject();
  // This comes after the object has been enabled, because it takes the character off the cell and
  // sorts it anew.
  if (data->IsTaskNpc()) SetCharacterFree(object, cell);
  if (state == GameState::MainScene || state == GameState::FightDefMap || state == GameState::ChapterScene)
    PoolMgr_ObjectTip::ShowMapObjectTip(object);
}

void GainCuredLand(const Ref<MapGrid>& cell, MapGridState lastState) {
  MapGridStatusChangeOver(cell->GetPoint());
  if (const Loan<MapObject> object = cell->entity)
    Wake(object, cell);
  else
    SetEmptyGridList(true, cell);

  // Both purification tasks count only land that was dead before. A cell that becomes cured from
  // another state raises just the count of cured land below.
  if (lastState == MapGridState::UnlockButDead) {
    TaskMgr::UpdateTask(TaskType::Purification_DeadLand, 1);
    TaskMgr::UpdateTask(TaskType::Purification_All_DeadLand, 1);
  }
  TaskMgr::UpdateTask(TaskType::Have_Purification_Land, 1);
}

}  // namespace

// The loss has to come before the gain, and both need the counts and the shown cell to be up to
// date. A point without a cell changes nothing, not even the counts.
void EventGameRuningMapGridStatusChangeHandler(Point changePoint, MapGridState lastState, MapGridState curState) {
  const Ref<MapGrid> cell = GetMapGrid(changePoint);
  if (!cell) return;
  cell->ShowGrid();
  curLoad->SetGridComputingCount(lastState, false, changePoint);
  curLoad->SetGridComputingCount(curState, true, changePoint);
  if (lastState == MapGridState::UnlockAndCured) LoseCuredLand(cell, curState);
  if (curState == MapGridState::UnlockAndCured) GainCuredLand(cell, lastState);
}

void MapGridStatusChangeOver(Point point) {
  StartHolyWaterSprayCanOperation(point);
  BombPurifyResponse(point);
  HolyWaterCannonPurifyResponse(point);
}

void RecordCurUnlockPoint(Point point) {
  if (maxPoint.x < point.x || maxPoint.y < point.y) maxPoint = point;
  if (minPoint.x > point.x || minPoint.y > point.y) minPoint = point;
}

void SetTerrainStyleWithAnimation(int x, int y, int style) {
  constexpr int kOverTheGrass = 10;
  const Loan<SkeletonAnimation> change = PoolMgr_SetTerrainStyleWithAnimation.Get();
  // Half the world position of cell (1, 1) shifts the animation from the cell's own point by half
  // a cell each way.
  change->GetNode().SetPosition(GetWorldPosByPos(x, y) + GetWorldPosByPos(1, 1) / 2.f);
  change->SetSortingLayer(ComUtil::SL_GRASS);
  change->SetSortingOrder(kOverTheGrass);
  const float seconds = change->Play(style == kWaterStyle ? "disappear1" : "appear1").Length();
  // The wait lasts as long as the clip that was just started, and the lambda keeps its own hold on
  // the animation until it goes back to the pool.
  AnimMgr::TweenWait(seconds, [change] { PoolMgr_SetTerrainStyleWithAnimation.RecycleOne(change); });
}

void RefreshLandSortingLayer(int x, int y, const Node& piece) {
  const TileSceneObjectRenderer& land = LandRender();
  // Inactive parts are sorted too, so that they are in order when they are switched on later.
  // Parts without a tag keep the order they have.
  for (const Handle<Renderer>& part : piece.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    const Handle<SortingOrderTag> tag = part->GetComponent<SortingOrderTag>();
    if (!tag) continue;
    // The sum starts from the tag and not from the renderer's present order, so repeated calls
    // give the same result. With a delta of 10, a layer order of 100 and cell (3, 4), a part
    // tagged 2 gets 2 + 10 * (100 - 7) = 932; a greater x + y gives a lower order.
    part->SetSortingOrder(tag->sortingOrder + land.orderDelta * (land.orderInLayer - x - y));
    part->SetSortingLayerId(land.sortingLayer);
  }
}

Routine UnLockAllTerrain() {
  constexpr float kPauseSeconds = 0.5f;
  for (const auto& area : TableDataMgr::GetAllMapUnlockTableData()) {
    // Checked again after each pause, because the player may have left the main scene meanwhile.
    // Areas that are passed over cost no pause.
    if (GameMgr::GetGameState() != GameState::MainScene) break;
    if (area->gamerLevel > PlayerModel::GameData().Level() || CheckSeallockState(*area)) continue;
    UnLockSealLock(area->id);
    co_await Wait::Seconds(kPauseSeconds);
  }
}

Routine PurificationAllGrid() {
  const MapGrids cells = MapGridControlBase::GridObjects();
  for (const Ref<MapGrid>& cell : cells) {
    if (!cell || cell->State() != MapGridState::UnlockButDead) continue;
    const Point point = cell->GetPoint();
    if (GetMapGrid(point) != cell) break;  // the map has been left
    const Ref<const DeadLandTableData> deadLand = cell->data->deadLandTableData;
    Debug::Log("可以进行净化");
    BaseCampModel::SendUpdateTerrainEvent(point.x, point.y, deadLand->pureNeed, data::GridStateUnlockAndCured);
    ComUtil::ModifySupplies(data::VariableExp, deadLand->exp);
    cell->data->SetCurPurificationValue(deadLand->pureNeed);
    // Only a cured cell uses up a frame: 300 dead cells take 300 frames, while the others are
    // passed over at once.
    co_await Wait::EndOfFrame();
  }
}

}  // namespace MapMgr
