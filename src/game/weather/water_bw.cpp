/*
 * Scatters wave animations over the sea around the base camp. Creating them first takes back the
 * old ones, then collects the cells and borrows one pooled wave for each. From there a wave drives
 * itself: its timer moves it, picks its fade and animation, and sets the timer again for the
 * length of one play.
 */
#include "game/weather/water_bw.h"

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/a_path.h"
#include "game/map/manager/map_mgr.h"
#include "resources/view_pool.h"

REGISTER_COMPONENT(WaterBW)

namespace {

/// The waves run towards it, and fade with their distance from it.
constexpr Point kCentre{20, 20};
constexpr float kOpaqueDistance = 30;
constexpr float kFadePerUnit = 0.01f;
constexpr float kLeastOffset = -8, kGreatestOffset = 9;
constexpr int kLongestFirstWait = 5;

// The cells from one wave to the next: on the map, and on the strip beyond its north and east edges.
constexpr Point kMapSpacing{8, 6}, kStripSpacing{4, 3};
constexpr int kCampSide = 41;
constexpr int kStripFirst = -5, kStripLast = 44;

ViewPool<WaterBW> PoolMgr_WaterBW{"WaterBW", [] { return MapMgr::baseCampLoad->poolTransParent; }};

/// Within the camp's own node, since the camp may be built while another map is the current one.
Vec2 PositionOf(Point cell) { return A_Point{cell}.Postion(); }

bool IsOnLattice(Point cell, Point spacing) { return cell.x % spacing.x == 0 && cell.y % spacing.y == 0; }

std::vector<Point> WaveCells() {
  std::vector<Point> cells;
  for (const Ref<MapGrid>& grid : *MapMgr::baseCampLoad->cacheMapGrids) {
    if (!grid->land && IsOnLattice(grid->GetPoint(), kMapSpacing)) cells.push_back(grid->GetPoint());
  }
  // The first loop covers the cells without land, this one only cells with x or y of at least 41.
  // (-4, 42) qualifies: 42 reaches the strip, and both remainders are 0.
  for (int x = kStripFirst; x <= kStripLast; ++x) {
    for (int y = kStripFirst; y <= kStripLast; ++y) {
      const Point cell{x, y};
      const bool onStrip = std::max(x, y) >= kCampSide && IsOnLattice(cell, kStripSpacing);
      // A strip cell that the first loop already took would otherwise get two waves.
      if (onStrip && std::ranges::count(cells, cell) == 0) cells.push_back(cell);
    }
  }
  return cells;
}

// A zero x counts as right. A zero y counts as lower on the left and upper on the right, so the
// centre itself gives "youshang".
const char* AnimationOfQuadrant(Vec2 fromCentre) {
  if (fromCentre.x < 0) return fromCentre.y > 0 ? "zuoshang" : "zuoxia";
  return fromCentre.y < 0 ? "youxia" : "youshang";
}

}  // namespace

void WaterBW::CreateBW() {
  RecycleBW();
  for (const Point cell : WaveCells()) PoolMgr_WaterBW.Get()->Show(PositionOf(cell));
}

void WaterBW::RecycleBW() {
  // Must precede the recycling: a timer left open could call RefreshBW on a wave that is back in
  // the pool and show it again.
  for (const Loan<WaterBW>& wave : PoolMgr_WaterBW.Live()) TimerMgr::CloseIfOpen(wave->timer_);
  PoolMgr_WaterBW.RecycleAll();
}

void WaterBW::Show(Vec2 basePos) {
  basePos_ = basePos;
  loadAnimation->SetActive(false);
  // The integer range leaves out its upper end, so the wait is 1 to 5 whole seconds and the waves
  // do not all start together.
  Wait(Random::Range(1, kLongestFirstWait + 1));
}

void WaterBW::Wait(float seconds) {
  timer_ = TimerMgr::StartOneTimerWithSecond(seconds, Guarded(this, [this] { RefreshBW(); }), true);
}

void WaterBW::RefreshBW() {
  // Offset from the stored base and not from the last spot, so a wave never drifts away from its
  // cell.
  const Vec2 position =
      basePos_ + Vec2{Random::Range(kLeastOffset, kGreatestOffset), Random::Range(kLeastOffset, kGreatestOffset)};
  GetNode().SetLocalPosition(Vec3(position, 0));

  const Vec2 fromCentre = position - PositionOf(kCentre);
  const float distance = glm::length(fromCentre);
  // Alpha is 1 up to distance 30, then follows the full distance: 0.6 at 40, and 0 from 100 on.
  loadAnimation->SetColor({1, 1, 1, distance <= kOpaqueDistance ? 1 : std::max(1 - kFadePerUnit * distance, 0.f)});
  loadAnimation->ClearTracks();
  loadAnimation->SetActive(true);
  const char* animation = AnimationOfQuadrant(fromCentre);
  loadAnimation->Loop(animation);
  Wait(loadAnimation->Length(animation));
}
