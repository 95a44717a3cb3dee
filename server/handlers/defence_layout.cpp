// The layout of the defence map: its areas, ruins, obstacles, and where its buildings stand.

#include "server/camp/camp.h"
#include "server/core/outcomes.h"
#include "server/core/prices.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/tasks/statistics.h"
#include "tables/object_ids.h"

namespace {

/// How far the game's clock, which it sets from the server's answers, may run ahead of the server's.
constexpr int64_t kClockAheadSeconds = 60;

bool IsWallLink(int id) {
  return KindOfObject(id) == ObjectKind::ISWALLLINK_TYPE_X || KindOfObject(id) == ObjectKind::ISWALLLINK_TYPE_Y;
}

/// A wall that stands, not its ruin, on that cell of the user's map.
std::optional<int> WallLevelAt(const User& user, int x, int y) {
  const auto cell = user.Defence().gridmap().find(Camp::CellKey(x, y));
  if (cell == user.Defence().gridmap().end()) return std::nullopt;
  const data::DefensiveGridData& object = cell->second.griddata();
  if (KindOfObject(object.baseid()) != ObjectKind::WALL_TYPE || !object.repaired()) return std::nullopt;
  return LevelOfObject(Defence::ObjectIdOf(user, object));
}

/// Puts a link piece where the player's own map has one: between two of his walls in its line, one on each side, at
/// no higher a level than theirs, as the editor joins them, or than the codex grants walls, to which the game raises
/// the pieces that it lays and finds, under a unique id of the server's counter, whatever the message names. A piece
/// keeps the level at which it was laid when the walls rise, so an edit names pieces below their walls.
void PutLink(const User& user, const data::Coordinate& at, uint32_t linkId) {
  const bool across = KindOfObject(static_cast<int>(linkId)) == ObjectKind::ISWALLLINK_TYPE_X;
  const int dx = across ? 1 : 0, dy = across ? 0 : 1;
  const std::optional<int> before = WallLevelAt(user, at.x() - dx, at.y() - dy);
  const std::optional<int> after = WallLevelAt(user, at.x() + dx, at.y() + dy);
  Require(before && after, network::StatusAddWallLinkError);
  const int level = LevelOfObject(static_cast<int>(linkId));
  const std::optional<int> granted = Defence::GrantedLevel(user, ObjectKind::WALL_TYPE);
  Require(level >= 1 && level <= std::max(std::min(*before, *after), granted.value_or(0)),
          network::StatusAddWallLinkError);
  data::DefensiveGridData link;
  link.set_baseid(linkId);
  link.set_repaired(true);
  link.set_onlyid(user.Defence().only_id() + 1);
  Defence::Put(user, at, link);
}

void StartClocks(User& user) {
  user.Defence().set_rebirthblocktime(ServerTime::Now());
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) Defence::StartCharge(user, *cell.mutable_griddata());
}

void Unlock(User& user, const network::UnlockDefensiveTerrainEvent& event) {
  Defence::OpenNextArea(user);
  Require(event.foggyid() == user.Defence().unlockfoggyid(), network::StatusIdError);
  Require(user.Level() >= TableDataMgr::GetSingleDefensiveUnlockTableData(event.foggyid())->gamerLevel,
          network::StatusLevelError);
}

/// The price in full, or all that the user holds of it and the diamonds for the rest at the table's price; then the
/// output, which the client rolls: blind boxes of the row's lists and its supply, no more than the row gives.
std::vector<Article> BalanceOf(const network::RepairRuinsEvent& event, const TapEventTableData& rule) {
  std::vector<Article> balance;
  for (const data::Material& cost : event.material()) {
    Require(cost.count() <= 0, network::StatusNotMatchMaterial);
    balance.push_back({cost.variable(), static_cast<int>(cost.count())});
  }
  const int price = rule.cost ? rule.cost->count : 0;
  const bool inFull = balance.size() == 1 && balance[0].count == -price;
  const bool withDiamonds = balance.size() == 2 && balance[1].id == data::VariableDiamond && balance[1].count < 0 &&
                            -balance[0].count < price &&
                            -balance[1].count == Prices::ShortfallInDiamonds(static_cast<data::Variable>(balance[0].id),
                                                                             price + balance[0].count);
  Require((inFull || withDiamonds) && rule.cost && balance[0].id == rule.cost->id, network::StatusNotMatchMaterial);
  constexpr int kGivesObjects = 1;
  constexpr int kGivesSupplies = 2;
  const auto most = [](const std::optional<Range>& range) {
    return range ? static_cast<int>(std::ceil(range->max)) : 0;
  };
  std::map<int, int> objectsLeft;
  for (const auto& [list, count] : {std::pair<std::string_view, int>{rule.mainOutput, most(rule.mainOutputCount)},
                                    {rule.otherOutput, most(rule.otherOutputCount)},
                                    {rule.extraOutput, 1}}) {
    for (const int id : Outcomes::OfList(list)) objectsLeft[id] += std::max(count, 1);
  }
  int supplies = 0;
  for (const data::Material& output : event.reward()) {
    Require(output.count() >= 0, network::StatusRewardError);
    if (TableDataMgr::TryGetSingleMapObjectTableData(output.variable())) {
      int& left = objectsLeft[output.variable()];
      Require((rule.outputType & kGivesObjects) && output.count() <= left, network::StatusRewardError);
      left -= output.count();
    } else {
      const bool inRange =
          rule.outputCount && output.count() >= rule.outputCount->min && output.count() <= rule.outputCount->max;
      Require((rule.outputType & kGivesSupplies) && output.variable() == rule.itemType && inRange && ++supplies == 1,
              network::StatusRewardError);
    }
    balance.push_back({output.variable(), static_cast<int>(output.count())});
  }
  std::erase_if(balance, [](const Article& entry) { return entry.count == 0; });
  return balance;
}

network::RepairRuinsResponse Repair(User& user, const network::RepairRuinsEvent& event) {
  Defence::FinishDueResearch(user);
  data::DefensiveGridData& ruin = Defence::ObjectAt(user, event.coordinate());
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(ruin.baseid());
  Require(rule && !ruin.repaired(), network::StatusStatusError);
  const int kind = KindOfObject(ruin.baseid());
  const int firstLevel = Defence::GrantedLevel(user, kind).value_or(1);
  network::RepairRuinsResponse reply;
  reply.set_onlyid(ruin.onlyid());
  if (firstLevel == 0) return reply;  // the client leaves it standing too

  *reply.mutable_reward() = user.Grant(BalanceOf(event, *rule));
  ++Statistics::Of(user, kind == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING ? config::NumberOfObstaclesRepaired
                                                                         : config::NumberOfRuinsRepaired);
  if (kind == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) {
    ruin.Clear();
    return reply;
  }
  if (Defence::LevelOf(user, kind) == 0) Defence::SetLevel(user, kind, firstLevel);
  ruin.set_repaired(true);
  Defence::StartCharge(user, ruin);
  if (kind != ObjectKind::WALL_TYPE) return reply;

  // The client repairs all walls, and reports the first.
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) {
    if (cell.griddata().baseid() == ruin.baseid()) cell.mutable_griddata()->set_repaired(true);
  }
  return reply;
}

/// The message names no ruins, stocks or sentries, so the stored objects move by their unique ids.
void Edit(User& user, const network::EditDefensiveMapEvent& event) {
  std::map<uint32_t, data::DefensiveGridData> lifted;
  for (const auto& [key, cell] : user.Defence().gridmap()) {
    if (!cell.griddata().repaired()) continue;
    const data::DefensiveGridData object = Defence::Lift(user, cell.coordinate());
    if (!IsWallLink(object.baseid())) lifted[object.onlyid()] = object;
  }
  for (const auto& [key, cell] : event.gridmap()) {
    if (IsWallLink(cell.griddata().baseid())) continue;
    const auto object = lifted.extract(cell.griddata().onlyid());
    Require(object && KindOfObject(object.mapped().baseid()) == KindOfObject(cell.griddata().baseid()),
            network::StatusSourceObjError);
    Defence::Put(user, cell.coordinate(), object.mapped());
  }
  Require(lifted.empty(), network::StatusDefenceCountNotEnough);
  // Between the walls as they now stand.
  for (const auto& [key, cell] : event.gridmap()) {
    if (IsWallLink(cell.griddata().baseid())) PutLink(user, cell.coordinate(), cell.griddata().baseid());
  }
}

void Move(User& user, const network::MoveDefensiveItemEvent& event) {
  const auto& steps = event.movecoordinates();
  Require(steps.size() % 2 == 0, network::StatusRequestError);
  for (const auto& [key, link] : event.removewalllinks()) {
    Require(IsWallLink(Defence::Lift(user, link.coordinate()).baseid()), network::StatusRemoveWallLinkError);
  }
  std::vector<data::DefensiveGridData> lifted;
  for (int i = 0; i < steps.size(); i += 2) {
    lifted.push_back(Defence::Lift(user, steps[i].coordinate()));
    Require(KindOfObject(lifted.back().baseid()) == KindOfObject(steps[i].id()), network::StatusSourceObjError);
  }
  for (int i = 0; i < steps.size(); i += 2) Defence::Put(user, steps[i + 1].coordinate(), lifted[i / 2]);
  for (const auto& [key, link] : event.addwalllinks()) {
    Require(IsWallLink(link.griddata().baseid()), network::StatusAddWallLinkError);
    PutLink(user, link.coordinate(), link.griddata().baseid());
  }
}

/// Whether the game would grow that obstacle for the player: a row of the regrowth table names it, at or below his
/// level. The game grows nothing for a draw that lands on no row or on a row of id 0.
bool IsGrowable(const User& user, uint32_t id) {
  return id != 0 && std::ranges::any_of(TableDataMgr::GetAllRebirthBlockTableData(), [&](const auto& row) {
           return std::cmp_equal(row->id, id) && row->playerLevel <= user.Level();
         });
}

/// A new obstacle as the game lays it: in its stored form, with the stock of a full charge at most, which is what the
/// game gives a fresh one, and nothing at all where its object has no fixed output.
bool IsFresh(const data::DefensiveGridData& obstacle) {
  const int id = static_cast<int>(obstacle.baseid());
  const bool producer = TableDataMgr::TryGetSingleTimeEventTableData(id) != nullptr;
  return !obstacle.repaired() && !obstacle.has_sentrymonster() &&
         (producer ? obstacle.starttime() >= 0 && std::cmp_less_equal(obstacle.losses(), Defence::CapacityOf(id))
                   : obstacle.starttime() == 0 && obstacle.losses() == 0);
}

/// Each obstacle takes a whole period of the regrowth clock, which moves on by at least as many periods, and not past
/// now: a clock set back would let the next message grow as many obstacles again, without end. The game grows no more
/// than its level's limit leaves room for beside those that stand, each one that a row lets the player's level grow,
/// on free open land, numbered by the map's counter.
void Regrow(User& user, const network::GenerateRenewableObstaclesEvent& event) {
  const int64_t moved = event.refreshtime() / 1000;
  const int64_t spent = user.Defence().rebirthblocktime() +
                        event.blockposition_size() * int64_t{ConstValue(GameConst::kObstacleRegrowSeconds)};
  Require(event.refreshtime() >= 0 && moved >= spent && moved <= ServerTime::Now() + kClockAheadSeconds,
          network::StatusTimeError);
  const auto level = TableDataMgr::TryGetSingleRoleLevelTableData(user.Level());
  const int limit = level ? level->rebirthBlockLimit : 0;
  Require(event.blockposition().empty() || event.blockposition_size() <= limit - Defence::StandingObstacles(user),
          network::StatusAddObjectError);
  // The game numbers them on from its copy of the counter, which lags the server's after the server has numbered link
  // pieces itself: an id at or below the counter is the game's, one past the obstacles grown is not.
  const uint64_t counter = user.Defence().only_id();
  const auto grown = static_cast<uint64_t>(event.blockposition_size());
  std::set<uint32_t> ids;
  for (const auto& [key, obstacle] : event.blockposition()) {
    Require(KindOfObject(obstacle.baseid()) == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING && IsFresh(obstacle) &&
                obstacle.onlyid() != 0 && obstacle.onlyid() <= counter + grown && ids.insert(obstacle.onlyid()).second,
            network::StatusAddObjectError);
    Require(IsGrowable(user, obstacle.baseid()), network::StatusLevelError);
  }
  user.Defence().set_rebirthblocktime(moved);
  for (const auto& [key, obstacle] : event.blockposition()) {
    Defence::Put(user, Camp::CoordinateOf(key / Camp::CellKey(1, 0), key % Camp::CellKey(1, 0)), obstacle);
  }
}

bool IsResearched(int kind) {
  return std::ranges::any_of(TableDataMgr::GetAllResearchUpgradeTableData(),
                             [kind](const auto& step) { return KindOfObject(step->id) == kind; });
}

void AddObject(User& user, const network::AddDefensiveObjectEvent& event) {
  for (const auto& [baseId, level] : event.buildinglevelmap()) {
    if (level > 0) Defence::SetLevel(user, KindOfObject(baseId), level);
  }
  for (const auto& [key, cell] : event.gridmap()) {
    Defence::Put(user, cell.coordinate(), cell.griddata());
    // The level map names no kind that the laboratory raises: one put up whole is built, as a repaired ruin is, at the
    // first level, which is what the map makes of it.
    const int kind = KindOfObject(cell.griddata().baseid());
    if (cell.griddata().repaired() && IsResearched(kind) && Defence::LevelOf(user, kind) == 0) {
      Defence::SetLevel(user, kind, 1);
    }
  }
}

}  // namespace

SERVER_FEATURE(DefenceLayout) {
  OnNewUser(StartClocks);
  OnCommand(cmd::UnlockDefensiveTerrain, Unlock);
  OnCommand(cmd::RepairRuins, Repair);
  OnCommand(cmd::EditDefensiveMap, Edit);
  OnCommand(cmd::MoveDefensiveItem, Move);
  OnCommand(cmd::GenerateRenewableObstacles, Regrow);
  if (IsDeveloperServer()) OnCommand(cmd::AddDefensiveObject, AddObject);
}
