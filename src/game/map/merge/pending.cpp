/*
 * Gives the merge functions of MapMgr bodies that do nothing: actions return at once, searches
 * come back empty and checks answer false. Many signatures repeat those in merge_rule.cpp and
 * merge_outputs.cpp, so a parameter type changed there has to be changed here too, or this one
 * becomes a separate overload.
 */
#include "base/pending.h"

#include "game/map/merge/merge.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/merge/merge_outputs.h"
#include "game/map/merge/merge_rule.h"

namespace MapMgr {

PENDING void Merge(Loan<MapObject>, const Ref<MapGrid>&) {}
PENDING std::optional<OutputReturnData> FloatingMerge(const MapObjectList&, Vec3) { return {}; }
PENDING void MergeRecycleRecommend() {}
PENDING std::optional<MergeHint> FindCanMergeMapObject(int) { return {}; }
// MergeTipCallBack takes the empty result to mean that there is no move to show.
PENDING std::optional<MergeHint> FindCanMergeEggMapObjectPriority() { return {}; }
PENDING Loan<MapObject> FindCanMergeMapObjectEntity(const MapObjectGameData&) { return {}; }
PENDING std::vector<MergeData> GetMergeData(int, Point) { return {}; }
PENDING bool CheckCanMerge(Loan<MapObject>, const Ref<MapGrid>&) { return {}; }
PENDING bool CheckCanMergeNoShowTip(Loan<MapObject>, const Ref<MapGrid>&) { return {}; }
PENDING void ResetMergeVariable() {}
PENDING bool CanMerge(Loan<MapObject>, Loan<MapObject>) { return {}; }
PENDING bool HasMergeRelationship(int, int) { return {}; }
PENDING bool IsFirstAnimalEgg(int) { return {}; }
PENDING void PrepareMergeAnimation(Loan<MapObject>, const Ref<MapGrid>&) {}
PENDING void HideMergeTip() {}

}  // namespace MapMgr
