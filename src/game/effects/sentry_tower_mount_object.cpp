/*
 * Surrounds a sentry tower with the soldiers of its mounted monster, or shows only the monster's
 * figure. Escorts are listed both here and in MapMgr::activeMonsterList, so whatever adds or
 * removes one must do it in both. The id in id_ tells a repeated call from a change of monster,
 * where 0 stands for none.
 */
#include "game/effects/sentry_tower_mount_object.h"

#include "game/creatures/sleeping.h"
#include "game/creatures/wandering.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SentryTowerMountObject)

void SentryTowerMountObject::RefreshSkeleton(int id, Handle<MapObject> wanderTagert) {
  constexpr float kWanderRange = 4;
  const Vec3 centre = wanderTagert->EntityTransform()->Position();
  if (id != id_) {
    Clear();
    // Comes after Clear, which resets the id to 0; in the other order, each later call would spawn
    // the escorts again.
    id_ = id;
    // An id of 0 has no soldiers, and the table is not asked for it.
    const int soldiers = id == 0 ? 0 : TableDataMgr::GetSingleMonsterTableData(id)->soldierNumber;
    for (int i = 0; i < soldiers; ++i) {
      const Loan<MapObject> escort = MapMgr::GetInstanceById_OnlyLoadTemplate(MapMgr::CreateEntityGameData(id));
      escort->GetNode().SetPosition(centre);
      MapMgr::activeMonsterList.push_back(escort);
      mapobjectList_.push_back(escort);
    }
  }
  // Loans that have ended compare equal to null and must go before the loop below dereferences
  // them.
  std::erase(mapobjectList_, nullptr);
  // Done on every call, so that the escorts follow a tower that has moved.
  for (const Loan<MapObject>& escort : mapobjectList_) escort->SetWander(centre, kWanderRange);
}

void SentryTowerMountObject::RefreshSkeleton(int id) {
  id_ = id;
  const Handle<Node> monster = ResMgr::Load<Node>(std::to_string(id));
  skeletonAnimation->SetActive(true);
  // The template's skeleton may be on an inactive node, so the search includes those.
  skeletonAnimation->SetData(monster->GetComponentInChildren<SkeletonAnimation>(Inactive::Include)->Data());
  skeletonAnimation->Loop(MapObject::SkeletonAnimation_Idle);
}

void SentryTowerMountObject::Clear() {
  id_ = 0;
  skeletonAnimation->SetActive(false);
  // The member list is emptied before the loop, which works on the old contents.
  for (const Loan<MapObject>& escort : std::exchange(mapobjectList_, {})) {
    std::erase(MapMgr::activeMonsterList, escort);
    if (!escort) continue;
    MapMgr::EndWander(escort);
    MapMgr::RecycleEntityToIdPool_OnlyLoadTemplate(escort);
  }
}
