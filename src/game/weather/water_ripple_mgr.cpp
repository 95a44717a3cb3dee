#include "game/weather/water_ripple_mgr.h"

#include "base/ordered_map.h"
#include "base/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "resources/view_pool.h"

std::vector<Point> WaterRippleData::Cells() const {
  return isLarge ? std::vector{point3, point4, point5, point6} : std::vector{point1, point2};
}

bool WaterRippleData::Contains(Point cell) const { return std::ranges::count(Cells(), cell) > 0; }

namespace WaterRippleMgr {
namespace {

using Seam = Ref<WaterRippleData>;

constexpr float WATER_RIPPLE_ANIMATION_TIME = 2.667f;
constexpr float WAIT_TIME = 3;
/// The length of a cycle, and the longest delay of a ripple in it.
constexpr float kCycleSeconds = WATER_RIPPLE_ANIMATION_TIME + WAIT_TIME;
constexpr float kShortestDelay = 0.001f;
constexpr int kWaterTerrain = 1;

/// A ripple that plays, until its end timer gives the animation back.
struct PlayingRipple {
  Loan<SkeletonAnimation> animation;
  int endTimer = 0;
};

ViewPool<SkeletonAnimation> PoolMgr_ShowWaterRippleAnimation{"ShowWaterRippleAnimation"};
std::vector<Seam> smallWaterRipplePosList;
std::vector<Seam> largeWaterRipplePosList;
OrderedMap<Seam, PlayingRipple> isPlayingPosDict;
/// Each delay timer of the cycles, and the seam that it will play.
OrderedMap<int, Seam> timerDataDict;
int timer1 = 0;
// What one cycle draws from, and what it drew.
std::vector<Seam> copySmallList, copyLargeList;
std::vector<Seam> outputSmallList, outputLargeList;

/// The water object on the cell, if it has that side length.
Loan<MapObject> WaterAt(Point point, int side) {
  const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
  if (!cell || !cell->entity || cell->State() != MapGridState::UnlockAndCured) return {};
  const Ref<MapObjectGameData>& data = cell->entity->Data();
  const bool fits = data && data->basicTableData->specialTerrain == kWaterTerrain && data->Area() == Point::kOne * side;
  return fits ? cell->entity : nullptr;
}

void FindSmallSeam(Point cell, Point step) {
  const Loan<MapObject> own = WaterAt(cell, 1), other = WaterAt(cell + step, 1);
  if (!own || !other) return;
  smallWaterRipplePosList.push_back(MakeRef<WaterRippleData>(
      WaterRippleData{.point1 = cell, .point2 = cell + step, .mapObject1 = own, .mapObject2 = other}));
}

/// At the corner between those two sides, where the cell's own object lies on exactly one of them.
void FindLargeSeam(Point cell, Point across, Point along) {
  const std::vector pointList{cell + across, cell + across + along, cell + along};
  const Loan<MapObject> own = WaterAt(cell, 2);
  if (!own || !std::ranges::all_of(pointList, [](Point member) { return WaterAt(member, 2) != nullptr; })) return;
  const auto isOwn = [&](int member) { return WaterAt(pointList[member], 2) == own; };
  if (isOwn(1) || isOwn(0) == isOwn(2)) return;
  largeWaterRipplePosList.push_back(MakeRef<WaterRippleData>(WaterRippleData{.point3 = cell,
                                                                             .point4 = pointList[0],
                                                                             .point5 = pointList[1],
                                                                             .point6 = pointList[2],
                                                                             .isLarge = true,
                                                                             .mapObject1 = own,
                                                                             .mapObject2 = WaterAt(pointList[2], 2)}));
}

/// Looks to one side only, so that a walk over all cells finds each seam once.
void GetWaterRipple(Point cell) {
  FindSmallSeam(cell, Point::kEast);
  FindSmallSeam(cell, Point::kNorth);
  FindLargeSeam(cell, Point::kWest, Point::kSouth);
}

/// Looks to every side of a cell that has just become water.
void GetChangeWaterRipple(Point cell) {
  for (const Point step : {Point::kEast, Point::kNorth, Point::kSouth, Point::kWest}) FindSmallSeam(cell, step);
  FindLargeSeam(cell, Point::kWest, Point::kSouth);
  FindLargeSeam(cell, Point::kWest, Point::kNorth);
  FindLargeSeam(cell, Point::kEast, Point::kNorth);
  FindLargeSeam(cell, Point::kEast, Point::kSouth);
}

size_t PickCount(size_t seams, bool large) {
  if (seams < 5) return seams < 3 ? 1 : 2;
  if (large) return seams < 13 ? 3 : 4;
  return seams < 9 ? 4 : seams < 17 ? 6 : 8;
}

/// Draws that many seams, none twice.
void Draw(const std::vector<Seam>& candidates, bool large, std::vector<Seam>& copy, std::vector<Seam>& output) {
  if (candidates.empty()) return;
  copy = candidates;
  for (size_t pick = PickCount(candidates.size(), large); pick > 0; --pick) {
    const auto index = Random::Range(0, static_cast<int>(copy.size()));
    output.push_back(copy[index]);
    copy.erase(copy.begin() + index);
  }
}

/// The small and the large seams of one cycle.
std::pair<const std::vector<Seam>&, const std::vector<Seam>&> CheckPosToShow() {
  outputSmallList.clear();
  outputLargeList.clear();
  Draw(smallWaterRipplePosList, false, copySmallList, outputSmallList);
  Draw(largeWaterRipplePosList, true, copyLargeList, outputLargeList);
  return {outputSmallList, outputLargeList};
}

/// Once on a seam at a time.
void Play(const Seam& seam) {
  if (isPlayingPosDict.contains(seam)) return;
  Vec2 sum{0};
  const std::vector<Point> cells = seam->Cells();
  for (const Point cell : cells) sum += MapMgr::GetPointCenterPosition(cell);
  const Loan<SkeletonAnimation> animation = PoolMgr_ShowWaterRippleAnimation.Get();
  animation->GetNode().SetPosition(Vec3(sum / static_cast<float>(cells.size()), 0));
  const char* name = seam->isLarge ? "idle2" : "idle";
  animation->Play(name);
  const auto end = [seam, animation] {
    if (isPlayingPosDict.contains(seam) && isPlayingPosDict.at(seam).animation == animation)
      isPlayingPosDict.erase(seam);
    PoolMgr_ShowWaterRippleAnimation.RecycleOne(animation);
  };
  isPlayingPosDict.Add(seam, {animation, TimerMgr::StartOneTimerWithSecond(animation->Length(name), end, true)});
}

/// One cycle, which starts the next.
void ShowWaterRippleAnimation() {
  TimerMgr::CloseIfOpen(timer1);
  if (GameMgr::GetGameState() != GameState::MainScene) return;

  for (const int timer : timerDataDict.Keys()) {
    if (TimerMgr::GetTimerStatus(timer) == TimerStatus::Closed) timerDataDict.erase(timer);
  }
  const auto [small, large] = CheckPosToShow();
  for (const std::vector<Seam>* picks : {&small, &large}) {
    for (const Seam& seam : *picks) {
      const float delay = Random::Range(kShortestDelay, kCycleSeconds);
      timerDataDict.Add(TimerMgr::StartOneTimerWithSecond(delay, [seam] { Play(seam); }, true), seam);
    }
  }
  timer1 = TimerMgr::StartOneTimerWithSecond(kCycleSeconds, ShowWaterRippleAnimation, true);
}

/// Stops at once the ripples that play on the cell.
void CheckInIsPlayingPosDict(Point cell) {
  for (const Seam& seam : isPlayingPosDict.Keys()) {
    if (!seam->Contains(cell)) continue;
    const PlayingRipple ripple = isPlayingPosDict.at(seam);
    isPlayingPosDict.erase(seam);
    TimerMgr::CloseIfOpen(ripple.endTimer);
    PoolMgr_ShowWaterRippleAnimation.RecycleOne(ripple.animation);
  }
}

/// Cancels the ripples that wait to play on the cell.
void CheckInTimerDataDict(Point cell) {
  for (const int timer : timerDataDict.Keys()) {
    if (!timerDataDict.at(timer)->Contains(cell)) continue;
    TimerMgr::CloseIfOpen(timer);
    timerDataDict.erase(timer);
  }
}

void EventBirthNewWaterHandler(Point cell) { GetChangeWaterRipple(cell); }

void EventChangeVectorHandler(Point cell) {
  CheckInIsPlayingPosDict(cell);
  CheckInTimerDataDict(cell);
  const auto involves = [&](const Seam& seam) { return seam->Contains(cell); };
  std::erase_if(smallWaterRipplePosList, involves);
  std::erase_if(largeWaterRipplePosList, involves);
}

/// Finds every seam of the base camp anew.
void RefreshGridList() {
  smallWaterRipplePosList.clear();
  largeWaterRipplePosList.clear();
  const std::vector<Point>& water = MapMgr::baseCampLoad->WaterGridList;
  if (water.size() < 2) return;
  for (const Point cell : water) GetWaterRipple(cell);
}

void Restart() {
  ClearAnimation();
  if (GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap) StartWaterRipple();
}

}  // namespace

void StartWaterRipple() {
  RefreshGridList();
  ShowWaterRippleAnimation();
}

void ClearAnimation() {
  TimerMgr::CloseIfOpen(timer1);
  for (const int timer : timerDataDict.Keys()) TimerMgr::CloseIfOpen(timer);
  for (const PlayingRipple& ripple : isPlayingPosDict.Values()) TimerMgr::CloseIfOpen(ripple.endTimer);
  timerDataDict.clear();
  isPlayingPosDict.clear();
  smallWaterRipplePosList.clear();
  largeWaterRipplePosList.clear();
  PoolMgr_ShowWaterRippleAnimation.RecycleAll();
}

const std::vector<Seam>& SmallWaterRipplePosList() { return smallWaterRipplePosList; }
const std::vector<Seam>& LargeWaterRipplePosList() { return largeWaterRipplePosList; }

}  // namespace WaterRippleMgr

void RegisterWaterRippleMgr() {
  using namespace WaterRippleMgr;
  Event_BirthNewWater.Add(&EventBirthNewWaterHandler);
  Event_ChangeVector.Add(&EventChangeVectorHandler);
  // After a manual reconnection the map is built anew, and that starts the ripples. An automatic one keeps the map,
  // so its seams are found again: with none, no ripple would play until the base camp were entered again.
  ModelMgr::RegisterDisconnect(
      {.OnAutoDisconnected = ClearAnimation, .OnAutoReconnection = Restart, .OnManualDisconnected = ClearAnimation});
}
