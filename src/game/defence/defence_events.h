// What happens to the buildings of the defence map.
#pragma once

#include "base/event.h"

struct RuinParam;

namespace MapMgr {

/// The server has granted the output of a mine.
inline Event<> Event_CollectFixedOutPutCallBack;
inline Event<> Event_UpgradeResourceBuildingFinish;
inline Event<const RuinParam&> Event_RepairRuinsFinish;

}  // namespace MapMgr
