/*
 * Fetches another player's maps and keeps them in the one file-level `visit`, which the accessors
 * read and the next answer overwrites. A request leads to the reply callback, which passes a
 * successful response to `AnalyzeServerData` and enters the friend's scene only if both maps could
 * be laid. The base camp has to be laid before the creatures and floating objects, because these
 * take their cells and entrances from it.
 */
#include "game/map/model/visit_others_model.h"

#include "base/debug.h"
#include "base/random.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_model.h"
#include "game/friends/friend_model.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_layout.h"
#include "game/tasks/task_mgr.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"

namespace VisitOthersModel {
namespace {

using namespace MapDataAnalyzeBase;
using Response = network::VisitFriendResponse;
using Creatures = std::vector<Ref<MapObjectGameData>>;

constexpr size_t kMostCreaturesShown = 20;
constexpr float kRarityExponent = 1.2f;

Visit visit;

void AnalyzeServerPlayerData(const Response& response) {
  // Without base data the earlier name, level and experience stay. That alone does not reject the
  // answer, as only the maps decide about it.
  if (!response.has_base()) return Debug::LogError("玩家的基础数据为空!");
  visit.avatarUrl = response.base().avatarurl();
  visit.level = response.base().level();
  visit.exp = response.exp();
  visit.name = response.base().nickname();
}

bool HasCamp(const Response& response) {
  if (response.camp().has_mapsize() && response.camp().has_griddata()) return true;
  Debug::LogError("玩家的大本营数据为空!");
  return false;
}

bool LayBaseCamp(const data::CampData& camp) {
  visit.baseCamp = LoadResourcesGridMapData(BaseCampResourcesFileName);
  // The map from the resources is in place before this check, so after a mismatch `visit` holds it
  // without the server's cells.
  if (!CheckSize(visit.baseCamp.cells, camp.mapsize())) return false;
  AnalyzeServerGridMapDatas_BaseCamp(visit.baseCamp.cells, camp);
  return true;
}

bool LayDefenceMap(const data::DefensiveData& defence) {
  visit.fightDefMap = LoadResourcesGridMapData(FightDefMapResourcesFileName);
  if (!defence.has_size() || !CheckSize(visit.fightDefMap.cells, defence.size())) return false;
  AnalyzeServerGridMapDatas_FightDef(visit.fightDefMap.cells, defence);
  EmptyLockedCells(visit.fightDefMap.cells);
  return true;
}

// Creatures of equal level and rarity share a group. The key is level squared times rarity to the
// power 1.2: level 3 gives 9 at rarity 1 and about 20.7 at rarity 2. A group comes into being with
// its first creature, so none is empty.
std::vector<Creatures> GroupByStrength(const data::MonsterData& monsters) {
  GameDataDict all;
  AnalyzeServerMonsterDatas_BaseCamp(all, monsters);
  OrderedMap<double, Creatures> groups;
  for (const auto& [id, ofKind] : all) {
    for (const auto& [onlyId, creature] : ofKind) {
      const MapObjectTableData& row = *creature->basicTableData;
      groups[row.level * row.level * std::pow(row.rarity, double{kRarityExponent})].push_back(creature);
    }
  }
  return groups.Values();
}

/// As many creatures as there are strengths among them, each on some cured cell.
void ChooseCreatures(const Response& response) {
  // Cleared before the early returns, so that no creature of the previous visit remains.
  visit.baseCampMonsterDict.clear();
  if (!response.has_monster()) return Debug::Log("玩家的古兽数据为空!");
  std::vector<Point> cured;
  for (const auto& cell : visit.baseCamp.cells) {
    if (cell->State() == MapGridState::UnlockAndCured) cured.push_back(cell->point);
  }
  if (cured.empty()) return;

  std::vector<Creatures> groups = GroupByStrength(response.monster());
  // The number of rounds is fixed at the start: 3 groups give 3 creatures, 25 give 20. A round
  // removes at most one group, so there is still one to draw from in the last round. A group with
  // creatures left may be drawn again.
  for (size_t left = std::min(groups.size(), kMostCreaturesShown); left > 0; --left) {
    Creatures& group = groups[Random::Range(0, static_cast<int>(groups.size()))];
    const Ref<MapObjectGameData> creature = Random::Pick(group);
    // Cells are not used up, so two creatures may get the same one.
    creature->mapObjectPos = Vec3(TileLayout().PositionOf(Random::Pick(cured).ToVec2()), 0);
    visit.baseCampMonsterDict[creature->Id()].Add(creature->onlyID, creature);
    // `creature` is a Ref of its own and outlives this removal. The group must be emptied before
    // the next line, which drops empty groups and thereby invalidates the reference `group`.
    std::erase(group, creature);
    std::erase(groups, Creatures{});
  }
}

void LayFloatingObjects(const data::CampData& camp) {
  visit.baseCampStoredFloatingDict.clear();
  // Entrances come from the laid map, so they are added even if the player has no floating data.
  AddEntrances(visit.baseCampStoredFloatingDict, visit.baseCamp.root);
  if (!camp.has_flyobjectdata()) return Debug::Log("要访问的玩家的浮空装饰数据为空!");
  AnalyzeServerStoredFloatingDatas_BaseCamp(visit.baseCampStoredFloatingDict, camp.flyobjectdata());
}

bool RequestVisitOthersBaseCampCallback(int uid, int code, const Response& response) {
  if (code != NetMgr::Successful_ResponseCode) {
    const std::string name = Schema::MemberName(static_cast<network::Status>(code));
    Debug::LogError(Format("请求访问他人海岛 服务器返回错误码 : {0}", name));
    return false;
  }
  // Counts for the task as soon as the request succeeds, even if the maps then prove incomplete.
  if (FriendModel::GetPlayerData(uid)) TaskMgr::UpdateTask(TaskType::VisitFriends, 1);
  if (AnalyzeServerData(response)) {
    GameMgr::InFriendMainScene();
  } else {
    Debug::Log("请求到的数据不完整");
  }
  return true;
}

}  // namespace

const Visit& Current() { return visit; }
int BaseCampMapWidth() { return visit.baseCamp.cells.Width(); }
int BaseCampMapHeight() { return visit.baseCamp.cells.Height(); }
const MapGridDatas& BaseCampGridDatas() { return visit.baseCamp.cells; }
const std::vector<DecorateClassData>& BaseCampDecList() { return visit.baseCamp.root.decList; }
int FightDefMapWidth() { return visit.fightDefMap.cells.Width(); }
int FightDefMapHeight() { return visit.fightDefMap.cells.Height(); }
const MapGridDatas& FightDefMapGridDatas() { return visit.fightDefMap.cells; }
const std::vector<DecorateClassData>& fightDefDecList() { return visit.fightDefMap.root.decList; }

void RequestVisitOthersBaseCamp(int uid, Action callback) {
  VuziModel::CanGetAp = true;
  network::VisitFriendEvent event;
  event.set_userid(uid);
  GameMgr::GameNetMgr().Send(cmd::VisitFriend, event,
                             OnAnyReply<Response>([uid, callback](int code, const Response& response) {
                               // Runs before the answer is taken over, so a callback that reads
                               // `Current()` still sees the previous visit.
                               if (callback) callback();
                               return RequestVisitOthersBaseCampCallback(uid, code, response);
                             }));
}

bool AnalyzeServerData(const Response& response) {
  AnalyzeServerPlayerData(response);
  if (!HasCamp(response)) return false;
  // Both results are stored before they are combined, so a base camp that fails does not keep the
  // defence map from being laid.
  const bool hasBaseCamp = LayBaseCamp(response.camp());
  const bool hasDefenceMap = LayDefenceMap(response.defensive());
  ChooseCreatures(response);
  LayFloatingObjects(response.camp());
  return hasBaseCamp && hasDefenceMap;
}

}  // namespace VisitOthersModel
