// The blast of an explosion on one cell.
#pragma once

#include "base/point.h"
#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"
#include "resources/view_pool.h"

class BombBox : public Component {
 public:
  /// Goes off within a second, and then back to its pool. Gives the length of the blast.
  float PlayBombBoxAnimation(Point point);
  /// At once, and without a response.
  float PlayBlast();

  /// Half-way through the blast. The listeners are dropped when the box goes back.
  Event<Point> Event_BombResponse;

 private:
  Handle<SkeletonAnimation> skeletonAnimation;
  BINDINGS(BombBox, skeletonAnimation)
};

class BombBoxPool : public ViewPool<BombBox> {
 public:
  BombBoxPool();

  /// A blast on that cell, which goes back by itself.
  Loan<BombBox> GetBombBox(Point point);
};

inline BombBoxPool PoolMgr_BombBox;
