// The attacker's side of a battle as plain data: the cards of the lineup, and the deployments made from them, with the
// rule by which a deployment is allowed. The game's tap and the server's judge both go by it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "data.pb.h"

class DefenceField;

/// One card of the army in a battle.
struct ArmyCard {
  /// As the game deals it: as many units as one monster of that id leads.
  static ArmyCard Of(int monsterId, bool reinforcement = false);

  int monsterId = 0;
  int count = 0;               ///< Units that it holds at the start.
  bool reinforcement = false;  ///< The attacker's reinforcement, deployed as `PVPReinforceBattle`.
};

/// The cards in the order in which deployments name them: the attacker's reinforcement first when the battle offers
/// one, then a card for each creature of the lineup.
using AttackArmy = std::vector<ArmyCard>;

/// One unit brought into the battle.
struct Deployment {
  std::int64_t timeMs = 0;  ///< It enters in the step of exactly this battle time.
  int card = 0;             ///< Its index in the army.
  int monsterId = 0;
  bool reinforcement = false;
  Vec2 position;  ///< In calculate space, as the report spells it.
};

/// From a report's item; nothing for an item that is no deployment, names no known monster, or has a position that is
/// no number or lies far beyond any map.
std::optional<Deployment> DeploymentOf(const data::PVPItem& item);

namespace DeploymentRule {

/// How far the game scatters a unit around the point that was tapped, in calculate space.
inline constexpr float kScatterRadius = 0.75f;

/// Whether a unit may be put down at a point of the map, as the tap tests it: a point in the ring around the
/// buildings is refused, any other, on the map or beside it, is allowed.
bool AllowsPoint(const DefenceField& field, Vec2 mapPoint);
/// Whether a reported position may come from an allowed tap: a tap can reach it, and some point within the scatter
/// around it is allowed.
bool AllowsPosition(const DefenceField& field, Vec2 position);
/// Whether a tap can land on a point of the map, or beside it: the camera of a battle is held to the land shown and a
/// margin around it, and shows at most as much of the map as its widest view on the widest screen.
bool IsWithinReach(const DefenceField& field, Vec2 mapPoint);
/// The rectangle of the map's points that a tap can reach, with a little slack; empty for a map without land.
Rect ReachOf(const DefenceField& field);

enum class Fault {
  None,
  NoSuchCard,     ///< The card's index is not in the army.
  OtherMonster,   ///< The unit is not the card's monster, or not of the card's kind.
  CardSpent,      ///< The card has no unit left.
  ForbiddenCell,  ///< Too near a building.
  OutOfOrder,     ///< Earlier than the deployment before it.
  TooLate,        ///< After the battle's end.
};

struct Verdict {
  Fault fault = Fault::None;
  std::size_t index = 0;  ///< Of the first deployment at fault.
};

/// Checks every deployment of a battle that ended at `endMs`, in order, against the army and the field.
Verdict Check(const DefenceField& field, const AttackArmy& army, const std::vector<Deployment>& deployments,
              std::int64_t endMs);

}  // namespace DeploymentRule
