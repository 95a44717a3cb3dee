// Plans an attacking monster's walk: to the first wall in its way, or to a place from which it reaches its victim.
#pragma once

#include <span>

#include "battle/cell_search.h"
#include "battle/simple_random.h"

/// Valid until the next plan.
struct Route {
  LogicMapObject* target;  ///< The victim, or the wall to break first; null if there is nothing to attack.
  const std::vector<Vec2>& waypoints;
};

class RoutePlanner {
 public:
  RoutePlanner(const BattleUnits& units, SimpleRandom& random) : units_(units), random_(random) {}

  /// To the first candidate that is in range already, or else to the one with the cheapest path.
  Route ChoiceTheTarget(const LogicMapObject& attacker, std::span<LogicMapObject* const> candidates);
  Route GetThePathToTheTarget(const LogicMapObject& attacker, LogicMapObject& victim);

 private:
  /// Cuts the path after the first wall on it, which is then what to attack.
  LogicMapObject& CorrectionTheTargetPath_Second(LogicMapObject& target);
  LogicMapObject& CorrectionTheTargetPath(const LogicMapObject& attacker, LogicMapObject& target);
  Route Approach(const LogicMapObject& attacker, LogicMapObject& target, Vec2 end);
  void ConvertNodeListToPositionList(Vec2 start, Vec2 end);
  void OptimizeTheTargetPath();
  bool IsBlocked(Vec2 from, Vec2 to) const;
  std::optional<Vec2> CalculateTheAttackPosition(const LogicMapObject& attacker, const LogicMapObject& victim);

  const BattleUnits& units_;
  SimpleRandom& random_;
  CellSearch search_;
  std::vector<Point> nodeList_;
  std::vector<Point> trialPath_;
  std::vector<Vec2> positionList_;
  std::vector<Vec2> tempAttackPositionList_;
};
