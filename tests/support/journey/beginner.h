// Plays a map by taps and drags alone, as an attentive beginner would.
#pragma once

#include <array>
#include <chrono>
#include <set>

#include "base/point.h"
#include "support/player.h"

class MapObject;

std::vector<Point> HealthyCells();

/// In a fight, drags each card of the army, as a careless player would, onto the open ground nearest to the middle of
/// the defences.
void DeployTheWholeArmy(Player& player);
/// In a fight, leads the army as the guided levels teach: the sturdiest card first, on the open ground nearest to the
/// first tower, to draw its fire, and the others three seconds later, three cells further back.
void DeployTheArmyWithThought(Player& player);

class Beginner {
 public:
  /// In a chapter, a beginner looks on for a while after each move; a hasty one moves again as soon as the client lets
  /// a merge's outputs be used.
  explicit Beginner(Player& player, std::chrono::milliseconds pauseInChapters = std::chrono::seconds(3))
      : player_(player), pauseInChapters_(pauseInChapters) {}

  /// Does the most pressing thing, or looks on for a moment.
  void Move();
  /// Merges no more of that object, as a player who plays on before winning.
  void LeaveAlone(int objectId) { leftAlone_.insert(objectId); }

 private:
  bool TapIfThere(std::string_view button);
  bool CloseWindow();
  bool ClaimTask();
  bool OpenArea();
  bool OpenBubble();
  bool Feed();
  bool Merge();
  bool MergeAt(Point anchor);
  bool TapSomething();
  void SendMonster();

  bool InReach(Loan<MapObject> object);
  bool TryTap(Loan<MapObject> object);
  /// A drag that came to nothing is not tried again within the minute.
  bool IsNewTry(Point target);

  Player& player_;
  std::chrono::milliseconds pauseInChapters_;
  std::set<int> leftAlone_;
  std::set<std::array<int, 4>> tried_;
};
