#include "game/weather/water_ripple_mgr.h"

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

namespace WaterRippleMgr {
namespace {

using Seam = Ref<WaterRippleData>;

constexpr float WATER_RIPPLE_ANIMATION_TIME = 2.667f;
constexpr float WAIT_TIME = 3;
constexpr float kCycleSeconds = WATER_RIPPLE_ANIMATION_TIME + WAIT_TIME;
constexpr float kShortestDelay = 0.001f;
constexpr int kWaterTerrain = 1;

/// A ripple that waits for its turn, or plays, until its timer ends.
struct Ripple {
  Seam seam;
  int timer = 0;
  Loan<SkeletonAnimation> animation = {};
};

ViewPool<SkeletonAnimation> PoolMgr_ShowWaterRippleAnimation{"ShowWaterRippleAnimation"};
std::vector<Seam> candidates;
std::vector<Ripple> ripples;
int timer1 = 0;

/// The water object on the cell, if it has that side length.
Loan<MapObject> WaterAt(Point point, int side) {
  const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
  if (!cell || !cell->entity || cell->State() != MapGridState::UnlockAndCured) return {};
  const Ref<MapObjectGameData>& data = cell->entity->Data();
  const bool fits = data && data->basicTableData->specialTerrain == kWaterTerrain && data->Area() == Point::kOne * side;
  return fits ? cell->entity : nullptr;
}

void AddSeam(std::vector<Point> cells) {
  candidates.push_back(MakeRef<WaterRippleData>(WaterRippleData{std::move(cells)}));
}

void FindSmallSeam(Point cell, Point step) {
  if (WaterAt(cell, 1) && WaterAt(cell + step, 1)) AddSeam({cell, cell + step});
}

/// At the corner between those two sides, where the cell's own object lies on exactly one of them.
void FindLargeSeam(Point cell, Point across, Point along) {
  const std::vector cells{cell, cell + across, cell + across + along, cell + along};
  if (!std::ranges::all_of(cells, [](Point member) { return WaterAt(member, 2) != nullptr; })) return;
  const auto isOwn = [&](int member) { return WaterAt(cells[member], 2) == WaterAt(cell, 2); };
  if (!isOwn(2) && isOwn(1) != isOwn(3)) AddSeam(cells);
}

/// Looks to one side only, so that a walk over all cells finds each seam once.
void GetWaterRipple(Point cell) {
  FindSmallSeam(cell, Point::kEast);
  FindSmallSeam(cell, Point::kNorth);
  FindLargeSeam(cell, Point::kWest, Point::kSouth);
}

void GetChangeWaterRipple(Point cell) {
  GetWaterRipple(cell);
  FindSmallSeam(cell, Point::kSouth);
  FindSmallSeam(cell, Point::kWest);
  FindLargeSeam(cell, Point::kWest, Point::kNorth);
  FindLargeSeam(cell, Point::kEast, Point::kNorth);
  FindLargeSeam(cell, Point::kEast, Point::kSouth);
}

size_t PickCount(size_t seams, bool large) {
  if (seams < 5) return seams < 3 ? std::min<size_t>(seams, 1) : 2;
  if (large) return seams < 13 ? 3 : 4;
  return seams < 9 ? 4 : seams < 17 ? 6 : 8;
}

std::vector<Seam> CheckPosToShow(bool large) {
  std::vector<Seam> seams = candidates;
  std::erase_if(seams, [&](const Seam& seam) { return seam->IsLarge() != large; });
  Random::Shuffle(seams);
  seams.resize(PickCount(seams.size(), large));
  return seams;
}

template <class Test>
void EndRipplesWhere(Test test) {
  std::erase_if(ripples, [&](const Ripple& ripple) {
    if (!test(ripple)) return false;
    TimerMgr::CloseIfOpen(ripple.timer);
    PoolMgr_ShowWaterRippleAnimation.RecycleOne(ripple.animation);
    return true;
  });
}

void Play(const Seam& seam) {
  if (std::ranges::any_of(ripples, [&](const Ripple& ripple) { return ripple.seam == seam && ripple.animation; }))
    return;

  Vec2 sum{0};
  for (const Point cell : seam->cells) sum += MapMgr::GetPointCenterPosition(cell);
  const Loan<SkeletonAnimation> animation = PoolMgr_ShowWaterRippleAnimation.Get();
  animation->GetNode().SetPosition(Vec3(sum / static_cast<float>(seam->cells.size()), 0));
  const char* name = seam->IsLarge() ? "idle2" : "idle";
  animation->Play(name);
  const auto giveBack = [animation] { PoolMgr_ShowWaterRippleAnimation.RecycleOne(animation); };
  ripples.push_back({seam, TimerMgr::StartOneTimerWithSecond(animation->Length(name), giveBack, true), animation});
}

/// One cycle, which starts the next.
void ShowWaterRippleAnimation() {
  TimerMgr::CloseIfOpen(timer1);
  if (GameMgr::GetGameState() != GameState::MainScene) return;

  EndRipplesWhere([](const Ripple& ripple) { return TimerMgr::GetTimerStatus(ripple.timer) == TimerStatus::Closed; });
  for (const bool large : {false, true}) {
    for (const Seam& seam : CheckPosToShow(large)) {
      const float delay = Random::Range(kShortestDelay, kCycleSeconds);
      ripples.push_back({seam, TimerMgr::StartOneTimerWithSecond(delay, [seam] { Play(seam); }, true)});
    }
  }
  timer1 = TimerMgr::StartOneTimerWithSecond(kCycleSeconds, ShowWaterRippleAnimation, true);
}

void EventBirthNewWaterHandler(Point cell) { GetChangeWaterRipple(cell); }

void EventChangeVectorHandler(Point cell) {
  const auto involves = [&](const Seam& seam) { return std::ranges::count(seam->cells, cell) > 0; };
  EndRipplesWhere([&](const Ripple& ripple) { return involves(ripple.seam); });
  std::erase_if(candidates, involves);
}

/// Finds every seam of the base camp anew.
void RefreshGridList() {
  candidates.clear();
  for (const Point cell : MapMgr::baseCampLoad->WaterGridList) GetWaterRipple(cell);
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
  EndRipplesWhere([](const Ripple&) { return true; });
  candidates.clear();
}

const std::vector<Seam>& Candidates() { return candidates; }

}  // namespace WaterRippleMgr

void RegisterWaterRippleMgr() {
  using namespace WaterRippleMgr;
  Event_BirthNewWater.Add(&EventBirthNewWaterHandler);
  Event_ChangeVector.Add(&EventChangeVectorHandler);
  // After a manual reconnection the map is built anew, and that starts the ripples.
  ModelMgr::RegisterDisconnect(
      {.OnAutoDisconnected = ClearAnimation, .OnAutoReconnection = Restart, .OnManualDisconnected = ClearAnimation});
}
