// Objects that yield something when they are tapped, until they are spent or have to recharge.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"
#include "tables/article.h"

struct TapEventTableData;

namespace MapMgr {

/// One tap. It costs nothing when none of its output finds room.
void ClickOutput(Loan<MapObject> producer);

/// These roll the objects, and the amount of supplies, of one tap.
std::vector<Article> ObjectOutput(const TapEventTableData& rule);
std::vector<Article> NumericalValueOutput(const TapEventTableData& rule);

/// Listens to the `ClickOutputRechargeOverEvent` of every listed producer.
void Event_ClickOutputRechargeTimerOver(Ref<MapObjectGameData> data);
/// Logs when no listed producer shows the record.
Loan<MapObject> FindClickOutputEntity(const MapObjectGameData& data);
bool ClickOutputCanStartUp(Loan<MapObject> producer);

/// Stops listening to the producers, and empties their list.
void ResetClickOutputData();
/// For a map that is recycled: also removes the producers that are still fading away.
void ClearClickOutputEntity();

}  // namespace MapMgr
