/*
 * Keeps track of which monster stands on which sentry tower. lineupMapObjectDic maps a mounted
 * monster to its tower, and the tower's own data repeats the pairing as two ids, from which
 * ImportSceneData rebuilds the dictionary when a FightDefMap map has loaded. LineUpMonsterToTower
 * and NextBattleMonsterToTower change the dictionary, the ids and the shown skeleton together,
 * without waiting for the server's reply. RegisterTowerLineupModel hooks this up to the map
 * events, disconnect and logout.
 */
#include "game/collection/tower_lineup_model.h"

#include <ranges>

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/collection/my_monster_model.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

int LineupSingleMonsterData::Id() const { return mapObject->Data()->Id(); }

int LineupSingleMonsterData::Priority() const {
  // Rarity outweighs level as long as levels stay below 100: rarity 3 at level 7 gives 307, rarity
  // 2 at level 99 gives 299.
  constexpr int kRarityWeight = 100;
  const MapObjectTableData& row = *mapObject->Data()->basicTableData;
  return row.rarity * kRarityWeight + row.level;
}

namespace TowerLineupModel {
namespace {

constexpr int kMountEvent = 12112;

MapObjectList MonstersOf(int id) { return MapMgr::GetAllMonster().ValueOr(id).Values(); }

// Clears the tower's data and skeleton but not its entry in lineupMapObjectDic, which the caller
// has to drop.
void Empty(MapObject& tower) {
  tower.Data()->sentryTowerMountMonsterOnlyId = 0;
  ShowOnTower(tower, 0);
}

/// Every level of the post, the lowest first: research raises it past the first.
MapObjectList SentryTowers() {
  MapObjectList towers;
  // Stops at the first level that has no table row, so the levels must follow one another without
  // a gap.
  for (int level = 1; TableDataMgr::TryGetSingleMapObjectTableData(ObjectIdOf(ObjectKind::kSentryPost, level));
       ++level) {
    for (const Loan<MapObject>& tower :
         MapMgr::GetMapObjectListForId(ObjectIdOf(ObjectKind::kSentryPost, level)).Values())
      towers.push_back(tower);
  }
  return towers;
}

void ImportSceneData() {
  lineupMapObjectDic.clear();
  for (const Loan<MapObject>& tower : SentryTowers()) {
    const MapObjectGameData& data = *tower->Data();
    if (data.sentryTowerMountMonsterId != 0) {
      const Loan<MapObject> monster =
          MapMgr::GetMergeSenceMonsterByIdAndOnlyId(data.sentryTowerMountMonsterId, data.sentryTowerMountMonsterOnlyId);
      // A tower whose monster is not found, or is already paired with an earlier tower, falls
      // through to Empty, so its ids do not name a monster that the dictionary lacks.
      if (monster && lineupMapObjectDic.Add(monster, tower)) continue;
      Debug::LogWarning("哨塔挂载的生物没有寻找到");
    }
    Empty(*tower);
  }
}

void OnMapLoadFinishHandler() {
  if (GameMgr::GetGameState() == GameState::FightDefMap) ImportSceneData();
}

/// The server empties the tower by itself.
void Event_RemoveMonsterHandler(Loan<MapObject> monster) {
  // Looked up before the erase, which removes the only link from the monster to its tower.
  if (const Loan<MapObject> tower = lineupMapObjectDic.ValueOr(monster)) Empty(*tower);
  lineupMapObjectDic.erase(monster);
}

void Initialize() {
  MapMgr::Event_RemoveMonster.Add(&Event_RemoveMonsterHandler);
  MapMgr::OnMapLoadFinish.Add(&OnMapLoadFinishHandler);
}

void ClearCache() { lineupMapObjectDic.clear(); }

Ref<LineupSingleMonsterData> FindCanLineUpMonster(const MonsterKinds& family, const Loan<MapObject>& tagertTower) {
  // Goes from the last kind to the first and takes the first monster that is free or stands on
  // this very tower. If the only monster of the third kind is on another tower, a free one of the
  // second is returned. The tower's own monster is returned only if no free one comes before it.
  for (const Ref<MyMonsterData>& kind : std::views::reverse(family)) {
    for (const Loan<MapObject>& monster : MonstersOf(kind->Id())) {
      const bool isOwn = monster == MonsterOn(tagertTower);
      if (isOwn || !IsLineUpMonster(monster)) return MakeRef<LineupSingleMonsterData>(monster, isOwn);
    }
  }
  return {};
}

// Both requests carry the same fields, so one template fills either. The id names the kind, the
// onlyid the single monster.
template <class Message>
Message MountMessage(Point tagerPoint, const MapObject& monster) {
  Message message;
  *message.mutable_coordinate() = ComUtil::ConvertPointToCoordinate(tagerPoint);
  message.mutable_sentrymonster()->set_id(monster.Data()->Id());
  message.mutable_sentrymonster()->set_onlyid(monster.Data()->onlyID);
  return message;
}

// The server answers both without a body.
ServerCallback SentryMonsterBattleEventHandler() {
  // Only tells whether the code means success; the pairing is not rolled back on a failure.
  return OnAnyReply([](int code) { return code == NetMgr::Successful_ResponseCode; });
}
ServerCallback SentryMonsterOutEventHandler() {
  return OnAnyReply([](int code) { return code == NetMgr::Successful_ResponseCode; });
}

void Server_RequestSentryMonsterBattle(Point tagerPoint, const MapObject& monster) {
  // The caller is not told when nothing is sent, so the local change stands either way.
  if (!ComUtil::CanSendToServerForDefensive()) return;
  GameAnalysisMgr::GameAnalysisMethod(kMountEvent, monster.Data()->Id());
  GameMgr::GameNetMgr().Send(cmd::SentryMonsterBattle,
                             MountMessage<network::SentryMonsterBattleEvent>(tagerPoint, monster),
                             SentryMonsterBattleEventHandler(), "哨岗生物上阵");
}

void Server_RequestSentryMonsterOutEvent(Point tagerPoint, const MapObject& monster) {
  if (!ComUtil::CanSendToServerForDefensive()) return;
  GameMgr::GameNetMgr().Send(cmd::SentryMonsterOut, MountMessage<network::SentryMonsterOutEvent>(tagerPoint, monster),
                             SentryMonsterOutEventHandler(), "哨岗生物下阵");
}

}  // namespace

bool IsLineUpMonster(Loan<MapObject> monster) { return lineupMapObjectDic.contains(monster); }

Loan<MapObject> MonsterOn(Loan<MapObject> tower) {
  // The dictionary is keyed by monster, so finding a tower takes a walk through it. A tower has at
  // most one entry, because LineUpMonsterToTower empties it before adding.
  for (const auto& [monster, post] : lineupMapObjectDic) {
    if (post == tower) return monster;
  }
  return {};
}

std::vector<Ref<LineupSingleMonsterData>> GetLineupList(RarityEnum camp, Loan<MapObject> tagertTower) {
  std::vector<Ref<LineupSingleMonsterData>> lineupUIList;
  for (const auto& [type, family] : MyMonsterModel::AllMonsterDic()) {
    // The first kind's rarity stands for the whole family, which must therefore not be empty; None
    // lets all families through.
    if (camp != RarityEnum::None && family.front()->objectData->rarity != static_cast<int>(camp)) continue;
    if (const auto card = FindCanLineUpMonster(family, tagertTower)) lineupUIList.push_back(card);
  }
  return lineupUIList;
}

int GetTheNumberOfNoLineUp(const LineupSingleMonsterData& data) {
  return static_cast<int>(std::ranges::count_if(MonstersOf(data.Id()), std::not_fn(IsLineUpMonster)));
}

// Writes the kind's id as well as the look, but not sentryTowerMountMonsterOnlyId, which callers
// set themselves. An id of 0 takes the skeleton away.
void ShowOnTower(MapObject& tower, int monsterId) {
  tower.Data()->sentryTowerMountMonsterId = monsterId;
  monsterId == 0 ? tower.RemoveSentryTowerSkeleton() : tower.ReplaceSentryTowerSkeleton(monsterId);
}

void LineUpMonsterToTower(Loan<MapObject> monster, Loan<MapObject> tower) {
  // Checked before the tower lets go of its monster, so that a refusal leaves it as the server knows it.
  if (IsLineUpMonster(monster) && monster != MonsterOn(tower)) return Debug::LogWarning("上阵了相同的生物Key");
  // Must come before the new ids are written, since it zeroes them. No out request is sent, so the
  // server hears only of the mounting. A monster that already stands on this tower is taken off
  // and put back.
  NextBattleMonsterToTower(tower, false);
  lineupMapObjectDic.Add(monster, tower);
  tower->Data()->sentryTowerMountMonsterOnlyId = monster->Data()->onlyID;
  ShowOnTower(*tower, monster->Data()->Id());
  Server_RequestSentryMonsterBattle(tower->StaticPos(), *monster);
}

void NextBattleMonsterToTower(Loan<MapObject> tower, bool sendServer) {
  const Loan<MapObject> monster = MonsterOn(tower);
  // Makes the call harmless for a free tower, as when LineUpMonsterToTower mounts the first
  // monster.
  if (!monster) return;
  if (sendServer) Server_RequestSentryMonsterOutEvent(tower->StaticPos(), *monster);
  Empty(*tower);
  lineupMapObjectDic.erase(monster);
}

}  // namespace TowerLineupModel

void RegisterTowerLineupModel() {
  using namespace TowerLineupModel;
  // Disconnect and logout forget the pairings without touching the towers' data or sending
  // anything.
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = ClearCache});
  ModelMgr::RegisterModel({.Initialize = Initialize});
  ModelMgr::RegisterLogout({.Logout = ClearCache});
}
