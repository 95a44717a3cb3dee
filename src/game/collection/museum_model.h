// The codex of discovered objects, and the defence buildings that it grants.
#pragma once

#include <map>

#include "base/event.h"
#include "base/ref.h"
#include "game/map/model/map_fwd.h"

struct ItemTypeTableData;
namespace data {
class SignData;
}
struct MapObjectTableData;

/// An entry is locked, then discovered and waiting for its reveal, then revealed.
struct MuseumUI_ObjectData {
  int ItemId = 0;
  Ref<const MapObjectTableData> TableData;
  bool IsUnLock = false;
  bool NeedPlayAnimation = false;
};

/// One chain of objects.
struct MuseumUI_TypeData {
  int Size() const { return static_cast<int>(itemDataList.size()); }
  /// With those that wait.
  int DiscoveredCount() const;
  int RevealedCount() const;
  bool HaveUnLockObject() const { return DiscoveredCount() > 0; }
  bool HaveNeedPlayUnLockAnimation() const { return FirstWaiting().has_value(); }
  /// The index of the first entry that waits for its reveal.
  std::optional<int> FirstWaiting() const;
  /// Takes the state of its entries from the server's codex.
  void SetServerData(const data::SignData& sign);

  Ref<const ItemTypeTableData> TableData;
  std::vector<Ref<MuseumUI_ObjectData>> itemDataList;
};

/// The items that grant the levels of one type of defence building.
struct MuseumUI_MappingData {
  int mappingType = 0;  ///< Their chain.
  std::vector<int> mappingIdList;
};

/// One tab of the codex screen: a tab key over the chains of a tab, or the ItemType id of a chain over its entries.
struct MuseumUI_TabData {
  /// Whether an entry under the tab waits for its reveal.
  void CheckRedDot();

  int id = 0;
  /// For the log.
  std::string spriteName;
  bool isSelect = false;
  bool redDotIsShow = false;
  /// A chain of which nothing has been discovered cannot be chosen.
  bool isLock = false;
};

struct MuseumPosition {
  /// As a type index: the overview of the tab.
  static constexpr int kAllTypes = -1;

  int tab = 0;
  int typeIndex = 0;
  int itemIndex = 0;
};

namespace MuseumModel {

inline constexpr int MuseumKey_Monster = 1;
inline constexpr int MuseumKey_Miracle = 2;
inline constexpr int MuseumKey_UnMiracle = 3;
inline constexpr std::array kTabs{MuseumKey_Monster, MuseumKey_Miracle, MuseumKey_UnMiracle};

/// The defence building whose repair the tutorial teaches.
inline constexpr int kTutorialTowerType = 4101;

/// After a discovery or a reveal, but not after a login.
inline Event<> Event_MuseumNeedPlayAnimationCountChanged;

/// How many entries wait to be revealed.
int NeedPlayAnimation();
bool IsUnlocked(int itemId);
bool HaveTheMuseum(int objectType);
/// The chains of a tab, in table order.
std::vector<Ref<MuseumUI_TypeData>> GetMuseumTypeData(int tab);
struct MuseumTypeCount {
  int total = 0;
  int revealed = 0;
};
/// The entries of the tab, and those of them that have been revealed.
MuseumTypeCount GetMuseumTypeCount(int tab);
/// The first entry that waits, or else the overview of the monsters.
MuseumPosition GetShowMuseumUIData();
MuseumPosition GetTypeAndItemIndexByItemId(int itemTypeId, int itemId);

/// Discovers the object's entry if it is still locked. The server does the same without being told.
void TryUnlockMuseum(Loan<MapObject> object);
/// Marks a waiting entry as revealed, and claims its diamonds.
void PlayUnLockAnimation(MuseumUI_ObjectData& entry);

// Each `type` below is that of a defence building.

bool ExistMapping(int type);
/// The highest discovered item that maps onto the type, or 0.
int GetMappingIdByType(int type);
/// The level of the item that fixes the building's level, or 0.
int GetMappingLevelByType(int type);
/// The highest building of that type that the codex allows, if any.
Ref<const MapObjectTableData> GetMappingLevelByTypeForDefensive(int type);
const std::map<int, MuseumUI_MappingData>& MappingDict();
/// From the id of a defence building to the item that opens it.
const std::map<int, int>& MappingObjectLevelDicDB();

}  // namespace MuseumModel
