/*
 * Merges monsters on the map and builds the request that tells the server about it. A merge clears
 * its message buffers, records the source monsters, lets FloatingMerge change the map and collect
 * the results, adds what the merged monsters left behind, and queues the request last. The buffers
 * are shared by the whole namespace, so these steps must keep their order and two merges must not
 * interleave. When nothing can be sent, merges still change the map but record nothing and grant
 * no experience, whereas a breakthrough returns before it touches anything.
 */
#include "game/collection/monster_merges.h"

#include <ranges>

#include "base/debug.h"
#include "battle/status_name.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/collection/my_monster_model.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/hud_bars.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/placement.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/merge/merge.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_records.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

namespace MyMonsterModel {
namespace {

// Both ids of the pair are reported for one merge; MergeMonster picks the pair by the size of the
// group.
constexpr std::array kSmallMergeEvents{1101, 10801};
constexpr std::array kBigMergeEvents{1102, 10802};

// The requests being built; each lasts until the next merge starts its own.
network::SynthesisMonsterEvent synthesisMonsterEvent;
// Used by single merges and by the batch alike. In the batch it holds the kind at hand and is
// copied into the event before the next kind clears it.
network::MonsterMergeData monsterMergeData;
network::MonsterMergeExtraData monsterMergeExtraData;
/// Carried items that found no cell, for one trophy ball.
std::vector<Article> articleList;
/// Merged monsters that were recovering in the nest.
MapObjectList recoveringList;
network::SynthesisAllMonsterEvent synthesisAllMonsterEvent;
network::MonsterMergeExtraData allMonsterMergeExtraData;
/// What the trophy balls that the merges made held. A request has room for one ball only, so their content goes into
/// the ball of the carried items.
std::vector<Article> mergedBallArticles;

// Starts the record of a single merge. The id is that of the kind being merged, not of one
// monster. Calling mutable_extra() marks the submessage as present, so it is sent even when
// nothing is added to it.
void Server_SynthesisMonsterReadyData(int id) {
  if (!ComUtil::CanSendToServer()) return;
  synthesisMonsterEvent.Clear();
  monsterMergeData.Clear();
  monsterMergeData.set_monsterid(id);
  monsterMergeExtraData.Clear();
  monsterMergeExtraData.mutable_extra();
}

// Runs once ahead of the whole batch. Clearing these two inside the loop would drop the kinds
// already recorded.
void Server_SynthesisAllMonsterReadyData() {
  if (!ComUtil::CanSendToServer()) return;
  allMonsterMergeExtraData.Clear();
  allMonsterMergeExtraData.mutable_extra();
  synthesisAllMonsterEvent.Clear();
}

// Resets just the record of one kind, and leaves the extra data gathered for the batch alone.
void Server_SynthesisOneMonsterReadyData(int id) {
  if (!ComUtil::CanSendToServer()) return;
  monsterMergeData.Clear();
  monsterMergeData.set_monsterid(id);
}

// The source list takes onlyID, which tells single monsters apart, while monsterid names their
// kind. Its length later decides the experience.
void Server_SynthesisMonsterAddMerge(const MapObject& monster) {
  if (!ComUtil::CanSendToServer()) return;
  monsterMergeData.add_srclist(monster.Data()->onlyID);
  Debug::LogFormat("参与合成生物：{0};当前状态：{1}", monster.GetNode().Name(), NameOf(monster.CurrentStatus));
}

// Reached through FloatingMerge on both paths, so the record of the kind must have been started
// before the merge runs.
void Server_SynthesisMonsterAddOutPutMonster(int onlyId) {
  if (!ComUtil::CanSendToServer()) return;
  monsterMergeData.add_destlist(onlyId);
}

void Server_SynthesisMonsterAddOutPutObject(const MapObject& object) {
  if (!ComUtil::CanSendToServer()) return;
  *monsterMergeExtraData.mutable_extra()->add_addobject() = ComUtil::ConverMapObjectToObjectInfo(object);
}

void Server_SynthesisAllMonsterAddOutPutObject(const MapObject& object) {
  if (!ComUtil::CanSendToServer()) return;
  *allMonsterMergeExtraData.mutable_extra()->add_addobject() = ComUtil::ConverMapObjectToObjectInfo(object);
}

// Adds a copy of the finished record, so it has to come after the sources and FloatingMerge's
// results are in, and before the next kind starts.
void Server_SynthesisAllMonsterAKindOf() {
  if (!ComUtil::CanSendToServer()) return;
  *synthesisAllMonsterEvent.add_list() = monsterMergeData;
}

/// Merges the group where the camera looks, and sorts out what it makes: the new monsters' ids go into the merge
/// record, and the other objects are given back.
MapObjectList FloatingMerge(const MapObjectList& group) {
  // value() needs a result to be there, so callers pass only groups whose size they have checked
  // for a merge.
  const OutputReturnData outputs = MapMgr::FloatingMerge(group, ComUtil::CameraPostion()).value();
  MapObjectList objects;
  for (const Loan<MapObject>& object : outputs.buildMapObject) {
    const MapObjectGameData& data = *object->Data();
    if (data.IsMonster()) {
      Server_SynthesisMonsterAddOutPutMonster(data.onlyID);
    } else if (data.basicTableData->objectType == ObjectKind::OBJECTTYPE_TROPHYBALL) {
      // The content is read before the ball is removed from the map. Sorting by key gives the
      // articles a fixed order, which iterating a protobuf map does not promise.
      const data::FloatingInfo ball = ComUtil::ConvertMapObjectToFloatingInfo(*object);
      for (const auto& [id, count] : Schema::SortedByKey(ball.list()))
        mergedBallArticles.push_back({static_cast<int>(id), static_cast<int>(count)});
      MapMgr::RemoveTrophyBallEntity(object);
    } else {
      objects.push_back(object);
    }
  }
  return objects;
}

/// What merged monsters leave behind: the items that they carried, and their places in the nest.
void AddMonsterExtraData(const MapObjectList& merged, network::MonsterCollectAndRestoreApData& extra) {
  // Taking the articles out leaves the shared list empty for the next request. This must therefore
  // run after the last FloatingMerge of a request, and once per request. If the merges made balls
  // with two articles and one carried item finds no cell, articleList ends with three entries.
  articleList = std::exchange(mergedBallArticles, {});
  recoveringList.clear();
  for (const Loan<MapObject>& monster : merged) {
    // Zero means that nothing is carried. The field is zeroed as it is read, so an item is handed
    // out once and the record below is converted from a monster that no longer carries it.
    if (const int id = std::exchange(monster->Data()->carryCollectionOutput, 0)) {
      *extra.add_collectmonster() = ComUtil::ConverMapObjectToSingleMonster(*monster);
      // Looks for room for the item starting from the monster's own position. With a result the
      // item is put on the first cell; without one it joins the trophy ball with a count of 1.
      const auto cells =
          MapMgr::GetCanBePlaceGrids(monster->LogicPosition(), *TableDataMgr::GetSingleMapObjectTableData(id));
      if (cells) {
        *extra.add_addobject() =
            ComUtil::ConverMapObjectToObjectInfo(*MapMgr::AddOneMapObject_Ground(cells->front(), id));
      } else {
        articleList.push_back({id, 1});
      }
    }
    // Only collected here, because the nest is updated for all of them in one call after the loop.
    if (BiologicalRecoveryModel::Recovering(monster)) recoveringList.push_back(monster);
  }
  // No ball is made when no article is left over, and the field then stays unset.
  if (!articleList.empty())
    *extra.mutable_addfloating() =
        ComUtil::ConvertMapObjectToFloatingInfo(*MapMgr::AddTrophyBallEntityByPos(articleList));
  if (recoveringList.empty()) return;
  // The removals are recorded first, since the next step overwrites the list with the monsters
  // that the nest returns, and those are recorded as additions.
  for (const Loan<MapObject>& monster : recoveringList)
    *extra.add_removerestore() = ComUtil::ConverMapObjectToSingleMonster(*monster);
  recoveringList = BiologicalRecoveryModel::UpdateRecoveringMonsterOnMerge(recoveringList);
  for (const Loan<MapObject>& monster : recoveringList)
    *extra.add_addrestore() = ComUtil::ConverMapObjectToSingleMonster(*monster);
}

void Server_SynthesisOneMonsterAddMonsterExtraData(const MapObjectList& merged) {
  AddMonsterExtraData(merged, *monsterMergeExtraData.mutable_extra());
}

void Server_SynthesisAllMonsterAddMonsterExtraData(const MapObjectList& merged) {
  AddMonsterExtraData(merged, *allMonsterMergeExtraData.mutable_extra());
}

// Depends on the level of the kind that was merged, not of what came out, and on how many monsters
// went in.
int MergeExpOf(const network::MonsterMergeData& merge) {
  return ComUtil::GetMergeExp(TableDataMgr::GetSingleMapObjectTableData(merge.monsterid())->level,
                              merge.srclist_size());
}

// The server answers these without a body.
ServerCallback SynthesisMonsterEventCallBack() {
  return OnAnyReply([](int code) { return code == NetMgr::Successful_ResponseCode; });
}
ServerCallback SynthesisAllMonsterEventCallBack() {
  return OnAnyReply([](int code) { return code == NetMgr::Successful_ResponseCode; });
}
ServerCallback RequestBreakThroughMonsterCallBack() {
  return OnAnyReply([](int code) { return code == NetMgr::Successful_ResponseCode; });
}

// The last step of a single merge: both buffers are copied into the event here, so anything added
// to them later would not be sent. The experience granted locally is the same number that the
// request carries.
void Server_RequestSynthesisMonster(const std::string& tag) {
  if (!ComUtil::CanSendToServer()) return;
  const int experience = MergeExpOf(monsterMergeData);
  monsterMergeExtraData.set_addexp(experience);
  ComUtil::ModifySupplies(data::VariableExp, experience);
  *synthesisMonsterEvent.mutable_merge() = monsterMergeData;
  *synthesisMonsterEvent.mutable_extra() = monsterMergeExtraData;
  GameMgr::GameNetMgr().CacheSend(cmd::SynthesisMonster, synthesisMonsterEvent, SynthesisMonsterEventCallBack(), tag);
}

// Only checks and spends nothing. It stops at the first supply that is short; a row without costs
// passes.
bool HasSupplies(const MonsterBreakthroughTableData& row) {
  for (const Article& cost : row.consumeResource) {
    const auto supply = static_cast<data::Variable>(cost.id);
    if (ComUtil::AreSuppliesSufficient(supply, cost.count)) continue;
    Debug::LogWarningFormat("{0}消耗的物资不足", Schema::MemberName(supply));
    return false;
  }
  return true;
}

}  // namespace

// Takes canOperateList as it stands, without refreshing it, so the caller must have an up-to-date
// list. MergeSize gives the number taken from its front, and 0 means that there is nothing to do.
void MergeMonster(MyMonsterData& kind) {
  const int count = kind.MergeSize();
  if (count == 0) return;
  // They stay in sight, and readable, until their flight to the middle has ended.
  const MapObjectList merged(kind.canOperateList.begin(), kind.canOperateList.begin() + count);
  Server_SynthesisMonsterReadyData(merged.front()->Data()->Id());
  for (const Loan<MapObject>& monster : merged) Server_SynthesisMonsterAddMerge(*monster);
  // Must come before the extra data is added, because it fills the list of ball articles that the
  // next step empties.
  const MapObjectList objects = FloatingMerge(merged);
  Server_SynthesisOneMonsterAddMonsterExtraData(merged);
  for (const Loan<MapObject>& object : objects) Server_SynthesisMonsterAddOutPutObject(*object);
  const bool isBig = count == kBigMergeSize;
  Server_RequestSynthesisMonster(isBig ? "生物五合" : "生物三合");
  for (const int id : isBig ? kBigMergeEvents : kSmallMergeEvents) GameAnalysisMgr::GameAnalysisMethod(id);
}

// Walks all kinds, merges those that have enough monsters, and gathers everything into one event.
// Sources and results are recorded per kind, while carried items, nest places and experience are
// settled once for the batch.
void DisposableMonster() {
  Server_SynthesisAllMonsterReadyData();
  MapObjectList merged;
  // The kinds are walked from the highest down, so that what a merge makes is not merged again in the same pass.
  const OrderedMap<int, MonsterKinds> mergeDic = AllMonsterDic();
  for (const auto& [type, kinds] : mergeDic) {
    for (const Ref<MyMonsterData>& kind : std::views::reverse(kinds)) {
      if (!TableDataMgr::TryGetSingleMergeEventTableData(kind->Id())) continue;
      // Refreshed just before use, as the group is cut from this list.
      kind->GetCanOperateList();
      if (!kind->CanFiveMerge()) continue;
      // Rounds down to whole groups. With a big merge of five, 13 monsters give 13 / 5 * 5 = 10,
      // and the other 3 stay as they are.
      const auto count = std::ssize(kind->canOperateList) / kBigMergeSize * kBigMergeSize;
      const MapObjectList group(kind->canOperateList.begin(), kind->canOperateList.begin() + count);
      std::ranges::copy(group, std::back_inserter(merged));
      Server_SynthesisOneMonsterReadyData(kind->Id());
      for (const Loan<MapObject>& monster : group) Server_SynthesisMonsterAddMerge(*monster);
      // FloatingMerge runs once, before the first pass of this loop, and puts the new monsters'
      // ids into the kind's record. Only then may that record be copied into the batch.
      for (const Loan<MapObject>& object : FloatingMerge(group)) Server_SynthesisAllMonsterAddOutPutObject(*object);
      Server_SynthesisAllMonsterAKindOf();
    }
  }
  if (merged.empty()) return;
  // One call for all merged monsters, so that what finds no place shares a single ball.
  Server_SynthesisAllMonsterAddMonsterExtraData(merged);
  Server_RequestSynthesisAllMonster("一键五合");
}

// The experience is summed kind by kind, because it depends on the level of each. An empty list
// sends and grants nothing.
void Server_RequestSynthesisAllMonster(const std::string& tag) {
  if (!ComUtil::CanSendToServer() || synthesisAllMonsterEvent.list().empty()) return;
  int experience = 0;
  for (const network::MonsterMergeData& merge : synthesisAllMonsterEvent.list()) experience += MergeExpOf(merge);
  allMonsterMergeExtraData.set_addexp(experience);
  ComUtil::ModifySupplies(data::VariableExp, experience);
  *synthesisAllMonsterEvent.mutable_extra() = allMonsterMergeExtraData;
  GameMgr::GameNetMgr().CacheSend(cmd::SynthesisAllMonster, synthesisAllMonsterEvent,
                                  SynthesisAllMonsterEventCallBack(), tag);
}

// Everything that can refuse the breakthrough is checked before the map or the supplies change, so
// false means that nothing was touched.
bool Server_RequestBreakThroughMonster(int monsterId, const std::string& tag) {
  const Ref<MyMonsterData> kind = GetDesignatedIDMonster(monsterId);
  const auto row = TableDataMgr::TryGetSingleMonsterBreakthroughTableData(monsterId);
  if (!ComUtil::CanSendToServer() || !kind || !row) return false;
  kind->GetCanOperateList();
  // The lower bound of 1 matters because the front of the group is read below. A row that needs 3
  // is refused when only 2 monsters can be used.
  if (row->needCreatureNumber < 1 || row->needCreatureNumber > std::ssize(kind->canOperateList) || !HasSupplies(*row))
    return false;

  network::MonsterBreakthroughEvent event;
  const MapObjectList group(kind->canOperateList.begin(), kind->canOperateList.begin() + row->needCreatureNumber);
  // Taken before the loop removes the group; the new monster appears where the first one stood.
  const Vec3 place = group.front()->GetNode().Position();
  // A monster is converted for the request before it is removed from the map.
  for (const Loan<MapObject>& monster : group) {
    *event.add_srclist() = ComUtil::ConverMapObjectToSingleMonster(*monster);
    MapMgr::RemoveOneMapObject(monster);
  }
  *event.mutable_dstmonster() =
      ComUtil::ConverMapObjectToSingleMonster(*MapMgr::AddMonsterEntityByPos(place, row->targetMonster));
  // Costs are turned into negative changes: a cost of 50 changes the supply by -50, and -50 is
  // also what goes into the spend list.
  for (const Article& cost : row->consumeResource) {
    ComUtil::ModifySupplies(cost.id, -cost.count);
    *event.add_spendlist() = ToMaterial({cost.id, -cost.count});
  }
  GameMgr::GameNetMgr().CacheSend(cmd::MonsterBreakthroughEvent, event, RequestBreakThroughMonsterCallBack(), tag);
  // True means that the change is made locally and the request handed over, not that the server
  // has accepted it.
  return true;
}

}  // namespace MyMonsterModel
