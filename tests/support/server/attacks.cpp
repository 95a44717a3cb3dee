/*
 * Fights attacks for a user without a client by running the battle simulation in the test process.
 * A match is asked for first; its stored reply then supplies the map, the battle type and the
 * start time, while the lineup comes from the attacker's saved game. `Fight` reports the units
 * that are still to land, simulates the battle, cuts it short at the wanted stars, lets the
 * server's clock catch up and prepares the closing messages, which `EndAttack` and
 * `EndFriendlyMatch` send with their own commands. The position helpers at the end choose allowed
 * and forbidden spots on the same maps.
 */
#include "support/server/attacks.h"

#include <fmt/format.h>

#include "battle/battle_results.h"
#include "battle/battle_space.h"
#include "battle/defence_field.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/server/honest_battle.h"
#include "tables/object_ids.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"

namespace {

/// Sky Sovereign, of which a raider who has none is given six.
constexpr int kRaidersMonster = 520410;
constexpr int kRaidersCards = 6;
/// Beyond every defence map.
constexpr int kFarthestCell = 100;

std::string TableVersion() { return Files::Read(Folders::Assets() / "Table" / "versionInfo.txt"); }

// Read on first use and kept for the whole process; if the template cannot be read, an empty map
// stands in for it.
const MapDataCache& Template() {
  static const MapDataCache laid = DefenceField::ReadTemplate().value_or(MapDataCache{});
  return laid;
}

// Leaves the saved game alone if any of its armies holds a monster, so a lineup chosen by the test
// survives. Otherwise it grants the monsters first and then replaces the armies with one full and
// two empty ones.
void Arm(const TestUser& attacker) {
  const SavedGame saved = attacker.Saved();
  const auto& armies = saved.defensive().battlearray().list();
  if (std::ranges::any_of(armies, [](const data::BattleArrayInfo& army) { return army.monsterlist_size() > 0; }))
    return;
  attacker.Control("monsters", Json::Object{{"id", kRaidersMonster}, {"count", kRaidersCards}});
  attacker.Edit<SavedGame>([](SavedGame& game) {
    data::BattleArrayData& stored = *game.mutable_defensive()->mutable_battlearray();
    stored.Clear();
    data::BattleArrayInfo& first = *stored.add_list();
    for (int i = 0; i < kRaidersCards; ++i) first.add_monsterlist()->set_monsterid(kRaidersMonster);
    stored.add_list();
    stored.add_list();
  });
}

// Coordinates travel as text with seven significant digits: after `AsReported`, 12.3456789 would
// be written as "12.34568".
data::Position ReportedAs(Vec2 position) {
  const Vec2 reported = AsReported(position);
  data::Position record;
  record.set_x(fmt::format("{:.7g}", reported.x));
  record.set_y(fmt::format("{:.7g}", reported.y));
  return record;
}

// A key holds x in the thousands and y in the last three digits, so 12034 is the cell {12, 34}.
Point CellOfKey(uint32_t key) { return {static_cast<int>(key / 1000), static_cast<int>(key % 1000)}; }

// Stops at the first base camp cell it meets; a map without one gives a default `Point`, from
// which distances are then measured.
Point BaseCampOf(const data::DefensiveData& map) {
  for (const auto& [key, cell] : map.gridmap()) {
    if (KindOfObject(cell.griddata().baseid()) == ObjectKind::kBaseCamp) return CellOfKey(key);
  }
  return {};
}

// Used only to compare distances, which needs no square root.
int SquaredDistance(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

/// The allowed cell of a defence map nearest to its base camp, or farthest from it among those that a tap can reach.
Point AllowedCell(const data::DefensiveData& map, bool nearest) {
  ReadTables();
  const DefenceField field(Template(), &map);
  const Point camp = BaseCampOf(map);
  std::optional<Point> best;
  for (int x = 0; x < kFarthestCell; ++x) {
    for (int y = 0; y < kFarthestCell; ++y) {
      const Point cell{x, y};
      const Vec2 centre = BattleSpace::GetTheCenterPositionByGrid(cell);
      // `Contains` comes first, so `IsForbidden` is asked only about cells of the field. The reach
      // is measured with y halved, which `AtTheCornerOfTheReach` has to undo.
      if (!field.Contains(cell) || field.IsForbidden(cell) ||
          !DeploymentRule::IsWithinReach(field, {centre.x, centre.y / 2}))
        continue;
      // Both comparisons are strict, so a tie stays with the cell scanned first, the one with the
      // lower x and then the lower y. With the camp at {10, 10}, {9, 10} wins over {11, 10}. The
      // same map therefore gives the same cell on each call, and later drops land where the first
      // one did.
      const bool better = !best || (nearest ? SquaredDistance(cell, camp) < SquaredDistance(*best, camp)
                                            : SquaredDistance(cell, camp) > SquaredDistance(*best, camp));
      if (better) best = cell;
    }
  }
  return best.value_or(Point{});
}

/// The attacker's last match as his client keeps it, from what the server handed out for it, and the kind of battle
/// that it lays.
struct HandedOut {
  BattleType type = BattleType::Match;
  network::MatchCommonResponse match;
};

// Throws if no match was handed out yet. The command that fetched the match decides the battle
// type; any other than a revenge or a friendly fight, such as the `OrientationMatch` of
// `BeginAttack`, counts as a plain match.
HandedOut HandedOutTo(const TestUser& attacker) {
  const auto kept = attacker.HandedOutMatch();
  if (!kept) throw std::logic_error("the server has handed out no match to user " + std::to_string(attacker.Id()));
  const auto& [command, reply] = *kept;
  const BattleType type = command == cmd::Revenge            ? BattleType::Revenge
                          : command == cmd::FriendMatchFight ? BattleType::Fencing
                                                             : BattleType::Match;
  return {type, Schema::Parse<network::MatchCommonResponse>(reply).value()};
}

/// The cards of the first army, as the client deals them: the reinforcement that the match names, then the lineup that
/// the player keeps.
AttackArmy ArmyOf(const TestUser& attacker, const network::MatchCommonResponse& match) {
  // The order matters, because reports name a card by its index here. A reinforcement takes index
  // 0 and moves the lineup up by one; an id of 0 means that there is none.
  AttackArmy cards;
  if (match.attackerreinforce() != 0) cards.push_back(ArmyCard::Of(static_cast<int>(match.attackerreinforce()), true));
  const SavedGame saved = attacker.Saved();
  if (saved.defensive().battlearray().list_size() == 0) return cards;
  for (const data::SingleMonster& monster : saved.defensive().battlearray().list(0).monsterlist()) {
    cards.push_back(ArmyCard::Of(static_cast<int>(monster.monsterid())));
  }
  return cards;
}

/// Every unit of the creatures' cards at once; a lent monster stays in hand.
std::vector<data::PVPItem> DropAll(const TestUser& attacker) {
  // The reinforcement is skipped but still uses up its index. With a reinforcement and two cards
  // of three units each, flows 1 to 3 carry index 1 and flows 4 to 6 carry index 2. No time is set
  // on the items, so it stays at its default of zero.
  const network::MatchCommonResponse match = HandedOutTo(attacker).match;
  const data::Position spot = ReportedAs(BattleSpace::GetTheCenterPositionByGrid(AllowedCell(match.defensive(), true)));
  std::vector<data::PVPItem> items;
  const AttackArmy cards = ArmyOf(attacker, match);
  for (int card = 0; card < std::ssize(cards); ++card) {
    if (cards[card].reinforcement) continue;
    for (int unit = 0; unit < cards[card].count; ++unit) {
      data::PVPItem& item = items.emplace_back();
      // The item is already in the list, so the flows start at 1, which leaves 0 free to mean that
      // nothing has landed.
      item.set_flow(static_cast<uint32_t>(items.size()));
      item.set_event(data::PVPJoinBattle);
      item.mutable_process()->set_id(cards[card].monsterId);
      item.mutable_process()->set_index(card);
      *item.mutable_process()->mutable_position() = spot;
    }
  }
  return items;
}

network::ReportFightProcessEvent ReportOf(const std::vector<data::PVPItem>& items) {
  network::ReportFightProcessEvent report;
  for (const data::PVPItem& item : items) *report.add_list() = item;
  return report;
}

// Sends only the units that are still missing, through the given command, but leaves sending the
// quit and the end to the caller. An attack that gains no more than `stars` by itself runs to its
// natural end.
RaidEnd Fight(const TestUser& attacker, int stars, int reportCommand) {
  // The rest of the army follows the units that have landed, which the server has kept of the reports.
  const network::ReconnectResponse fight = OpenFight(attacker);
  std::vector<data::PVPItem> items(fight.process().begin(), fight.process().end());
  const uint32_t landed = items.empty() ? 0 : items.back().flow();
  std::vector<data::PVPItem> rest;
  for (const data::PVPItem& item : DropAll(attacker)) {
    // `DropAll` numbers the same army the same way each time, so the last flow kept by the server
    // marks where to go on. After `BeginAttack` that is 1, and the rest starts at 2.
    if (item.flow() > landed) rest.push_back(item);
  }
  if (!rest.empty()) attacker.Ask(reportCommand, ReportOf(rest));
  items.insert(items.end(), rest.begin(), rest.end());
  // Each call fights the whole battle again from its start up to `endMs`, so the search below can
  // probe any moment.
  const auto outcomeAt = [&](std::int64_t endMs) { return FightAsTheClient(attacker, items, endMs); };
  const BattleOutcome full = outcomeAt(BattleTime::kMaxBattleTime);
  BattleOutcome outcome = full;
  if (outcome.stars > stars) {
    // Stars only come, so the first step that has them is found by halves.
    std::int64_t without = 0;
    // Through the search, `with` stays a time at which the wanted stars are reached, and `without`
    // the lower bound. The middle is rounded down to a whole simulation step: if a step were 50
    // ms, bounds of 0 and 350 would give 175 and then 150.
    std::int64_t with = outcome.endMs;
    while (with - without > BattleTime::kComputeDeltaMillisecond) {
      const std::int64_t middle =
          (without + with) / 2 / BattleTime::kComputeDeltaMillisecond * BattleTime::kComputeDeltaMillisecond;
      (outcomeAt(middle).stars >= stars ? with : without) = middle;
    }
    // With zero stars wanted each probe passes the test, and the search would stop about one step
    // into the battle; the end is put at time 0 instead.
    outcome = outcomeAt(stars == 0 ? 0 : with);
  }
  // The end comes no sooner than the battle could have got there since its match.
  LetBattleTimePass(attacker, outcome.endMs);
  RaidEnd end;
  // A quit is needed only when the battle was cut short. It takes the flow after the last unit, so
  // the numbering goes on without a gap.
  if (outcome.endMs < full.endMs) {
    data::PVPItem& quit = *end.quit.add_list();
    quit.set_flow(items.back().flow() + 1);
    quit.set_time(static_cast<uint32_t>(outcome.endMs));
    quit.set_event(data::PVPUserQuit);
  }
  end.end = EndOf(outcome, TableVersion());
  return end;
}

}  // namespace

// The match time is in seconds, the rest in milliseconds. For a match at 1,000 s, a battle of
// 30,000 ms and a clock at 1,012,000 ms, 18,000 ms still have to pass. If the clock is already
// beyond that point, nothing happens.
void LetBattleTimePass(const TestUser& attacker, std::int64_t battleMs) {
  const std::int64_t due = HandedOutTo(attacker).match.time() * 1000 + battleMs - attacker.Server().UnixMs();
  if (due > 0) attacker.Server().PassTime(std::chrono::milliseconds(due));
}

// The control answers with a JSON string, so the binary message inside is wrapped in Base64 and
// has to be decoded before it is parsed.
network::ReconnectResponse OpenFight(const TestUser& attacker) {
  const Json fight = attacker.Control("open-fight");
  return Schema::Parse<network::ReconnectResponse>(Crypto::FromBase64(fight.AsString()).value()).value();
}

void ReadTables() {
  // The static initialiser runs once per process, however many functions here ask for the tables.
  // If a loader is already registered, the tables are left to whoever registered it; adding a
  // second one and initialising again would interfere with a running game.
  static const bool read = [] {
    if (!TableDataMgr::Event_OnLoadOneTableData.HasHandler()) {
      TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string& name) {
        return Files::Read(Folders::Assets() / "Table" / (name + (name == "versionInfo" ? ".txt" : ".json")));
      });
      TableDataMgr::Initialize();
    }
    return true;
  }();
  (void)read;
}

network::RequestEndFightEvent EndOf(const BattleOutcome& outcome, const std::string& version) {
  network::RequestEndFightEvent end;
  end.set_time(static_cast<uint32_t>(outcome.endMs));
  end.set_stars(outcome.stars);
  end.set_destructionrate(outcome.destructionRate);
  for (const auto& [cell, gold] : outcome.plundered) (*end.mutable_plunderedmap())[cell] = gold;
  end.set_version(version);
  return end;
}

// Entries for which `DeploymentOf` gives nothing are left out of the battle. The lineup is read
// from the saved game at the time of the call, so editing the army between two calls changes the
// outcome.
BattleOutcome FightAsTheClient(const TestUser& attacker, const std::vector<data::PVPItem>& reported,
                               std::int64_t endMs) {
  ReadTables();
  const auto [type, match] = HandedOutTo(attacker);
  // As the game lays the fight map that the match handed out, and prepares the battle on it.
  const DefenceField field(Template(), &match.defensive());
  const BattleSetup setup = SetupOf(type, field, match.defensive(), match.time());
  std::vector<Deployment> deployments;
  for (const data::PVPItem& item : reported) {
    if (const std::optional<Deployment> deployment = DeploymentOf(item)) deployments.push_back(*deployment);
  }
  return RunBattle(setup, ArmyOf(attacker, match), deployments, endMs);
}

// Takes the map, the cards and the reports from `fight` alone, where `FightAsTheClient` uses the
// handed-out match and the saved game. That makes it a second calculation from the server's own
// record; the battle type is fixed to a plain match.
BattleOutcome JudgeLocally(const network::ReconnectResponse& fight, std::int64_t endMs) {
  ReadTables();
  const DefenceField field(Template(), &fight.defensive());
  const BattleSetup setup = SetupOf(BattleType::Match, field, fight.defensive(), fight.time());
  std::vector<Deployment> deployments;
  for (const data::PVPItem& item : fight.process()) {
    if (const std::optional<Deployment> deployment = DeploymentOf(item)) deployments.push_back(*deployment);
  }
  AttackArmy cards;
  if (fight.attackerreinforceid() != 0)
    cards.push_back(ArmyCard::Of(static_cast<int>(fight.attackerreinforceid()), true));
  if (fight.attackerbattlearray().list_size() > 0) {
    for (const data::SingleMonster& monster : fight.attackerbattlearray().list(0).monsterlist()) {
      cards.push_back(ArmyCard::Of(static_cast<int>(monster.monsterid())));
    }
  }
  return RunBattle(setup, cards, deployments, endMs);
}

Account Raider(const Account& account) { return account.WithArmy(std::vector<int>(kRaidersCards, kRaidersMonster)); }

namespace {

// Shared by `FindMatch` and `TryMatch`, so both send the same request and differ only in whether
// they hand back the reply or its code.
network::PVPMatchEvent MatchEvent() {
  network::PVPMatchEvent event;
  event.set_type(network::PVPMatchTypeMatch);
  event.set_version(TableVersion());
  return event;
}

}  // namespace

network::MatchCommonResponse FindMatch(const TestUser& attacker) {
  Arm(attacker);
  return attacker.Ask<network::MatchCommonResponse>(cmd::Match, MatchEvent());
}

int TryMatch(const TestUser& attacker) {
  Arm(attacker);
  return attacker.Try(cmd::Match, MatchEvent());
}

// The army must exist before the match is asked for, and the drop must follow it, because
// `DropAll` reads the map from the match just handed out. If the first army yields no units,
// nothing is reported.
network::MatchCommonResponse BeginAttack(const TestUser& attacker, int defenderId) {
  Arm(attacker);
  network::OrientationMatchEvent event;
  event.set_defenderid(defenderId);
  const auto match = attacker.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, event);
  const std::vector<data::PVPItem> army = DropAll(attacker);
  if (!army.empty()) attacker.Ask(cmd::ReportFightProcess, ReportOf({army.front()}));
  return match;
}

RaidEnd FightOut(const TestUser& attacker, int stars) { return Fight(attacker, stars, cmd::ReportFightProcess); }

// The quit goes out before the end, so that the server knows of the early stop when it receives
// the result.
network::RequestEndFightResponse EndAttack(const TestUser& attacker, int stars) {
  const RaidEnd raid = FightOut(attacker, stars);
  if (raid.quit.list_size() > 0) attacker.Ask(cmd::ReportFightProcess, raid.quit);
  return attacker.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, raid.end);
}

// The fight is the same as for a raid, but friendly matches have their own commands and message
// types, so the quit and the result are copied over field by field.
void EndFriendlyMatch(const TestUser& attacker, int stars) {
  const RaidEnd raid = Fight(attacker, stars, cmd::FriendMatchReportProcess);
  if (raid.quit.list_size() > 0) {
    network::FriendMatchReportProcessEvent quit;
    *quit.mutable_list() = raid.quit.list();
    attacker.Ask(cmd::FriendMatchReportProcess, quit);
  }
  network::FriendMatchRequestEndEvent end;
  end.set_time(raid.end.time());
  end.set_stars(raid.end.stars());
  end.set_destructionrate(raid.end.destructionrate());
  *end.mutable_plunderedmap() = raid.end.plunderedmap();
  end.set_version(raid.end.version());
  attacker.Ask(cmd::FriendMatchRequestEnd, end);
}

data::Position FarFromTheBuildings(const TestUser& attacker) {
  return FarFromTheBuildings(HandedOutTo(attacker).match.defensive());
}

data::Position FarFromTheBuildings(const data::DefensiveData& map) {
  return ReportedAs(BattleSpace::GetTheCenterPositionByGrid(AllowedCell(map, false)));
}

// The same cell on which `DropAll` puts its units.
data::Position NearTheBaseCamp(const TestUser& attacker) {
  return ReportedAs(
      BattleSpace::GetTheCenterPositionByGrid(AllowedCell(HandedOutTo(attacker).match.defensive(), true)));
}

// Doubling y turns the halved coordinates of the reach back into a battle position. With a lowest
// corner of {3, 4} and `beyond` at 1, the corner becomes {2, 3} and the position {2, 6}.
data::Position AtTheCornerOfTheReach(const TestUser& attacker, float beyond) {
  ReadTables();
  const DefenceField field(Template(), &OpenFight(attacker).defensive());
  const Vec2 corner = DeploymentRule::ReachOf(field).min - beyond;
  return ReportedAs({corner.x, corner.y * 2});
}

// Takes the camp's own cell without asking `AllowedCell`, since a forbidden spot is what is wanted
// here.
data::Position OnTheBaseCamp(const TestUser& attacker) {
  return ReportedAs(BattleSpace::GetTheCenterPositionByGrid(BaseCampOf(HandedOutTo(attacker).match.defensive())));
}
