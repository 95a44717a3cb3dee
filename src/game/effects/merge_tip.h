// The bubble that counts the objects of a large merge.
#pragma once

#include <string>
#include "base/geometry.h"

namespace PoolMgr_MergeTip {

void GetMergeTip(Vec3 position, const std::string& text);
void RecycleAllMergeTip();

}  // namespace PoolMgr_MergeTip
