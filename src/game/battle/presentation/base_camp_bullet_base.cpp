/*
 * Flies a bullet from the shooter's muzzle to its target, one step a frame, and hands over the hit
 * on arrival. Initialize has to come first, as it sets the start, the speed and the flag without
 * which OnUpdate does nothing. OnUpdate then follows the victim, tests for arrival and otherwise
 * lets MoveToTarget move the picture through the BulletFlight on the same node. A hit goes to the
 * tutorial while its defensive section runs, and to the map otherwise.
 */
#include "game/battle/presentation/base_camp_bullet_base.h"

#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "game/battle/presentation/bullet_flight.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/creatures/attacking.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(BaseCampBulletBase)

namespace {

// In world units.
constexpr float kHitDistance = 0.2f;
constexpr float kChargeGap = 1.2f;
constexpr float kChargeReach = 0.5f;

}  // namespace

void BaseCampBulletBase::Initialize(int bulletId, Loan<MapObject> shooter, Loan<MapObject> target,
                                    Vec2 targetPosition) {
  id = bulletId;
  tableData = TableDataMgr::GetSingleBulletTableData(id);
  attacker = shooter;
  victim = target;
  viewStartPos = shooter->AttackBonePos();
  viewTargetPos = targetPosition;
  isAlive = true;

  initDirection_ = viewTargetPos - viewStartPos;
  bulletSpeed_ = shooter->Data()->bulletSpeed;
  // A distance of 6 at speed 3 takes 2 seconds. Without a speed the time is 0, and an arc then
  // jumps straight to its target.
  totalTimeSeconds_ = bulletSpeed_ > 0 ? glm::length(initDirection_) / bulletSpeed_ : 0;
  timer_ = 0;
  GetComponent<BulletFlight>()->Launch(viewStartPos, viewTargetPos);
}

void BaseCampBulletBase::OnUpdate() {
  if (!isAlive) return;
  if (victim) viewTargetPos = victim->LogicPosition();
  const Vec2 way = viewTargetPos - Vec2(GetNode().Position());
  // The launch direction shows when the bullet has passed its target: launched along (4, 0) and
  // now 0.3 beyond, the product is -1.2. This catches a fast bullet whose step leaps over the hit
  // distance.
  const bool arrived = glm::dot(initDirection_, way) <= 0 || glm::length(way) < kHitDistance;
  if (!arrived && MoveToTarget()) return;
  // The hit is handed over while attacker and victim are still set; Clear would empty them.
  ReachTheGoal();
  RecycleTheBullet();
}

bool BaseCampBulletBase::MoveToTarget() {
  BulletFlight& flight = *GetComponent<BulletFlight>();
  const Vec2 position = GetNode().Position();
  const auto flyTowards = [&](Vec2 aim) {
    flight.MoveTo(MoveTowards(Vec3(position, 0), Vec3(aim, 0), bulletSpeed_ * Time::Delta()));
  };

  switch (flight.GetPath()) {
    case BulletFlight::Path::Straight:
      flyTowards(viewTargetPos);
      break;
    case BulletFlight::Path::Arc:
      // The cap keeps an arc from running on past its end. At the full time the point is the
      // target itself, so the next frame counts as arrival if the target rests.
      timer_ = std::min(timer_ + Time::Delta(), totalTimeSeconds_);
      flight.MoveTo(BulletFlight::ArcPoint(viewStartPos, viewTargetPos, bulletSpeed_, totalTimeSeconds_, timer_));
      break;
    case BulletFlight::Path::Charge: {
      const Vec2 stop = BulletFlight::ShortOf(viewStartPos, viewTargetPos, kChargeGap);
      // From this close, the stopping point would lie at or behind the muzzle, so the hit comes at
      // once.
      if (glm::distance(viewStartPos, viewTargetPos) <= kChargeGap) return false;
      // With the target 5 units away the stop is at 3.8, and the charge ends once the bullet is
      // within 0.5 of it, beyond 3.3.
      if (glm::distance(position, stop) < kChargeReach) return false;
      flyTowards(stop);
      break;
    }
    case BulletFlight::Path::InPlace:
      break;
  }
  return true;
}

void BaseCampBulletBase::ReachTheGoal() {
  isAlive = false;
  if (NoviceGuideSystem::IsRunning(NoviceGuideSection::Defensive)) {
    NoviceGuideMgr::BulletHitTheTarget(this);
  } else {
    MapMgr::BulletHitTheTarget(this);
  }
}

void BaseCampBulletBase::RecycleTheBullet() { FightingSystem::RecycleTheBullet(this); }

void BaseCampBulletBase::SetSortingLayer(std::string_view layer, int order) {
  for (const auto& renderer : GetNode().GetComponentsInChildren<Renderer>(Inactive::Include)) {
    renderer->SetSortingLayer(layer);
    renderer->SetSortingOrder(order);
  }
}

void BaseCampBulletBase::Clear() {
  id = 0;
  tableData = nullptr;
  attacker = victim = nullptr;
  viewStartPos = viewTargetPos = Vec2(0);
  isAlive = false;
}
