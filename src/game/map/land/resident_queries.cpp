/*
 * Answers each question from the map manager's object dictionaries or, for a seed, by asking the
 * base camp model.
 */
#include "game/map/land/resident_queries.h"

#include "base/debug.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/base_camp_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {

std::vector<int> GetMonsterListByMonsterLevel(int level) {
  // Of creatures of one type with ids 501 (level 1), 504 (level 4) and 505 (level 5), a `level` of
  // 3 leaves the last two, and 505 is returned.
  OrderedMap<int, int> highestOfKind;
  for (const Loan<MapObject>& monster : ObjectsOf(MonsterEntityMapObjectDict())) {
    const MapObjectTableData& row = *monster->Data()->basicTableData;
    if (row.level > level) highestOfKind[row.objectType] = std::max(highestOfKind[row.objectType], row.id);
  }
  return highestOfKind.Values();
}

bool CheckTaskNPCIsPurificationByTaskNPCId(int taskNPCId) {
  // Two or more objects of this id on the ground count as freed without a look at their state; a
  // single one is asked itself.
  if (const auto* onGround = GroundEntityMapObjectDict().Find(taskNPCId); onGround && !onGround->empty())
    return onGround->size() > 1 || onGround->begin()->second->IsPurified();

  const MapObjectDict& floating = StoredFloatingEntityMapObjectDict();
  // An empty dictionary also gives true, so the log and the false are left for a filled one that
  // lacks the id.
  if (floating.empty() || floating.contains(taskNPCId)) return true;
  Debug::Log(
      Format("{0} GetMapObjectStateByMapObjectId 地图中不存在ID为{1}的任务NPC 但是关卡表中有 / 或者关卡任务已完成!",
             TAG, taskNPCId));
  return false;
}

int GetAllMonsterFromBaseCampCache(int seedId) {
  if (seedId == ObjectId::SUMMONING_CIRCLE_OUT) return BaseCampModel::GetRandMonster();
  if (seedId == ObjectId::POWERFUL_SUMMONING_CIRCLE_OUT) return BaseCampModel::GetStrongestCreature();
  return 0;
}

}  // namespace MapMgr
