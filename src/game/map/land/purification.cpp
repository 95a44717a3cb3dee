/*
 * Sends particles of purifying power to nearby dead cells and credits the cells when they land. A
 * launch draws a target, enters the particle in the shared dictionary and starts its flight; the
 * landing lets the cell absorb what it needs. Power left over is broken down into new particles
 * that start from that cell, until it is used up or finds no target. The size of the dictionary
 * limits how many particles such a breakdown makes.
 */
#include "game/map/land/purification.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/debug.h"
#include "base/random.h"
#include "engine/particles/particle_system.h"
#include "framework/timer_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/defence/land_effects.h"
#include "game/hud/land/dead_land_purification_component.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/placement.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

constexpr size_t kCandidateCells = 3;
/// With more than this in flight, left-over power travels as one particle.
constexpr int PurificationCountLimit = 25;
constexpr int kBulkParticle = 601003;
// A landed particle stays in the dictionary for this long, and so still counts as in flight.
constexpr float kLingerSeconds = 0.5f;

/// The particles in flight, by their numbers, which are never used again.
OrderedMap<int, Loan<MapObject>> purificationDict;
int purificationIndex = 0;

// A number that is gone is ignored, which makes a timer harmless that fires after
// `ClearPurificationEffect` has emptied the dictionary.
void Retire(int index) {
  if (!purificationDict.contains(index)) return;
  const Loan<MapObject> particle = purificationDict.at(index);
  purificationDict.erase(index);
  if (particle) {
    // The position and the visibility are put back before the particle is handed over for removal.
    particle->EntityTransform()->SetLocalPosition(particle->entityLocalPosition);
    particle->EntityTransform()->SetActive(false);
    RemoveDoNotSaveFloatingEntity(particle);
  }
  if (!IsPurifying()) Debug::Log("可以进行其他操作");
}

/// Gives the cell what it needs of the power, and the caller the rest.
int Absorb(MapGridData& cell, int power) {
  const Ref<const DeadLandTableData> deadLand = cell.deadLandTableData;
  if (!deadLand) return power;  // another particle was faster
  const int gathered = cell.CurPurificationValue();
  const int need = deadLand->pureNeed - gathered;
  if (need <= 0) {
    Debug::LogError(need < 0 ? "致命错误: 净化值赋值有问题， 居然会有负数"
                             : "致命错误: 此地块已经被净化，但是死地仍然存在");
    return power;
  }
  Debug::Log(Format("错误排查:格子{0}, deadId  {1} needValue:{2} ", cell.point.ToString(), deadLand->id, need) +
             Format("cur {0} table {1}", gathered, deadLand->pureNeed));

  const int taken = std::min(power, need);
  const bool cured = taken == need;
  ShowDeadTip(gathered, gathered + taken, deadLand->pureNeed, cell.point, false);
  cell.SetCurPurificationValue(gathered + taken);
  BaseCampModel::SendUpdateTerrainEvent(cell.point.x, cell.point.y, taken,
                                        cured ? data::GridStateUnlockAndCured : data::GridStateUnlockAndDead);
  // The experience and the animation are given once, by the particle that completes the cell.
  if (cured && ComUtil::CanSendToServer()) {
    ComUtil::ModifySupplies(data::VariableExp, deadLand->exp);
    CreateFightDefUnlockAnimationLandEffect(GetWorldPosByPoint(cell.point));
  }
  return power - taken;
}

void LifePowerPurificationMapGridProcess(const Ref<MapGrid>& target, int power) {
  const int rest = Absorb(*target->data, power);
  // The rest sets out from the cell that was just reached, not from where the first particle
  // began.
  if (rest > 0) BreakDownPurificationPower(target->GetPoint(), rest);
}

void PurificationTweenFinish(Handle<MapObject> particle, int power) {
  SoundMgr::PlayGameVioce(Sounds::kPurify);
  const int index = particle->purificationIndex;
  // After `ClearPurificationEffect` the number is unknown, and a late landing gives its cell no
  // power.
  if (!purificationDict.contains(index)) return;
  if (power > 0) LifePowerPurificationMapGridProcess(particle->purifyTargetGrid, power);
  TimerMgr::StartOneTimerWithSecond(kLingerSeconds, [index] { Retire(index); }, true);
}

Loan<MapObject> Launch(int id, Point from, const Ref<MapGrid>& target, int power) {
  const Loan<MapObject> particle = AddDoNotSaveFloatingEntityByPos(GetWorldPosByPoint(from), id);
  particle->purificationIndex = purificationIndex++;
  // Entered before the flight starts, because `PurificationTweenFinish` ignores a particle that is
  // not in the dictionary.
  purificationDict.Add(particle->purificationIndex, particle);
  particle->PurificationPowerMoveTo(target, power, PurificationTweenFinish);
  return particle;
}

int PowerOf(int particleId) {
  const auto row = TableDataMgr::GetSingleLifePowerDataTableData(particleId);
  return row ? row->value : 0;
}

}  // namespace

// Near cells and low levels weigh more. Distances 1 and 2.5 at levels 1 and 2 give a reach of 2 +
// 1 = 3, and weights of 2 / 1 = 2 and 0.5 / 4 = 0.125. The reach exceeds the farthest distance by
// at least a half, so no weight is zero or negative. Levels must be at least 1, as the square
// divides.
std::vector<float> DeadLandWeights(const std::vector<DeadLandCandidate>& candidates) {
  float farthest = 0;
  for (const DeadLandCandidate& candidate : candidates) farthest = std::max(farthest, candidate.distance);
  const float reach = std::nearbyint(farthest) + 1;  // a half rounds to even

  std::vector<float> weights;
  for (const auto& [distance, level] : candidates)
    weights.push_back((reach - distance) / static_cast<float>(level * level));
  return weights;
}

// A power of 0 stands for the value in the particle's table row. Each particle carries the full
// power and draws its own target, so the list is shorter than the count when no dead cell is
// found.
MapObjectList CreatePurificationPowerLogic(Point from, Article particles, int power) {
  if (power == 0) power = PowerOf(particles.id);
  if (power < 1) {
    Debug::LogError("错误 ：找Varnel ---->>>> 创建精华例子时 发过来的能量值为 0");
    return {};
  }
  MapObjectList launched;
  for (int i = 0; i < particles.count; ++i) {
    if (const Ref<MapGrid> target = FindDeadLandGrid(from))
      launched.push_back(Launch(particles.id, from, target, power));
  }
  return launched;
}

void BreakDownPurificationPower(Point from, int power) {
  auto kinds = TableDataMgr::GetAllLifePowerDataTableData();
  std::ranges::sort(kinds, std::greater{}, [](const auto& kind) { return kind->id; });
  // Works like giving change, from the highest id down. With values of 10, 3 and 1, a power of 17
  // becomes one particle of 10, two of 3 and one of 1. What is smaller than every value is
  // dropped.
  for (const auto& kind : kinds) {
    if (CurRuningPurificationCount() > PurificationCountLimit) {
      if (power > 0) CreatePurificationPowerLogic(from, {kBulkParticle, 1}, power);
      return;
    }
    // This also keeps a value of zero away from the division below.
    if (kind->value < 1 || power < kind->value) continue;
    CreatePurificationPowerLogic(from, {kind->id, power / kind->value});
    power %= kind->value;
  }
}

// The spiral starts at the point, so the search ends with the first three dead cells around it.
// The list is shorter, or empty, if the map has fewer within reach.
std::vector<Ref<MapGrid>> GetUnLockButDeadMapGrids(Point point) {
  std::vector<Ref<MapGrid>> dead;
  for (const Point near : SpiralOrder(point, Point::kOne, LandTile().MapHeight())) {
    const Ref<MapGrid> cell = GetMapGrid(near);
    if (cell && cell->State() == MapGridState::UnlockButDead) dead.push_back(cell);
    if (dead.size() == kCandidateCells) break;
  }
  return dead;
}

Ref<MapGrid> FindDeadLandGrid(Point start) {
  const std::vector<Ref<MapGrid>> cells = GetUnLockButDeadMapGrids(start);
  if (cells.empty()) return {};

  const Vec2 origin = GetWorldPosByPoint(start);
  std::vector<DeadLandCandidate> candidates;
  // A level below 1 is raised to 1, as `DeadLandWeights` requires.
  for (const Ref<MapGrid>& cell : cells)
    candidates.push_back(
        {glm::distance(origin, Vec2(GetWorldPosByPoint(cell->GetPoint()))), std::max(cell->data->GetRot(), 1)});
  std::vector<float> bounds = DeadLandWeights(candidates);
  // The running sums turn the weights into adjoining ranges: 2 and 0.125 become the bounds 2 and
  // 2.125, so a draw of 1.5 picks the first cell and one of 2.05 the second.
  std::partial_sum(bounds.begin(), bounds.end(), bounds.begin());
  const auto drawn = std::ranges::lower_bound(bounds, Random::Range(0.f, bounds.back()));
  return drawn == bounds.end() ? cells.front() : cells[drawn - bounds.begin()];
}

int CurRuningPurificationCount() { return static_cast<int>(purificationDict.size()); }

// The dictionary is emptied before the flights are stopped, so the count is zero at once and
// timers still waiting find nothing to retire.
void ClearPurificationEffect() {
  for (const auto& [index, particle] : std::exchange(purificationDict, {})) {
    if (particle) Tweens::Kill(particle->GetNode());
  }
}

// A cell that already has a display gets it updated, so no second one is put over it.
void ShowDeadTip(const Ref<const DeadLandTableData>& deadLand, Point point) {
  if (const auto shown = DeadLandPurificationComponent::deadLandDict.ValueOr(point))
    shown->Show(deadLand);
  else
    DeadLandPurificationComponent::ShowSliderComponent(deadLand, point);
}

void SetPurificationEffectTime(const Node& effect, float seconds) {
  for (const Handle<ParticleSystem>& system : effect.GetComponentsInChildren<ParticleSystem>()) {
    // Each system is stopped before its duration changes and then started afresh, so that the new
    // length holds for the whole run.
    system->Stop();
    system->SetLooping(false);
    system->SetDuration(seconds);
    system->Play();
  }
}

void MergeGetProducePurifyingParticle(const MapObjectTableData& row, int count) {
  const int factor = ConstValue(GameConst::kPurificationFactor);
  Debug::Log(Format("净化值:{0} = 系数: {1} * 品质: {2} * 产出数量: {3}", factor * row.rarity * count, factor,
                    row.rarity, count));
}

}  // namespace MapMgr
