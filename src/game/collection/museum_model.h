// The codex of discovered objects, and the defence buildings that it grants.
#pragma once

#include <map>
#include "base/event.h"
#include "base/ref.h"
#include "game/map/model/map_fwd.h"

struct MapObjectTableData;

struct MuseumPosition {
  int tab = 0;
  int typeIndex = 0;
  int itemIndex = 0;
};

struct MuseumUI_MappingData {
  std::vector<int> mappingIdList;
};

namespace MuseumModel {

/// The highest building of that type that the codex allows, if any.
Ref<const MapObjectTableData> GetMappingLevelByTypeForDefensive(int type);

/// Whether the codex maps that object type to a defence building.
bool ExistMapping(int objectType);

bool IsUnlocked(int objectId);
void TryUnlockMuseum(Loan<MapObject> object);
inline Event<> Event_MuseumNeedPlayAnimationCountChanged;
/// How many entries wait to be revealed.
int NeedPlayAnimation();
bool HaveTheMuseum(int objectType);
MuseumPosition GetShowMuseumUIData();
MuseumPosition GetTypeAndItemIndexByItemId(int itemTypeId, int itemId);
/// By the type of the defence building.
const std::map<int, MuseumUI_MappingData>& MappingDict();
/// From the id of a defence building to the item that opens it.
const std::map<int, int>& MappingObjectLevelDicDB();

}  // namespace MuseumModel
