// The monsters of the base camp by family and kind, and which of them are ready to merge.
#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "game/map/model/map_fwd.h"

struct MapObjectTableData;
struct MonsterTableData;

inline constexpr int kSmallMergeSize = 3;
inline constexpr int kBigMergeSize = 5;

/// One kind: one level of a family.
struct MyMonsterData {
  int Id() const;
  int Count() const { return static_cast<int>(monsterList.size()); }
  /// Refills `canOperateList` from `monsterList`.
  void GetCanOperateList() { canOperateList = monsterList; }
  /// How many of `canOperateList` its next merge takes; 0 if it cannot merge.
  int MergeSize() const;
  bool CanFiveMerge() const { return MergeSize() == kBigMergeSize; }

  Ref<const MapObjectTableData> objectData;
  /// In the order of their arrival. It changes as soon as one leaves the map.
  std::vector<Loan<MapObject>> monsterList;
  /// The monsters that merges and breakthroughs take, as `monsterList` stood when it was last refilled: a merge that
  /// takes them from the map does not change the group it is taking.
  std::vector<Loan<MapObject>> canOperateList;
};

/// One family.
struct MyMonsterTypeData {
  int objectType = 0;
  Ref<const MapObjectTableData> objectData;  ///< Of its first kind.
  Ref<const MonsterTableData> monsterData;   ///< The kind whose portrait stands for it.
  int redCount = 0;                          ///< The monsters of its kinds that are ready for a five-merge.

  /// The rarer families come first on the tabs.
  int SortValue() const;
};

/// A kind that has merged, and the kind that its merge has made.
struct MergeAnimationData {
  int mergeId = 0;
  int mergeCurrentCount = 0;
  /// The next kind of its family; 0 for the last.
  int mergeTagertId = 0;
  int mergeTagertCount = 0;
};

using MonsterKinds = std::vector<Ref<MyMonsterData>>;

namespace MyMonsterModel {

/// With the sum of the families' `redCount`.
inline Event<int> Event_RedDotCountChange;
/// A monster has come or gone, and has been counted.
inline Event<> Event_MonsterCountChange;

/// The kinds that a camp can hold, in table order.
std::vector<Ref<const MapObjectTableData>> CollectableRows();
/// By family.
const OrderedMap<int, MonsterKinds>& AllMonsterDic();
/// Lists in `ChooseObjectTypeList` the families of which the player owns a monster, the rarest first.
void ChooseMonsterType();
const std::vector<Ref<MyMonsterTypeData>>& ChooseObjectTypeList();
/// The kinds of the family that the player owns.
MonsterKinds GetMonsterRefresh(int objectType);
/// The owned kinds up to that level, the rarest first.
MonsterKinds GetDesignatedLevelMonster(int level);
Ref<MyMonsterData> GetDesignatedIDMonster(int id);
/// The kind and the next of its family, owned or not, with their counts.
MergeAnimationData GetNextLevelCount(const MapObjectTableData& row);

// The neighbours among the owned kinds of all families.
Ref<const MapObjectTableData> GetNextMonsterMsg(const MapObjectTableData& row);
Ref<const MapObjectTableData> GetLastMonsterMsg(const MapObjectTableData& row);

int MonsterCount();
int MonsterPower();
/// Index 0 counts all families; no other counts anything.
int GetTypeRedDotCount(int index);
/// The first kind that is ready for a five-merge, if any is.
Ref<const MapObjectTableData> GetCanMergeMaxCountMonster();
inline bool CheckCanFiveMerge() { return static_cast<bool>(GetCanMergeMaxCountMonster()); }

}  // namespace MyMonsterModel
