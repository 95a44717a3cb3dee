/*
 * Shows the next sealed areas of the defence map as piles off the coast and opens them once the
 * server agrees. `UnLockFightSealLock` asks, the answer is parked in `confirmedArea`, and
 * `OpenConfirmedArea` carries it out at once or when the defence map is shown again. Opening frees
 * the cells, sends the pieces flying and refills the row of piles; when the new pile has risen,
 * `FinishUnlock` renews the tip and the camera limits. The dictionary of shown areas is the shared
 * state that decides what can be unlocked.
 */
#include "game/defence/defence_seal_locks.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/anim_mgr.h"
#include "game/defence/boundary.h"
#include "game/defence/fight_def_map_model.h"
#include "game/defence/land_piles.h"
#include "game/hud/land/fight_seallock_tip_component.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/registry.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

using Area = Ref<const DefensiveUnlockTableData>;
using LandPiles::DefenceCell;

constexpr Point contentPonit{26, 26};
/// In cells, from the lock bar away from the centre.
constexpr float kPileDistance = 10;
constexpr float kViewMargin = 12;
constexpr float kLeastZoom = 7;
constexpr float kGreatestZoom = 23.5f;

/// The shown areas in the order of their unlocking, by the cell of their lock bar.
OrderedMap<Point, Area> fightSealLockDict;
// Holds an area between the server's answer and its opening; null when nothing waits.
Area confirmedArea;
int riseTimer = 0;

// Reads two numbers without a check, so callers first make sure that `barPos` has them.
Point BarOf(const Area& area) { return {area->barPos[0], area->barPos[1]}; }

// The table stores x and y in turn: 3, 4, 3, 5 gives the cells (3, 4) and (3, 5). A single number
// left at the end is ignored, and a repeated cell is listed once.
std::vector<Point> CellsOf(const Area& area) {
  std::vector<Point> cells;
  for (size_t i = 0; i + 1 < area->area.size(); i += 2) AppendOnce(cells, Point{area->area[i], area->area[i + 1]});
  return cells;
}

bool MayUnlock(const Area& area) { return area->gamerLevel <= PlayerModel::GameData().Level(); }

/// Fills the shown areas up, and gives the seconds that the new piles take to rise.
float ShowNextAreas(bool rise) {
  float seconds = 0;
  for (const Area& area : TableDataMgr::GetAllDefensiveUnlockTableData()) {
    // At most four areas are shown. After one is opened three remain, so the walk skips those and
    // adds one more, as long as the table has one.
    if (std::ssize(fightSealLockDict) >= fightDefSeallockAmount) break;
    if (area->id <= FightDefMapModel::CurUnlockId() || area->barPos.size() < 2) continue;
    if (!fightSealLockDict.Add(BarOf(area), area)) continue;
    const std::vector<Point> cells = CellsOf(area);
    for (const Point cell : cells) {
      // The cells move from showing nothing to showing their seal. `OpenCell` later relies on the
      // second set to know which cells still need a land tile.
      dontShowGridList.erase(cell);
      onlyShowSeallockGridList.insert(cell);
    }
    // The longest rise counts, so that the wait covers every new pile.
    seconds = std::max(seconds, LandPiles::Build(GetSeallockAreaContentPoint(BarOf(area)), cells, rise));
    Debug::LogFormat("展示未解锁地形 {0} : {1}", BarOf(area).x, BarOf(area).y);
  }
  return seconds;
}

// The shown areas as the map is built, and after an unlock, when the new pile rises into view.
void SetFightMapUnlockTableData_InMapLoad() { ShowNextAreas(false); }
float SetFightMapUnlockTableData_InPlaying() { return ShowNextAreas(true); }

void RefreshFightSeallockComponent() {
  // A tip that is already up is left alone; otherwise the first shown area gets one, even if the
  // player's level is still too low for it.
  if (fightSealLockDict.empty() || !FightSeallockTipComponent::alreadyShownList.empty()) return;
  const auto& [bar, area] = *fightSealLockDict.begin();
  FightSeallockTipComponent::Show(area, LandPiles::DefencePosition(GetSeallockAreaContentPoint(bar)));
}

void FinishUnlock() {
  RefreshFightSeallockComponent();
  isFightSeallockPlayAnimation = false;
  // The camera is another map's by now, and the defence map measures itself again when it is entered.
  if (!OnDefenceMap()) return;
  // The former limits are handed to the gesture tool before the new ones replace them.
  ScreenGestureTool::defFightMapOldRect = std::exchange(defFightMapNowRect, CheckMapSizeBySeallock());
  ScreenGestureTool::Init(kLeastZoom, defFightMapNowRect, kGreatestZoom);
}

/// Gives the cell's seal, which stays in sight.
Loan<MapObject> OpenCell(MapGrid& grid) {
  const Point point = grid.GetPoint();
  // A cell that showed only its seal has no land tile yet, so one is made before the state
  // changes.
  if (onlyShowSeallockGridList.erase(point) > 0) fightDefMapLoad->CreateLandTileTemplate(point, false);
  grid.GridStateChange(grid.data->deadLandTableData ? MapGridState::UnlockButDead : MapGridState::UnlockAndCured);
  if (grid.sealLock) TakeOutSeallock(grid.sealLock);
  grid.data->sealLock = GetNullGameData();
  fightDefMapLoad->tileValue->sealLockTileRenderer->ChangeTileMap(point, {});
  // The grid lets go of the seal and the caller takes it over for the flight. A cell without a
  // seal gives null.
  return std::exchange(grid.sealLock, nullptr);
}

void ShowWhatStandsOn(Point cell) {
  const Loan<MapObject> object = DefenceCell(cell)->entity;
  // An object on several cells appears once, with the piece of its own cell; the pieces of its
  // other cells leave it hidden.
  if (!object || object->ActiveSelf() || object->StaticPos() != cell) return;
  object->SetActive(true);
  AnimMgr::PlayNewbornAnimation(object);
}

// Opens the cells, hides what stands on them until the pieces land, and then brings in the next
// pile. The flag set here is cleared in `FinishUnlock`, or in `ClearPiles` if the piles go first.
void FightSealLockStateChange(const Area& area) {
  isFightSeallockPlayAnimation = true;
  const std::vector<Point> cells = CellsOf(area);
  MapObjectList seals;
  for (const Point cell : cells) {
    if (const Loan<MapObject> seal = OpenCell(*DefenceCell(cell))) seals.push_back(seal);
  }
  for (const Point cell : cells) DefenceCell(cell)->ShowGrid();
  // Land and objects wait for the piece of their cell.
  for (const Loan<MapObject>& seal : seals) {
    const Ref<MapGrid> grid = DefenceCell(seal->StaticPos());
    grid->land->SetActive(false);
    if (grid->entity) grid->entity->SetActive(false);
  }
  SetDisplayBoundary(cells);
  // The id must go up before the next areas are looked for. With 4 as the current id and area 5
  // just opened, it becomes 5 and area 5 is skipped; otherwise it would be shown again, having
  // already left the dictionary.
  FightDefMapModel::SetCurUnlockId(FightDefMapModel::CurUnlockId() + 1);
  LandPiles::PlayFightSealLockUnlockAnimation(std::move(seals), contentPonit, ShowWhatStandsOn);

  const float riseSeconds = SetFightMapUnlockTableData_InPlaying();
  if (fightSealLockDict.empty()) Debug::Log("所有战斗地块都解锁完毕!");
  // No new pile means nothing to wait for, so the unlock ends at once.
  if (riseSeconds <= 0) return FinishUnlock();
  TimerMgr::CloseIfOpen(riseTimer);
  riseTimer = TimerMgr::StartOneTimerWithSecond(riseSeconds, FinishUnlock, true);
}

// Closing the timer means `FinishUnlock` won't run, so the flag is cleared here instead.
void ClearPiles() {
  TimerMgr::CloseIfOpen(riseTimer);
  isFightSeallockPlayAnimation = false;
  LandPiles::Clear();
}

}  // namespace

void RefreshFightSeallock_LoadMap() {
  ClearPiles();
  fightSealLockDict.clear();
  SetFightMapUnlockTableData_InMapLoad();
  RefreshFightSeallockComponent();
}

bool FightDefSceneHaveUnlockSeallock() { return std::ranges::any_of(fightSealLockDict.Values(), MayUnlock); }

Loan<FightSeallockTipComponent> GetCurUnlockFightSeallockTipComponent() {
  // Only the first area ever has a tip.
  const auto tips = FightSeallockTipComponent::Live();
  return tips.empty() || !FightDefSceneHaveUnlockSeallock() ? nullptr : tips.front();
}

void UnLockFightSealLock(int id) {
  constexpr int kUnlockEvent = 12103;
  GameAnalysisMgr::GameAnalysisMethod(kUnlockEvent, id);
  const Area area = TableDataMgr::GetSingleDefensiveUnlockTableData(id);
  // An area that isn't among the shown ones is not sent to the server.
  if (area->barPos.size() < 2 || !fightSealLockDict.contains(BarOf(area))) return;
  BaseCampModel::SendDefSceneUnlockTerrainEvent(id, [area] {
    confirmedArea = area;
    // If another map is shown or one is loading, the area stays parked for a later call.
    if (OnDefenceMap() && !loadingMap) OpenConfirmedArea();
  });
}

void OpenConfirmedArea() {
  // The area is taken out before any work, so a second call finds null and does nothing.
  const Area area = std::exchange(confirmedArea, nullptr);
  if (!area || !fightSealLockDict.erase(BarOf(area))) return;
  Debug::LogFormat("战斗场景解锁未解锁地形 {0} : {1}", BarOf(area).x, BarOf(area).y);
  FightSealLockStateChange(area);
  Event_FightUnLockSealLock.Raise(area->id);
}

void ForgetConfirmedArea() { confirmedArea = nullptr; }

Point GetSeallockAreaContentPoint(Point bar) {
  // The pile lies ten cells further out on the line from the centre through the bar. For a bar at
  // (29, 30) the offset is (3, 4) with length 5, which adds (6, 8) and gives (35, 38). Fractions
  // are rounded up.
  const Vec2 outwards = (bar - contentPonit).ToVec2();
  // A bar on the centre has no direction, and its length of 0 would be divided by.
  if (bar == contentPonit) return bar;
  return Point::Floor(glm::ceil(bar.ToVec2() + kPileDistance * outwards / glm::length(outwards)));
}

Rect CheckMapSizeBySeallock() {
  constexpr float kFar = 999;
  MapObjectList ground = LandPiles::Pieces();
  for (const Ref<MapGrid>& grid : *fightDefMapLoad->cacheMapGrids) {
    if (grid->land && grid->State() != MapGridState::Locked) ground.push_back(grid->land);
  }
  // Starts inside out, with the minimum at 999 and the maximum at 0, so that the first piece pulls
  // both towards itself. Pieces at (3, 5) and (10, 8) give limits from (-9, -7) to (22, 20) with
  // the margin of 12.
  Rect bounds{Vec2(kFar), Vec2(0)};
  for (const Loan<MapObject>& piece : ground) {
    const Vec2 position = piece->GetNode().LocalPosition();
    bounds = bounds.Union({position, position});
  }
  return {bounds.min - kViewMargin, bounds.max + kViewMargin};
}

void RecycleAllFightDefUnlockAnimationLand() {
  if (!GameMgr::GameNetMgr().IsConnected()) ClearPiles();
}

}  // namespace MapMgr
