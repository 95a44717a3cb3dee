/*
 * Overrides the "ik" bone of three kinds of tower so that they point at the unit they attack. Aim
 * looks up the target, works out the point to hit and picks the treatment by object type; one type
 * also gets a ray drawn from its muzzle. Rays come from a shared pool and are held in a map under
 * the tower's logic index, so whoever ends an attack or gives up a view has to call StopAiming or
 * ForgetAim to return them.
 */
#include "game/battle/presentation/aiming.h"

#include <map>

#include "battle/logic_map_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/battle/presentation/unit_views.h"
#include "game/common/com_util/object_offsets.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "resources/view_pool.h"
#include "tables/table_data_mgr.h"

namespace BattleSystem {
namespace {

// Object types.
constexpr int kArrowTower = 4101;
constexpr int SpecialIk_4102 = 4102;
constexpr int SpecialIk_4103 = 4103;

constexpr char kAimBone[] = "ik";
constexpr float kAimLength = 10;
constexpr float kSteepestDegrees = 90;
constexpr float kFlattestDegrees = 45;

ViewPool<SpriteRenderer> rayPool{"TowerRay"};
std::map<int, Loan<SpriteRenderer>> rays;  ///< By the tower's index.

Vec2 HitPoint(const MapObject& view, const LogicMapObject& target) {
  const auto bullet = TableDataMgr::TryGetSingleBulletTableData(view.GetLogicMapObject()->staticData.bulletId);
  // Without a bullet row the whole offset of the target counts; with one, a hitPointOffset of 0.5
  // aims at half of it.
  const float share = bullet ? bullet->hitPointOffset : 1;
  return target.runtimeData.ActualPosition() + Vec2(ComUtil::GetMapObjectOffset(target.id)) * share;
}

/// A mortar leans the more, the further to the side its target is.
void SpecialTreatment_4102(const MapObject& view, Vec2 hitPoint) {
  const float dx = view.EntityTransform()->Position().x - hitPoint.x;
  const double range = view.GetLogicMapObject()->staticData.maxAttackDistance * BattleSpace::kGridWidth;
  // A target straight above or below gives 90 degrees, one at full range to the side 45, and one
  // at half the range 67.5.
  const float lean = Lerp(kSteepestDegrees, kFlattestDegrees, std::abs(dx) / range);
  // A positive dx means that the target is to the left, so the angle is mirrored: 45 becomes 135.
  view.skeletonAnimation->OverrideBone(kAimBone, BattleSpace::Polar(dx > 0 ? 180 - lean : lean, kAimLength));
}

void SpecialTreatment_4103(const MapObject& view, Vec2 hitPoint) {
  view.skeletonAnimation->OverrideBone(kAimBone, view.EntityTransform()->ToLocal(Vec3(hitPoint, 0)));
}

/// A continuous attack has no bullets that would show whom it hits.
void DrawRay(const MapObject& view, Vec2 hitPoint) {
  // The reference is into the map, so a ray fetched here stays with this tower and is reused in
  // the next frames.
  Loan<SpriteRenderer>& ray = rays[view.GetLogicMapObject()->index];
  if (!ray) ray = rayPool.Get();
  const Vec2 muzzle = view.AttackBonePos();
  ray->GetNode().SetPosition(Vec3(muzzle, 0));
  ray->GetNode().SetRotation({0, 0, BattleSpace::DegreesOf(hitPoint - muzzle)});
  ray->SetSize({glm::distance(muzzle, hitPoint), ray->Size().y});
}

}  // namespace

void Aim(const Loan<MapObject>& view) {
  const Loan<MapObject> target = GetTargetByAttacker(*view);
  // This return touches neither bone nor ray, so both keep their last state while there is no
  // target.
  if (!target || !view->HasIkBone()) return;
  const Vec2 hitPoint = HitPoint(*view, *target->GetLogicMapObject());
  const int type = view->Data()->basicTableData->objectType;
  if (type == SpecialIk_4102) SpecialTreatment_4102(*view, hitPoint);
  if (type == SpecialIk_4103 || type == kArrowTower) SpecialTreatment_4103(*view, hitPoint);
  if (type == SpecialIk_4103) DrawRay(*view, hitPoint);
}

void StopAiming(const Loan<MapObject>& view) {
  // Extracting also removes the entry, so the next DrawRay fetches a fresh ray. For a tower
  // without one the result is empty and nothing happens.
  if (const auto ray = rays.extract(view->GetLogicMapObject()->index)) rayPool.RecycleOne(ray.mapped());
}

void ForgetAim(const Loan<MapObject>& view) {
  // The ray is found through the logic object's index, so this step needs that object; the bone
  // overrides do not.
  if (view->GetLogicMapObject()) StopAiming(view);
  if (view->skeletonAnimation) view->skeletonAnimation->ClearOverrides();
}

}  // namespace BattleSystem
