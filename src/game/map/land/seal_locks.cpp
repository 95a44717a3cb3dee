/*
 * Decides which sealed areas are on offer, shows their tips, and opens an area cell by cell.
 * Loading a camp fills two dictionaries, both keyed by the cell of the tip: one for ordinary
 * areas, limited to `seallockAmount`, and one for areas for sale, without a limit. Opening an area
 * takes it out of its dictionary, changes its cells, starts the animations of its seals and then
 * offers the next areas in the freed place. Pieces that have left their cells but are still
 * animated wait in a shared list until they are recycled.
 */
#include "game/map/land/seal_locks.h"

#include <algorithm>

#include "base/debug.h"
#include "base/random.h"
#include "engine/skeleton/track.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

// The locks are set up before the camp is connected, so all of this goes to its loader and not to the current map.
namespace MapMgr {
namespace {

using Area = Ref<const MapUnlockTableData>;

constexpr int kAreaOpenedEvent = 10401;
constexpr float kRevealSeconds = 0.6665f;
/// Seals of higher ids break with an animation of their own; the others fade.
constexpr int kLastFadingSeal = 400;
/// The tile that marks the cells of a sealed area whose seal has been paid for.
constexpr std::string_view paySeallockTileName = "paySealLockTile";

struct Seal {
  Loan<MapObject> piece;
  int id = 0;
};

/// The ordinary areas that are on offer, by the cell of their tip.
OrderedMap<Point, Area> commonSealLockDict;
/// The areas for sale that are still sealed, by the cell of their tip.
OrderedMap<Point, Area> paySealLockDict;
// Pieces that no cell holds any more but that are still in sight. Being in this list is what
// entitles a piece to be recycled, see RecycleSeal.
std::vector<Loan<MapObject>> takeOutSeallockList;

MapTileValue& Layers() { return *baseCampLoad->tileValue; }
SealLockType TypeOf(const Area& area) { return static_cast<SealLockType>(area->type); }
bool IsCommon(const Area& area) { return TypeOf(area) == SealLockType::Silent || TypeOf(area) == SealLockType::Common; }
bool IsPaid(const Area& area) {
  return TypeOf(area) == SealLockType::Sold || TypeOf(area) == SealLockType::FreeFromLevel;
}
Point BarCellOf(const Area& area) { return {area->barPos[0], area->barPos[1]}; }
bool HasFreePlace() { return std::ssize(commonSealLockDict) < seallockAmount; }

std::vector<Ref<MapGrid>> CellsOf(const MapUnlockTableData& area) {
  std::vector<Ref<MapGrid>> cells;
  // The column is a flat run of x and y: {4, 7, 5, 7} means the cells (4, 7) and (5, 7). A last
  // number without a partner is ignored, and so is a cell that the map does not have.
  for (size_t i = 0; i + 1 < area.area.size(); i += 2) {
    if (Ref<MapGrid> cell = baseCampLoad->cacheMapGrids->ValueOr({area.area[i], area.area[i + 1]}))
      cells.push_back(cell);
  }
  return cells;
}

/// In table order.
std::vector<Area> SealedAreas() {
  std::vector<Area> sealed;
  for (const Area& area : TableDataMgr::GetAllMapUnlockTableData()) {
    // BarCellOf reads two numbers without a check, so rows with a shorter `barPos` must be dropped
    // here, before they reach either dictionary.
    if (area->barPos.size() >= 2 && !CheckSeallockState(*area)) sealed.push_back(area);
  }
  return sealed;
}

void ShowTip(const Area& area) {
  SeallockTipComponent::Show(area, Layers().landTileMap->Coordinate2WorldPosition(BarCellOf(area)));
}

/// A tip that was tapped has gone already.
void RemoveTip(const Area& area) {
  const auto tips = PoolMgr_SeallockTipComponent.Live();
  for (const Loan<SeallockTipComponent>& tip : tips) {
    if (tip && tip->Area() == area) SeallockTipComponent::RecycleOneSeallockTipComponent(tip);
  }
}

// Puts the marker tile on all cells of the area, but changes the layer only where a cell holds a
// piece. The piece keeps its order within the new layer.
void MarkAsPaid(const Area& area) {
  const Ref<ScriptableTile> tile = Tiles::Load(paySeallockTileName);
  for (const Ref<MapGrid>& cell : CellsOf(*area)) {
    Layers().sealLockTileMap->SetTileAt(cell->GetPoint().x, cell->GetPoint().y, tile, false);
    if (!cell->sealLock) continue;
    cell->sealLock->SetMapObjectSortingLayer(ComUtil::SL_OBJECT_MASK, cell->sealLock->GetLayer().order);
    cell->sealLock->ResetSeallockAnimation();
  }
}

/// Lays the land of areas that are next in line, so that it is there when their seals go.
void PrepareLand(const std::vector<Point>& points) {
  std::vector<Point> nearby;
  for (const Point point : points) GetNearList(point, nearby);
  // Neighbours at the edge of the map can lie outside it, and they go before the loader is asked
  // to refresh them.
  std::erase_if(nearby, [](Point point) { return !baseCampLoad->cacheMapGrids->Contains(point); });

  for (const Point point : nearby) baseCampLoad->RefreshLandSea_Sand(point);
  const Ref<ScriptableTile> grass = Tiles::Load(GrassTileName());
  // All the grass is laid before the land is refreshed, so that the refresh of a cell meets its
  // neighbours' new tiles and not their old ones.
  for (const Point point : points) Layers().landTileMap->SetTileAt(point.x, point.y, grass, false);
  for (const Point point : nearby) baseCampLoad->RefreshLand(point);
}

void SetMapUnlockTableData_InMapLoad() {
  commonSealLockDict.clear();
  for (const Area& area : SealedAreas()) {
    // Areas are taken in table order until three are on offer, Silent and Common counted together.
    // Of the sealed ordinary rows 11, 12, 13 and 14, the last one has to wait.
    if (IsCommon(area) && HasFreePlace()) commonSealLockDict.Add(BarCellOf(area), area);
    if (IsPaid(area)) paySealLockDict.Add(BarCellOf(area), area);
  }
}

// Tops up the ordinary areas after one has been opened; those already on offer keep their places.
// Land is laid for each row visited while a place is free, even one for sale. With two on offer
// and the sealed rows 20 (sold), 21 and 22 (common) next, 20 and 21 get their land, 21 takes the
// third place, and 22 is passed over.
void SetMapUnlockTableData_InPlaying() {
  std::vector<Point> points;
  for (const Area& area : SealedAreas()) {
    if (commonSealLockDict.contains(BarCellOf(area)) || !HasFreePlace()) continue;
    if (IsCommon(area)) commonSealLockDict.Add(BarCellOf(area), area);
    for (const Ref<MapGrid>& cell : CellsOf(*area)) points.push_back(cell->GetPoint());
  }
  PrepareLand(points);
  RefreshCommonSeallockComponent();
}

/// The piece stays in sight until its animation is over.
Seal TakeSealOff(MapGrid& cell) {
  // The id is read here because the cell's data is replaced below, and PlaySealLockUnlockAnimation
  // still needs it to choose the animation.
  const Seal seal{std::exchange(cell.sealLock, nullptr), cell.data->sealLock->Id()};
  if (seal.piece) {
    TakeOutSeallock(seal.piece);
    takeOutSeallockList.push_back(seal.piece);
  }
  cell.data->sealLock = GetNullGameData();
  Layers().sealLockTileRenderer->ChangeTileMap(cell.GetPoint(), {});
  return seal;
}

void RecycleSeal(const Loan<MapObject>& piece) {
  // Whoever takes the piece out of the list gives it back. A second call for the same piece finds
  // nothing to erase and does nothing, so the end of an animation and RecycleAllTakeOutSeallock
  // cannot both recycle it.
  if (std::erase(takeOutSeallockList, piece) > 0 && piece) TakeOutTerrain_RecycleToNamePool(piece);
}

void BreakSeal(const Loan<MapObject>& piece) {
  SoundMgr::PlayGameVioce(Sounds::kSealBreak);
  // The animation is reset before the piece returns to its pool, so that the next user does not
  // get a broken seal.
  const auto finish = [piece] {
    if (piece) piece->ResetSeallockAnimation();
    RecycleSeal(piece);
  };
  TimerMgr::StartOneTimerWithSecond(piece->PlaySeallockUnlockAnimation().Length(), finish, true);
}

/// The seals go one after the other, in no order. A small area takes half a second in all.
void PlaySealLockUnlockAnimation(std::vector<Seal> seals, size_t cellCount) {
  constexpr size_t kLargeArea = 20;
  constexpr float kLargeAreaStep = 0.1f;
  constexpr float kSmallAreaSeconds = 0.5f;
  // With 10 cells the step is 0.05 seconds, and with 25 it is 0.1. The step comes from the number
  // of cells, but the delay grows per seal: 6 seals on 10 cells get delays from 0 to 0.25. The
  // maximum keeps an area without cells from dividing by zero.
  const float step = cellCount >= kLargeArea ? kLargeAreaStep : kSmallAreaSeconds / std::max<size_t>(cellCount, 1);
  Debug::Log(Format("{0}森林物体总数为 {1}  每一块地的解锁速度为  {2}", TAG, static_cast<int>(seals.size()), step));

  Random::Shuffle(seals);
  float delay = 0;
  for (const Seal& seal : seals) {
    const Loan<MapObject> piece = seal.piece;
    // Both conditions count: a piece with id 401 that has no skeleton fades like the lower ids.
    if (seal.id > kLastFadingSeal && piece->skeletonAnimation)
      BreakSeal(piece);
    else
      AnimMgr::PlaySeallockObjectDisappearAnimation(
          piece, delay, [piece](auto) { RecycleSeal(piece); }, Sounds::kSealVanish);
    delay += step;
  }
}

void HideUntilUncovered(const Loan<MapObject>& object) {
  object->SetActive(false);
  TimerMgr::StartOneTimerWithSecond(kRevealSeconds, Guarded(object, [object] { object->SetActive(true); }), true);
}

// Works in two passes, so that all cells have their new state before the first one is redrawn
// beside its neighbours. Cells that were open already keep their state but are redrawn too.
void SealLockStateChange(const MapUnlockTableData& area) {
  const std::vector<Ref<MapGrid>> cells = CellsOf(area);
  std::vector<Seal> seals;
  for (const Ref<MapGrid>& cell : cells) {
    if (cell->State() != MapGridState::Locked) continue;
    cell->GridStateChange(cell->data->deadLandTableData ? MapGridState::UnlockButDead : MapGridState::UnlockAndCured);
    if (const Seal seal = TakeSealOff(*cell); seal.piece) seals.push_back(seal);
  }
  for (const Ref<MapGrid>& cell : cells) {
    baseCampLoad->RefreshSea_Sand_Land(cell->GetPoint());
    cell->ShowGrid();
    if (cell->entity) HideUntilUncovered(cell->entity);
  }
  PlaySealLockUnlockAnimation(std::move(seals), cells.size());
  // Has to follow the change of state: while its cells were still locked, SealedAreas would list
  // this area again and it could be put back on offer.
  SetMapUnlockTableData_InPlaying();
}

}  // namespace

void RefreshSeallock_LoadMap() {
  // SetMapUnlockTableData_InMapLoad empties only the dictionary of ordinary areas, so the one for
  // sale is emptied here.
  paySealLockDict.clear();
  SetMapUnlockTableData_InMapLoad();
  for (const Area& area : paySealLockDict.Values()) {
    ShowTip(area);
    MarkAsPaid(area);
  }
  for (const Area& area : commonSealLockDict.Values()) ShowTip(area);
}

void RefreshCommonSeallockComponent() {
  for (const Area& area : commonSealLockDict.Values()) {
    if (!SeallockTipComponent::AlreadyExists(area->id)) ShowTip(area);
  }
}

void SeallockRefreshAutoUnlock() {
  for (const Loan<SeallockTipComponent>& tip : PoolMgr_SeallockTipComponent.Live()) {
    if (tip) tip->AutoUnlockSeallock();
  }
}

bool CheckSeallockState(const MapUnlockTableData& area) {
  // One open cell is enough. An area with no cell on the map has none open and therefore counts as
  // sealed.
  return std::ranges::any_of(CellsOf(area),
                             [](const Ref<MapGrid>& cell) { return cell->State() != MapGridState::Locked; });
}

void UnLockSealLock(int id) {
  GameAnalysisMgr::GameAnalysisMethod(kAreaOpenedEvent, id);
  const Area area = TableDataMgr::GetSingleMapUnlockTableData(id);
  // The server opens a sold area when it is paid for.
  if (TypeOf(area) == SealLockType::Common || TypeOf(area) == SealLockType::FreeFromLevel) {
    if (GameMgr::GetGameState() == GameState::MainScene) BaseCampModel::SendBaseCampUnlockTerrainEvent(id);
    Debug::Log("普通地形解锁");
  }
  // The area must leave its dictionary before SealLockStateChange runs, or its place would still
  // be taken when the next areas are chosen.
  if (IsCommon(area)) commonSealLockDict.erase(BarCellOf(area));
  if (IsPaid(area)) paySealLockDict.erase(BarCellOf(area));
  RemoveTip(area);
  SealLockStateChange(*area);
  Event_UnLockSealLock.Raise(id);
}

// Each round hands over a copy of the first entry, because RecycleSeal erases from the very list
// that a reference would point into. The erasing also brings the loop to its end.
void RecycleAllTakeOutSeallock() {
  while (!takeOutSeallockList.empty()) RecycleSeal(Loan<MapObject>(takeOutSeallockList.front()));
}

}  // namespace MapMgr
