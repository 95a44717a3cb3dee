// The stars of a chapter or a fight level: a place for each that can be earned, and a star on those that are.
#pragma once

#include "ui/bindable_view.h"

/// Its three children are the places, each with a child "earned".
class LevelStars : public BindableView {
 public:
  /// A chapter has a place for each task, and a fight level three. Without `isShow` no place shows.
  void StarShowLogic(bool isShow, int level);
  /// Puts a star on the first places.
  void ShowEarned(int earned);

 private:
  /// Where the places stand when there are one, two or three: x and y of each in turn.
  std::vector<float> star1Pos, star2Pos, star3Pos;
  /// Degrees by which the outer two of three lean outwards.
  float tilt = 0;
  BINDINGS(LevelStars, star1Pos, star2Pos, star3Pos, tilt)
};
