// Decides whether an object that is dropped on a cell merges there, and with which others.
#pragma once

#include <vector>

#include "game/map/manager/registry.h"

namespace MapMgr {

inline constexpr int MERGE_NEED_COUNT = 3;

// What the last check found. It stays until the next check, so a `Merge` follows its own check at once.

/// The dropped object, then its partners in the order in which they were reached.
inline MapObjectList JudgeMergeList;
/// What else stands where the object would land.
inline MapObjectList resetPosList;

/// On success it outlines the partners.
bool CheckCanMerge(Loan<MapObject> object, const Ref<MapGrid>& grid);
bool CheckCanMergeNoShowTip(Loan<MapObject> object, const Ref<MapGrid>& grid);
/// Forgets the last check, and hides its tip.
void ResetMergeVariable();

/// Whether `tar` joins a merge of `ori`. Like the next, it need not hold the other way round.
bool CanMerge(Loan<MapObject> ori, Loan<MapObject> tar);
bool HasMergeRelationship(int tagertId, int mergeId);
bool IsFirstAnimalEgg(int id);

/// Previews the merge that the last check has found: the partners strain towards the cell.
void PrepareMergeAnimation(Loan<MapObject> dragged, const Ref<MapGrid>& grid);
void HideMergeTip();

}  // namespace MapMgr
