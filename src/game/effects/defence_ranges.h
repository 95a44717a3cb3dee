// How far a defence building or a creature reaches, for the marks that show it.
#pragma once

#include <optional>

class MapObject;
class Node;

/// Radii are in cells.
struct DefenceRanges {
  enum class Kind { Patrol, Tower, Trap, Monster };

  /// Empty for an object that shows no range.
  static std::optional<DefenceRanges> Of(const MapObject& object);
  /// Puts a mark on the centre of the object's footprint, to move with it.
  void Attach(Node& mark, const MapObject& object) const;

  Kind kind;
  float outer;
  float inner = 0;
  /// The inner ring is a mortar's blind spot rather than a second reach.
  bool blindInside = false;
};
