// The player's own defence map between loads: the template, with the server's record laid over it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/map/model/map_fwd.h"
#include "tables/records/map_template.h"

namespace data {
class DefensiveData;
}

namespace FightDefMapModel {

MapGridDatas& GridDatas();
/// What the tutorial has laid over the map; empty otherwise.
MapGridDatas& GuideGridDatas();
const std::vector<DecorateClassData>& DecorateList();

/// The last area that was unlocked; 0 for none.
int CurUnlockId();
void SetCurUnlockId(int id);

/// The server's second from which obstacles regrow.
inline std::int64_t RebirthBlockTime = 0;
/// The highest unique id on the map. Whoever adds an object takes `++OnlyID` as its `fixedOutPutOnlyId`.
inline std::int64_t OnlyID = 0;

/// A record that does not fit the template ends the game with a message.
void AnalyzeServerGridMapDatas(const data::DefensiveData& record);

}  // namespace FightDefMapModel
