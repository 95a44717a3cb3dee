#include "battle/attack_army.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_results.h"
#include "battle/battle_space.h"
#include "battle/defence_field.h"
#include "battle/fight_camera.h"
#include "tables/table_data_mgr.h"

namespace {

/// In calculate space, far beyond any map. The path search needs memory for all the land up to a unit.
constexpr float kFarthestPosition = 1000;
/// What the seven digits of a report may take off a position.
constexpr float kReportedSlack = 0.001f;

/// What rounds between the scene and the field.
constexpr float kRoundingSlack = 0.25f;
/// Taken beyond what the camera of a battle may show at rest: the shake of a falling keep, the scatter of a unit around
/// the point tapped, and what rounds.
constexpr float kReachSlack = FightCamera::kShakeStrength + DeploymentRule::kScatterRadius + kRoundingSlack;

/// The distance from a position to a cell, in calculate space, where a cell is a square turned by 45 degrees.
float DistanceToCell(Vec2 position, Point cell) {
  const float across = position.x / BattleSpace::kGridWidth;
  const float up = position.y / BattleSpace::kGridHeight;
  const Vec2 onGrid{across + up, up - across};
  const float dx = std::max({static_cast<float>(cell.x) - onGrid.x, 0.f, onGrid.x - static_cast<float>(cell.x + 1)});
  const float dy = std::max({static_cast<float>(cell.y) - onGrid.y, 0.f, onGrid.y - static_cast<float>(cell.y + 1)});
  // A step of one cell along the grid is the side of the square.
  return std::sqrt(dx * dx + dy * dy) * std::sqrt(BattleSpace::kHalfGridWidth * BattleSpace::kHalfGridWidth +
                                                  BattleSpace::kHalfGridHeight * BattleSpace::kHalfGridHeight);
}

}  // namespace

ArmyCard ArmyCard::Of(int monsterId, bool reinforcement) {
  const auto row = TableDataMgr::TryGetSingleMonsterTableData(monsterId);
  return {.monsterId = monsterId, .count = row ? row->soldierNumber : 0, .reinforcement = reinforcement};
}

std::optional<Deployment> DeploymentOf(const data::PVPItem& item) {
  if (item.event() != data::PVPJoinBattle && item.event() != data::PVPReinforceBattle) return std::nullopt;
  const data::PVPObjectData& unit = item.process();
  const std::optional<Vec2> position = ParsePosition(unit.position());
  if (!position || glm::length(*position) > kFarthestPosition) return std::nullopt;
  if (!TableDataMgr::TryGetSingleMonsterTableData(static_cast<int>(unit.id()))) return std::nullopt;
  return Deployment{.timeMs = item.time(),
                    .card = static_cast<int>(unit.index()),
                    .monsterId = static_cast<int>(unit.id()),
                    .reinforcement = item.event() == data::PVPReinforceBattle,
                    .position = *position};
}

namespace DeploymentRule {

bool AllowsPoint(const DefenceField& field, Vec2 mapPoint) {
  return !field.IsForbidden(DefenceField::CellAt(mapPoint));
}

Rect ReachOf(const DefenceField& field) {
  const Rect land = field.LandBounds();
  if (land.Empty()) return {};
  // The camera is held to the land shown and its margins, and sees the middle of a smaller range with its whole view.
  const Rect range{land.min - FightCamera::kMarginBelow, land.max + FightCamera::kMarginAbove};
  const Vec2 half = glm::max(range.Size() / 2.f, Vec2(FightCamera::kWidestHalfWidth, FightCamera::kWidestHalfHeight));
  return Rect::Around(range.Center(), 2.f * (half + kReachSlack));
}

bool IsWithinReach(const DefenceField& field, Vec2 mapPoint) {
  const Rect reach = ReachOf(field);
  return glm::all(glm::greaterThanEqual(mapPoint, reach.min)) && glm::all(glm::lessThanEqual(mapPoint, reach.max));
}

bool AllowsPosition(const DefenceField& field, Vec2 position) {
  // Calculate space doubles the map's heights. The slack of the reach holds the scatter.
  if (!IsWithinReach(field, {position.x, position.y / 2})) return false;
  const Point cell = BattleSpace::GetThePointByCalculatePosition(position);
  if (!field.IsForbidden(cell)) return true;
  // The scatter is shorter than a cell, so the tap was on this cell or on one of its neighbours.
  return std::ranges::any_of(Point::kNeighbour, [&](Point step) {
    return !field.IsForbidden(cell + step) && DistanceToCell(position, cell + step) < kScatterRadius + kReportedSlack;
  });
}

Verdict Check(const DefenceField& field, const AttackArmy& army, const std::vector<Deployment>& deployments,
              std::int64_t endMs) {
  std::vector<int> left;
  for (const ArmyCard& card : army) left.push_back(card.count);
  std::int64_t lastMs = 0;
  for (std::size_t i = 0; i < deployments.size(); ++i) {
    const Deployment& deployment = deployments[i];
    const auto fault = [&]() {
      if (deployment.card < 0 || deployment.card >= std::ssize(army)) return Fault::NoSuchCard;
      const ArmyCard& card = army[deployment.card];
      if (card.monsterId != deployment.monsterId || card.reinforcement != deployment.reinforcement)
        return Fault::OtherMonster;
      if (left[deployment.card] < 1) return Fault::CardSpent;
      if (!AllowsPosition(field, deployment.position)) return Fault::ForbiddenCell;
      if (deployment.timeMs < lastMs) return Fault::OutOfOrder;
      if (deployment.timeMs > endMs) return Fault::TooLate;
      return Fault::None;
    }();
    if (fault != Fault::None) return {fault, i};
    --left[deployment.card];
    lastMs = deployment.timeMs;
  }
  return {};
}

}  // namespace DeploymentRule
