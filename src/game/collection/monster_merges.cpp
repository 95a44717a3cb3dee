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

constexpr std::array kSmallMergeEvents{1101, 10801};
constexpr std::array kBigMergeEvents{1102, 10802};

/// The merges of one request, and all else that they change.
class MergeBatch {
 public:
  network::MonsterMergeData Merge(const MyMonsterData& kind, int count);
  /// Deals with what the merged monsters leave behind, and grants the experience.
  network::MonsterMergeExtraData Finish();
  /// Lists the objects that the merges so far have made; until then they wait, so that a single merge can list
  /// them after the carried items and the one-key merge before them.
  void ListOutputs();

 private:
  void TakeOutput(const Loan<MapObject>& object, network::MonsterMergeData& record);
  void DropCarriedItem(MapObject& monster);
  void LeaveNest();

  /// They stay in sight, and readable, until their flight to the middle has ended.
  MapObjectList merged_;
  std::vector<Article> homeless_;
  MapObjectList outputs_;
  network::MonsterCollectAndRestoreApData effects_;
  int experience_ = 0;
};

network::MonsterMergeData MergeBatch::Merge(const MyMonsterData& kind, int count) {
  const MapObjectList group(kind.monsterList.begin(), kind.monsterList.begin() + count);
  network::MonsterMergeData record;
  record.set_monsterid(kind.Id());
  for (const Loan<MapObject>& monster : group) {
    record.add_srclist(monster->Data()->onlyID);
    merged_.push_back(monster);
    Debug::LogFormat("参与合成生物：{0};当前状态：{1}", monster->GetNode().Name(), NameOf(monster->CurrentStatus));
  }
  const OutputReturnData outputs = MapMgr::FloatingMerge(group, ComUtil::CameraPostion()).value();
  for (const Loan<MapObject>& object : outputs.buildMapObject) TakeOutput(object, record);
  experience_ += ComUtil::GetMergeExp(kind.objectData->level, count);
  return record;
}

void MergeBatch::TakeOutput(const Loan<MapObject>& object, network::MonsterMergeData& record) {
  const MapObjectGameData& data = *object->Data();
  if (data.IsMonster()) {
    record.add_destlist(data.onlyID);
  } else if (data.basicTableData->objectType == ObjectKind::kTrophyBall) {
    // A request has room for one ball only, so this one's content goes into the last.
    const data::FloatingInfo ball = ComUtil::ConvertMapObjectToFloatingInfo(*object);
    for (const auto& [id, count] : Schema::SortedByKey(ball.list()))
      homeless_.push_back({static_cast<int>(id), static_cast<int>(count)});
    MapMgr::RemoveTrophyBallEntity(object);
  } else {
    outputs_.push_back(object);
  }
}

void MergeBatch::ListOutputs() {
  for (const Loan<MapObject>& object : outputs_)
    *effects_.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*object);
  outputs_.clear();
}

void MergeBatch::DropCarriedItem(MapObject& monster) {
  const int id = std::exchange(monster.Data()->carryCollectionOutput, 0);
  if (id == 0) return;
  *effects_.add_collectmonster() = ComUtil::ConverMapObjectToSingleMonster(monster);
  const auto cells =
      MapMgr::GetCanBePlaceGrids(monster.LogicPosition(), *TableDataMgr::GetSingleMapObjectTableData(id));
  if (!cells) return homeless_.push_back({id, 1});
  *effects_.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*MapMgr::AddOneMapObject_Ground(cells->front(), id));
}

void MergeBatch::LeaveNest() {
  MapObjectList resting = merged_;
  std::erase_if(resting, std::not_fn(BiologicalRecoveryModel::Recovering));
  if (resting.empty()) return;
  for (const Loan<MapObject>& monster : resting)
    *effects_.add_removerestore() = ComUtil::ConverMapObjectToSingleMonster(*monster);
  for (const Loan<MapObject>& monster : BiologicalRecoveryModel::UpdateRecoveringMonsterOnMerge(resting))
    *effects_.add_addrestore() = ComUtil::ConverMapObjectToSingleMonster(*monster);
}

network::MonsterMergeExtraData MergeBatch::Finish() {
  for (const Loan<MapObject>& monster : merged_) DropCarriedItem(*monster);
  if (!homeless_.empty())
    *effects_.mutable_addfloating() =
        ComUtil::ConvertMapObjectToFloatingInfo(*MapMgr::AddTrophyBallEntityByPos(homeless_));
  LeaveNest();
  ListOutputs();
  if (ComUtil::CanSendToServer()) ComUtil::ModifySupplies(data::VariableExp, experience_);

  network::MonsterMergeExtraData extra;
  extra.set_addexp(experience_);
  *extra.mutable_extra() = effects_;
  return extra;
}

void Report(int command, const Schema::Record& message, const std::string& label) {
  if (ComUtil::CanSendToServer()) GameMgr::GameNetMgr().CacheSend(command, message, {}, label);
}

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

void MergeMonster(const MyMonsterData& kind) {
  const int count = kind.MergeSize();
  if (count == 0) return;
  MergeBatch batch;
  network::SynthesisMonsterEvent event;
  *event.mutable_merge() = batch.Merge(kind, count);
  *event.mutable_extra() = batch.Finish();
  const bool isBig = count == kBigMergeSize;
  Report(cmd::SynthesisMonster, event, isBig ? "生物五合" : "生物三合");
  for (const int id : isBig ? kBigMergeEvents : kSmallMergeEvents) GameAnalysisMgr::GameAnalysisMethod(id);
}

void DisposableMonster() {
  MergeBatch batch;
  network::SynthesisAllMonsterEvent event;
  for (const auto& [type, kinds] : AllMonsterDic()) {
    for (const Ref<MyMonsterData>& kind : std::views::reverse(kinds)) {
      if (!kind->CanFiveMerge()) continue;
      *event.add_list() = batch.Merge(*kind, kind->Count() / kBigMergeSize * kBigMergeSize);
      batch.ListOutputs();
    }
  }
  if (event.list().empty()) return;
  *event.mutable_extra() = batch.Finish();
  Report(cmd::SynthesisAllMonster, event, "一键五合");
}

bool Server_RequestBreakThroughMonster(int monsterId) {
  const Ref<MyMonsterData> kind = GetDesignatedIDMonster(monsterId);
  const auto row = TableDataMgr::TryGetSingleMonsterBreakthroughTableData(monsterId);
  if (!ComUtil::CanSendToServer() || !kind || !row) return false;
  if (row->needCreatureNumber < 1 || row->needCreatureNumber > kind->Count() || !HasSupplies(*row)) return false;

  network::MonsterBreakthroughEvent event;
  const MapObjectList group(kind->monsterList.begin(), kind->monsterList.begin() + row->needCreatureNumber);
  const Vec3 place = group.front()->GetNode().Position();
  for (const Loan<MapObject>& monster : group) {
    *event.add_srclist() = ComUtil::ConverMapObjectToSingleMonster(*monster);
    MapMgr::RemoveOneMapObject(monster);
  }
  *event.mutable_dstmonster() =
      ComUtil::ConverMapObjectToSingleMonster(*MapMgr::AddMonsterEntityByPos(place, row->targetMonster));
  for (const Article& cost : row->consumeResource) {
    ComUtil::ModifySupplies(cost.id, -cost.count);
    *event.add_spendlist() = ToMaterial({cost.id, -cost.count});
  }
  Report(cmd::MonsterBreakthroughEvent, event, "生物突破");
  return true;
}

}  // namespace MyMonsterModel
