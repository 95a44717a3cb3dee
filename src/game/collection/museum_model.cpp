/*
 * Keeps the codex in memory: which objects have been discovered, which of these still wait for
 * their reveal, and which defence buildings the discoveries grant. The tables first build the
 * chains and the mapping dictionaries, and the login data then sets the state of the entries.
 * After that a discovery goes through `TryUnlockMuseum` and a reveal through
 * `PlayUnLockAnimation`, and both raise the count event. The tab lists and the index by id share
 * the same entry objects, so a flag set through one shows in the other. A building announcement
 * that cannot be told yet is kept by type in a saved set, which is looked at again when a map has
 * loaded.
 */
#include "game/collection/museum_model.h"

#include <ranges>

#include "base/debug.h"
#include "base/json_form.h"
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/collection/defen_item_unlock_ui_ctrl.h"
#include "game/common/com_util/supplies.h"
#include "game/common/hud_bars.h"
#include "game/hud/hud_util.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/widgets/exp_component_bar.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

int MuseumUI_TypeData::DiscoveredCount() const {
  return static_cast<int>(std::ranges::count_if(itemDataList, &MuseumUI_ObjectData::IsUnLock));
}

// The subtraction holds because an entry waits only while it is discovered: `SetServerData` and
// `TryUnlockMuseum` never set the waiting flag without the other. With 5 discovered and 2 of them
// waiting, 3 are revealed.
int MuseumUI_TypeData::RevealedCount() const {
  return DiscoveredCount() -
         static_cast<int>(std::ranges::count_if(itemDataList, &MuseumUI_ObjectData::NeedPlayAnimation));
}

std::optional<int> MuseumUI_TypeData::FirstWaiting() const {
  const auto found = std::ranges::find_if(itemDataList, &MuseumUI_ObjectData::NeedPlayAnimation);
  if (found == itemDataList.end()) return std::nullopt;
  return static_cast<int>(found - itemDataList.begin());
}

void MuseumUI_TypeData::SetServerData(const data::SignData& sign) {
  // An entry is listed once discovered, with whether its diamonds have been taken.
  const auto& rewardTaken = sign.signdata();
  for (const Ref<MuseumUI_ObjectData>& entry : itemDataList) {
    const auto found = rewardTaken.find(entry->ItemId);
    // Both flags are overwritten, so this can run again on a reconnection. An id that the server
    // does not list becomes locked, one listed with false waits, and one listed with true is
    // revealed.
    entry->IsUnLock = found != rewardTaken.end();
    // The test of `IsUnLock` comes first, as `found` may be the end iterator and must not be read
    // then.
    entry->NeedPlayAnimation = entry->IsUnLock && !found->second;
  }
}

void MuseumUI_TabData::CheckRedDot() {
  // The id is tried as a chain first. The tab keys 1 to 3 get past this branch only as long as no
  // chain in the table has such an id.
  if (const auto row = TableDataMgr::TryGetSingleItemTypeTableData(id)) {
    const auto types = MuseumModel::GetMuseumTypeData(row->handbookType);
    const auto type = std::ranges::find(types, id, [](const auto& type) { return type->TableData->id; });
    // A chain that is in none of the tabs is not found, and shows no dot.
    redDotIsShow = type != types.end() && (*type)->HaveNeedPlayUnLockAnimation();
    return;
  }
  redDotIsShow =
      std::ranges::any_of(MuseumModel::GetMuseumTypeData(id), &MuseumUI_TypeData::HaveNeedPlayUnLockAnimation);
}

namespace MuseumModel {
namespace {

constexpr int kDiscoveryEvent = 13001;
constexpr int kRewardEvent = 13003;
constexpr float kExperienceFlightDelay = 0.5f;
// Longer than the delay of the flight, so that after a discovery the experience sets off before
// the announcement opens.
constexpr float kAnnouncementDelay = 1.2f;

/// The chains by tab.
OrderedMap<int, std::vector<Ref<MuseumUI_TypeData>>> museumDict;
/// Their entries by object id.
std::unordered_map<int, Ref<MuseumUI_ObjectData>> itemDataDict;
// The key is the type of the building that is granted, not that of the items that grant it.
std::map<int, MuseumUI_MappingData> mappingDict;
std::map<int, int> mappingObjectLevelDicDB;

Ref<const MapObjectTableData> RowOf(int id) { return TableDataMgr::GetSingleMapObjectTableData(id); }
bool InBaseCamp() { return GameMgr::GetGameState() == GameState::MainScene; }
bool IsFirstChapterTaught() { return NoviceGuideSystem::IsRunning(NoviceGuideSection::TipChapter); }

void BuildTabs() {
  museumDict.clear();
  itemDataDict.clear();
  // The tabs are added before a row is read, so the test below also drops the rows of other
  // handbook types, and a tab without chains still has its empty list.
  for (const int tab : kTabs) museumDict.Add(tab, {});
  for (const auto& row : TableDataMgr::GetAllItemTypeTableData()) {
    if (!museumDict.contains(row->handbookType)) continue;
    const auto type = MakeRef<MuseumUI_TypeData>(row);
    for (const int id : row->itemList) {
      itemDataDict[id] = MakeRef<MuseumUI_ObjectData>(id, TableDataMgr::TryGetSingleMapObjectTableData(id));
      type->itemDataList.push_back(itemDataDict[id]);
    }
    museumDict.at(row->handbookType).push_back(type);
  }
}

void InitializeTableData() {
  BuildTabs();
  mappingDict.clear();
  mappingObjectLevelDicDB.clear();
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    // A row with 0 or less here grants no building.
    if (row->mappingObject < 1) continue;
    // The first item met for a building type fixes the chain, and later ones only add their ids.
    // If an item of type 300 maps onto a building of type 4101, the entry 4101 gets `mappingType`
    // 300.
    const auto mapping = mappingDict.try_emplace(RowOf(row->mappingObject)->objectType, row->objectType).first;
    mapping->second.mappingIdList.push_back(row->id);
    // When several items map onto one building, the last in table order stays.
    mappingObjectLevelDicDB[row->mappingObject] = row->id;
  }
}

/// The types of the defence buildings whose new level was found while the defence map had every building of the type
/// beyond its seals: the announcement waits until a seal opens on one and the camp is seen. The account keeps them
/// between runs, since the game may be quit between the seal's opening and the camp.
std::set<int> heldBack;

std::string HeldBackKey() {
  return PlayerProfile::GetHaveAccountKey(PlayerProfile::HaveAccountKey::MuseumUnlockAnimationData);
}

// When nothing usable is stored the set is emptied, not left as it was, so the types of an earlier
// login do not linger.
void LoadHeldBack() {
  const auto stored = TryFromJson<std::vector<int>>(PlayerProfile::LoadStringValue(HeldBackKey()));
  heldBack = stored ? std::set<int>(stored->begin(), stored->end()) : std::set<int>();
}

void HoldBack(int type, bool held) {
  // Leaves when the set would not change. `OnMapShown` can thus call this for many types on every
  // load without writing the profile each time.
  if (held ? !heldBack.insert(type).second : heldBack.erase(type) == 0) return;
  PlayerProfile::SaveStringValue(HeldBackKey(), ToJson(std::vector<int>(heldBack.begin(), heldBack.end())));
}

void LoadDataFromServer(const network::GetLoginDataResponse& serverData) {
  for (const auto& [tab, types] : museumDict) {
    for (const Ref<MuseumUI_TypeData>& type : types) type->SetServerData(serverData.game().sign());
  }
  LoadHeldBack();
}

/// The last item that maps onto the type, among those of its chain up to the highest discovered one.
Ref<const MapObjectTableData> DecidingItem(int type) {
  if (!ExistMapping(type)) return {};
  const MuseumUI_MappingData& mapping = mappingDict.at(type);
  const auto chain = TableDataMgr::GetSingleItemTypeTableData(mapping.mappingType);
  // Walking down from the top of the chain, this turns true at the highest discovered item and
  // stays so. A mapped item below that one counts even if it was never discovered itself. In the
  // chain 11, 12, 13, 14, where 12 and 14 map onto the type and 13 is the highest discovered, 14
  // is passed over and 12 is returned.
  bool reached = false;
  for (const int id : std::views::reverse(chain->itemList)) {
    reached |= IsUnlocked(id);
    if (reached && std::ranges::count(mapping.mappingIdList, id) > 0) return RowOf(id);
  }
  return {};
}

// Looks at the defence map even while the camp is shown, so `fightDefMapLoad` must be there.
// Without a building of the type the result is 0, and any grant then counts as higher.
int HighestBuildingId(int type) {
  int maxId = 0;
  for (const Loan<MapObject>& building : MapMgr::fightDefMapLoad->GetMapObjectListByObjectType(type))
    maxId = std::max(maxId, building->Data()->Id());
  return maxId;
}

/// Whether the item grants a level above every building of its type, which the announcement may tell now.
bool GrantsMore(const MapObjectTableData& item) {
  // Ids serve as the rank within a building type. If the highest one standing is 410102, an item
  // that maps onto 410103 passes and one that maps onto 410102 does not.
  return item.mappingObject > HighestBuildingId(RowOf(item.mappingObject)->objectType) &&
         Hud::PlayerLevel() >= item.mappingOpenLevel;
}

void AnnounceBuilding(const Ref<const MapObjectTableData>& item) {
  // Sees the new find only because `TryUnlockMuseum` marks the entry before it calls here. The
  // tutorial check stands ahead of the test below, so it also runs for a find that is not
  // announced.
  const auto tower = GetMappingLevelByTypeForDefensive(kTutorialTowerType);
  if (!IsFirstChapterTaught() && tower && tower->level > 0) NoviceGuideMgr::CheckRepairTowerTutorial();
  if (!GrantsMore(*item)) return;
  // Its buttons lead to a building of the type, which sealed land keeps out of reach.
  const int type = RowOf(item->mappingObject)->objectType;
  if (!DefenItemUnlockUICtrl::BuildingToShow(*RowOf(item->mappingObject))) return HoldBack(type, true);
  // A held-back find is told once, and waits for the next camp when it cannot be told then.
  const auto announce = [item, type, held = heldBack.contains(type)] {
    if (!InBaseCamp() || IsFirstChapterTaught() || (held && !heldBack.contains(type))) return;
    // Writes nothing for a type that was not held. On the early return above a held type stays in
    // the set, and so gets another try.
    HoldBack(type, false);
    UIMgr::ShowUI<DefenItemUnlockUICtrl>(item);
  };
  TimerMgr::StartOneTimerWithSecond(kAnnouncementDelay, announce, true);
}

/// The defence map notes the finds that its seals hold back, also those of an earlier run or another device; back in
/// the camp, the first of them that a seal has opened a building for since is told, as at its discovery.
void OnMapShown() {
  const GameState state = GameMgr::GetGameState();
  if (state == GameState::FightDefMap) {
    for (const auto& [type, mapping] : mappingDict) {
      const Ref<const MapObjectTableData> item = DecidingItem(type);
      if (item && GrantsMore(*item) && !DefenItemUnlockUICtrl::BuildingToShow(*RowOf(item->mappingObject)))
        HoldBack(type, true);
    }
  }
  // `GrantsMore` compares with the buildings of the defence map, so nothing can be decided in the
  // camp before that map's data exists.
  if (state != GameState::MainScene || !MapMgr::fightDefMapLoad) return;
  // Goes over a copy, because `HoldBack` erases from the set during the loop.
  for (const int type : std::vector(heldBack.begin(), heldBack.end())) {
    const Ref<const MapObjectTableData> item = DecidingItem(type);
    // The find has nothing left to tell, for instance because such a building stands by now.
    if (!item || !GrantsMore(*item)) {
      HoldBack(type, false);
    } else if (DefenItemUnlockUICtrl::BuildingToShow(*RowOf(item->mappingObject))) {
      // Stops at the first, so one camp load schedules one announcement at most; the other types
      // stay saved for later loads.
      return AnnounceBuilding(item);
    }
  }
}

void FlyExperience(const Loan<MapObject>& object, int experience) {
  // Runs half a second after the discovery, when the scene may have changed. The experience was
  // credited at once, so leaving early here costs only the effect.
  if (!InBaseCamp()) return;
  if (!object || !object->topTransform) return Debug::Log("topTransform Is Null");
  const Handle<ExpComponentBar> bar = ComUtil::ExpBar();
  if (!bar) return Debug::Log("ExpBar Is Null");
  TipFlyMgr::PlayFlyAnimations({data::VariableExp, experience}, object->topTransform->Position(),
                               bar->tipButton->GetNode().Position(), TipFlyType::MapToUI,
                               Guarded(bar, [bar](const TipFlyMessage& flight) { bar->PlayEffect(flight); }));
}

void RequestReceiveMuseumReward(const MapObjectTableData& row) {
  GameAnalysisMgr::GameAnalysisMethod(kRewardEvent, std::to_string(row.handBookDiamond));
  network::TapSignEvent event;
  event.set_id(row.id);
  event.set_adddiamond(row.handBookDiamond);
  GameMgr::GameNetMgr().Send(cmd::TapSign, event, {}, "请求领取图鉴奖励");
}

}  // namespace

int NeedPlayAnimation() {
  return static_cast<int>(
      std::ranges::count_if(std::views::values(itemDataDict), &MuseumUI_ObjectData::NeedPlayAnimation));
}

bool IsUnlocked(int itemId) { return itemDataDict.contains(itemId) && itemDataDict.at(itemId)->IsUnLock; }

bool HaveTheMuseum(int objectType) {
  const auto row = TableDataMgr::TryGetSingleItemTypeTableData(objectType);
  return row && museumDict.contains(row->handbookType);
}

std::vector<Ref<MuseumUI_TypeData>> GetMuseumTypeData(int tab) { return museumDict.ValueOr(tab); }

MuseumTypeCount GetMuseumTypeCount(int tab) {
  MuseumTypeCount count;
  for (const Ref<MuseumUI_TypeData>& type : GetMuseumTypeData(tab)) {
    count.total += type->Size();
    count.revealed += type->RevealedCount();
  }
  return count;
}

MuseumPosition GetShowMuseumUIData() {
  for (const auto& [tab, types] : museumDict) {
    for (int i = 0; i < std::ssize(types); ++i) {
      if (const auto waiting = types[i]->FirstWaiting()) return {tab, i, *waiting};
    }
  }
  // The type index -1 fails the range test in `MuseumUICtrl::RefreshUI`, which then opens the tab
  // itself instead of a chain.
  return {MuseumKey_Monster, MuseumPosition::kAllTypes, 0};
}

MuseumPosition GetTypeAndItemIndexByItemId(int itemTypeId, int itemId) {
  for (const auto& [tab, types] : museumDict) {
    for (int i = 0; i < std::ssize(types); ++i) {
      if (types[i]->TableData->id != itemTypeId) continue;
      const auto& chain = types[i]->itemDataList;
      const auto found = std::ranges::find(chain, itemId, &MuseumUI_ObjectData::ItemId);
      if (found != chain.end()) return {tab, i, static_cast<int>(found - chain.begin())};
    }
  }
  // An unknown pair leads to the first entry of the first miracle chain, and the caller cannot
  // tell this from a real hit there.
  return {MuseumKey_Miracle, 0, 0};
}

void TryUnlockMuseum(Loan<MapObject> object) {
  const Ref<const MapObjectTableData> row = object->Data()->basicTableData;
  // Objects outside the codex and repeated finds end here, so the experience is credited once for
  // an entry.
  if (!itemDataDict.contains(row->id) || IsUnlocked(row->id)) return;
  GameAnalysisMgr::GameAnalysisMethod(kDiscoveryEvent, row->id);
  MuseumUI_ObjectData& entry = *itemDataDict.at(row->id);
  // Must come before the calls below: `AnnounceBuilding` looks for the highest discovered item,
  // and listeners to the event count the waiting entries.
  entry.IsUnLock = entry.NeedPlayAnimation = true;
  PoolMgr_ObjectTip::ShowNewMapObjectTip(object);
  if (row->mappingObject > 0) AnnounceBuilding(row);
  TimerMgr::StartOneTimerWithSecond(kExperienceFlightDelay, [=] { FlyExperience(object, row->handBookExp); }, true);
  ComUtil::ModifySupplies(data::VariableExp, row->handBookExp);
  Event_MuseumNeedPlayAnimationCountChanged.Raise();
}

void PlayUnLockAnimation(MuseumUI_ObjectData& entry) {
  // The flag is cleared as it is tested, so a second call for the same entry neither claims nor
  // credits again.
  if (!std::exchange(entry.NeedPlayAnimation, false)) return;
  Event_MuseumNeedPlayAnimationCountChanged.Raise();
  // The claim is sent even when the row gives 0 diamonds; only the local credit below is skipped
  // then.
  RequestReceiveMuseumReward(*entry.TableData);
  if (const int diamonds = entry.TableData->handBookDiamond; diamonds > 0)
    ComUtil::ModifySupplies(data::VariableDiamond, diamonds);
}

bool ExistMapping(int type) { return mappingDict.contains(type); }

int GetMappingIdByType(int type) {
  if (!ExistMapping(type)) return 0;
  int highest = 0;
  for (const int id : mappingDict.at(type).mappingIdList) {
    // Only items that were discovered themselves count, unlike in `DecidingItem`. With 12 and 14
    // mapped and 13 alone discovered, this gives 0 while `DecidingItem` gives 12.
    if (IsUnlocked(id)) highest = std::max(highest, id);
  }
  return highest;
}

int GetMappingLevelByType(int type) {
  const auto item = DecidingItem(type);
  return item ? item->level : 0;
}

Ref<const MapObjectTableData> GetMappingLevelByTypeForDefensive(int type) {
  const auto item = DecidingItem(type);
  return item ? RowOf(item->mappingObject) : nullptr;
}

const std::map<int, MuseumUI_MappingData>& MappingDict() { return mappingDict; }
const std::map<int, int>& MappingObjectLevelDicDB() { return mappingObjectLevelDicDB; }

}  // namespace MuseumModel

void RegisterMuseumModel() {
  using namespace MuseumModel;
  ModelMgr::RegisterDisconnect({.OnManualReconnection = LoadDataFromServer});
  ModelMgr::RegisterModel({.Initialize = InitializeTableData, .LoadGameDataFromServer = LoadDataFromServer});
  // Only the held types are dropped. The chains come from the tables and stay, and the next login
  // overwrites the flags of their entries.
  ModelMgr::RegisterLogout({.Logout = [] { heldBack.clear(); }});
  MapMgr::Event_OnMapLoadingProcessFinished.Add(OnMapShown);
}
