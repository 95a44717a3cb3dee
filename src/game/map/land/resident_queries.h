// Questions about who lives on the land: creatures, and the characters of a chapter's tasks.
#pragma once

#include <vector>

namespace MapMgr {

/// For each kind of creature on the map that has one above `level`, the highest object id.
std::vector<int> GetMonsterListByMonsterLevel(int level);
/// Whether the character has been freed from the dead land.
bool CheckTaskNPCIsPurificationByTaskNPCId(int taskNPCId);
/// The base camp's creature that a seed of this id withers into; 0 when there is none.
int GetAllMonsterFromBaseCampCache(int seedId);

}  // namespace MapMgr
