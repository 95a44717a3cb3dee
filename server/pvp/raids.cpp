/*
 * Builds up the course of an attack from the items that the attacker reports, and fights the
 * battle again from that course. An item goes through Keep, which checks its time and its place
 * among the items kept, then, for a deployment, its army, card and position, and changes the
 * course only once every check has passed. Judge reads the same course, so it relies on the order
 * by flow and on the single army that Keep enforces. Two things outlive a call: the list of laid
 * maps, which belongs to the server's thread, and the refused items noted under the attacker's id.
 */
#include "server/pvp/raids.h"

#include <algorithm>
#include <list>

#include "battle/defence_field.h"
#include "battle/headless_battle.h"
#include "platform/crypto.h"
#include "server/core/refusal.h"
#include "server/core/store.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"

namespace Raids {
namespace {

// A deployment's army index must lie below this, so 0 to 2 pass.
constexpr size_t kArmies = 3;
/// Some 100 KB each.
constexpr size_t kFieldsKept = 64;

/// The bytes of the items of the attacker's open fight that were refused. An honest client has hardly ever one; a
/// client that sends ever new ones has those beyond the first few refused at each report.
constexpr char kRefusedItems[] = "refused fight items";
// Once this many are noted, further ones are not added and the earlier ones stay.
constexpr size_t kRefusedItemsKept = 16;

/// By the keys of their maps, the latest used last. Only on the server's thread.
using KeptField = std::pair<std::string, std::shared_ptr<const Battlefield>>;
// The pointers are shared, so dropping an entry here leaves the map alive for a Field or a judge
// that still holds it.
std::list<KeptField> keptFields;

bool IsDeployment(const data::PVPItem& item) {
  return item.event() == data::PVPJoinBattle || item.event() == data::PVPReinforceBattle;
}

/// The map that every defence map is laid over, read once.
const MapDataCache& Template() {
  // If the template cannot be read, the empty one stays in use for as long as the process runs,
  // since the static is set only once.
  static const MapDataCache laid = DefenceField::ReadTemplate().value_or(MapDataCache{});
  return laid;
}

/// The army of a battle is the one of its first deployment: the armies are chosen before the battle.
int ArmyOfBattle(const network::ReconnectResponse& fight) {
  // Without any deployment it is army 0, so a caller that must tell the two apart asks HasDeployed
  // first.
  const auto first = std::ranges::find_if(fight.process(), IsDeployment);
  return first == fight.process().end() ? 0 : static_cast<int>(first->process().battlearrayindex());
}

/// A deployment of the card that it names, with a unit left on it, in the army of the battle, where a tap may put it.
void RequireDeployable(const network::ReconnectResponse& fight, Field& field, const data::PVPItem& item) {
  const std::optional<Deployment> deployment = DeploymentOf(item);
  Require(deployment, network::StatusReportFightIllegalError);
  const uint32_t army = item.process().battlearrayindex();
  // The first deployment may name any of the armies; from then on each must name the same one. The
  // count of units below depends on this, as it compares card indexes without looking at the army.
  Require(army < kArmies && (!HasDeployed(fight) || std::cmp_equal(army, ArmyOfBattle(fight))),
          network::StatusReportFightIllegalError);
  const AttackArmy cards = CardsOf(fight, static_cast<int>(army));
  Require(deployment->card >= 0 && deployment->card < std::ssize(cards), network::StatusReportFightIllegalError);
  const ArmyCard& card = cards[deployment->card];
  Require(card.monsterId == deployment->monsterId && card.reinforcement == deployment->reinforcement,
          network::StatusReportFightIllegalError);
  const auto deployed = std::ranges::count_if(fight.process(), [&](const data::PVPItem& kept) {
    return IsDeployment(kept) && std::cmp_equal(kept.process().index(), deployment->card);
  });
  // With a count of 5, the fifth unit finds 4 kept and passes, while the sixth finds 5 and is
  // refused.
  Require(deployed < card.count, network::StatusReportFightIllegalError);
  // Comes last because it may have to lay out the map, which an item that fails a cheaper check
  // does not need.
  Require(DeploymentRule::AllowsPosition(field.Get(), deployment->position), network::StatusReportFightIllegalError);
}

}  // namespace

data::BattleArrayData OwnedArmies(const User& attacker) {
  const auto& owned = attacker.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().list();
  data::BattleArrayData kept;
  for (const data::BattleArrayInfo& army :
       attacker.DefenceFieldToRead(data::DefensiveData::kBattleArrayFieldNumber).battlearray().list()) {
    // Added even if none of its monsters remains, so that each army keeps its index.
    data::BattleArrayInfo& lineup = *kept.add_list();
    std::map<uint32_t, int> used;
    for (const data::SingleMonster& monster : army.monsterlist()) {
      const auto kind = owned.find(monster.monsterid());
      // If he owns 2 of a monster and the army lists it 3 times, the first two stay and the third
      // is dropped. The count starts again with each army.
      if (kind == owned.end() || used[monster.monsterid()] >= kind->second.list_size()) continue;
      ++used[monster.monsterid()];
      *lineup.add_monsterlist() = monster;
    }
  }
  return kept;
}

AttackArmy CardsOf(const network::ReconnectResponse& fight, int armyIndex) {
  AttackArmy cards;
  // The reinforcement takes card 0 and moves the army's monsters up by one: its first monster is
  // then card 1, otherwise card 0. An army index out of range gives the reinforcement alone, or no
  // cards.
  if (const int lent = static_cast<int>(fight.attackerreinforceid()); lent != 0)
    cards.push_back(ArmyCard::Of(lent, true));
  if (armyIndex < 0 || armyIndex >= fight.attackerbattlearray().list_size()) return cards;
  for (const data::SingleMonster& monster : fight.attackerbattlearray().list(armyIndex).monsterlist()) {
    cards.push_back(ArmyCard::Of(static_cast<int>(monster.monsterid())));
  }
  return cards;
}

Battlefield::Battlefield(const data::DefensiveData& map)
    : field(Template(), &map), reinforceId(static_cast<int>(map.monsterid())) {}

// Looks first at the map this Field already holds, then among those kept, and only then calls
// `map_` and lays it out.
const Battlefield& Field::Laid() {
  if (laid_) return *laid_;
  const auto kept = std::ranges::find(keptFields, key_, &KeptField::first);
  if (!key_.empty() && kept != keptFields.end()) {
    // Moves the entry to the end without copying it, and `kept` stays valid for the next line.
    keptFields.splice(keptFields.end(), keptFields, kept);
    laid_ = kept->second;
    return *laid_;
  }
  laid_ = std::make_shared<const Battlefield>(map_());
  if (key_.empty()) return *laid_;
  keptFields.emplace_back(key_, laid_);
  if (keptFields.size() > kFieldsKept) keptFields.pop_front();
  return *laid_;
}

// Does not move the entry to the end, so asking here does not keep a map from being dropped.
std::shared_ptr<const Battlefield> Field::Kept(const std::string& key) {
  const auto kept = std::ranges::find(keptFields, key, &KeptField::first);
  return key.empty() || kept == keptFields.end() ? nullptr : kept->second;
}

void Keep(const Fights::Course& course, Field& field, const data::PVPItem& item) {
  Require(item.flow() > 0 && item.time() % kStepMs == 0 && item.time() <= ReachableMs(course.fight),
          network::StatusReportFightIllegalError);
  if (item.event() == data::PVPDisappear) return;
  const bool quit = item.event() == data::PVPUserQuit;
  Require(quit || IsDeployment(item), network::StatusReportFightIllegalError);

  auto& process = course.process;
  // The search needs the course sorted by flow, which the insertion at the end of this function
  // preserves.
  const auto at = std::ranges::lower_bound(process, item.flow(), {}, &data::PVPItem::flow);
  if (at != process.end() && at->flow() == item.flow()) return;  // sent again
  // Times follow the flows. After the quit only what was due in its very step comes: the units that were already on
  // their way.
  const data::PVPItem* before = at == process.begin() ? nullptr : &*std::prev(at);
  // With flow 3 kept at 400 ms and flow 5 at 800 ms, a late flow 4 must lie between 400 and 800
  // ms, both included.
  Require(!before || before->time() <= item.time(), network::StatusReportFightIllegalError);
  Require(at == process.end() || at->time() >= item.time(), network::StatusReportFightIllegalError);
  const auto quitAt = std::ranges::find(process, data::PVPUserQuit, &data::PVPItem::event);
  if (quitAt != process.end()) {
    // A battle recovered after a cut reports the quit that it replays again, under a flow of its own.
    if (quit && quitAt->time() == item.time()) return;
    // A deployment that belongs before the quit by its flow may still arrive late; one with a
    // later flow must share the quit's time. A second quit at another time is refused.
    Require(!quit && (quitAt->flow() > item.flow() || quitAt->time() == item.time()),
            network::StatusReportFightIllegalError);
  } else if (quit) {
    // A quit may go in ahead of items already kept only if the last of them has the quit's own
    // time; otherwise it must come last.
    Require(process.empty() || process.rbegin()->time() == item.time() || at == process.end(),
            network::StatusReportFightIllegalError);
  }
  if (!quit) RequireDeployable(course.fight, field, item);

  // Taken before the item is added, as adding may move the storage and leave `at` invalid.
  const int index = static_cast<int>(at - process.begin());
  *process.Add() = item;
  // Carries the new item from the end down to its place: with three items kept and index 1, it
  // goes from 3 to 2 to 1, and the others keep their order.
  for (int i = process.size() - 1; i > index; --i) process.SwapElements(i - 1, i);
}

namespace {

// The note is kept by attacker and not by fight, so refusals left from an earlier fight would
// match equal items of the next one until ForgetRefused clears them.
Json& RefusedItemsOf(const network::ReconnectResponse& fight) {
  return Store::Note(kRefusedItems, fight.attacker().userid());
}

}  // namespace

bool WasRefused(const network::ReconnectResponse& fight, const data::PVPItem& item) {
  const Json& refused = RefusedItemsOf(fight);
  if (!refused.IsArray()) return false;
  // Compares the whole item, so one that differs in any field is checked anew. Base64 turns the
  // bytes, which need not be valid text, into a string that Json can hold.
  const std::string bytes = Crypto::ToBase64(item.SerializeAsString());
  return std::ranges::any_of(refused.AsArray(), [&](const Json& kept) { return kept.AsString() == bytes; });
}

void NoteRefused(const network::ReconnectResponse& fight, const data::PVPItem& item) {
  Json& refused = RefusedItemsOf(fight);
  if (refused.IsArray() && refused.AsArray().size() >= kRefusedItemsKept) return;
  refused.Add(Crypto::ToBase64(item.SerializeAsString()));
}

void ForgetRefused(const User& attacker) {
  Json& refused = attacker.Note(kRefusedItems);
  if (!refused.IsNull()) refused = Json();
}

// Only a Refusal becomes false; any other exception passes through. An item that Keep passes over
// without storing, such as a disappearance, gives true.
bool TryKeep(const Fights::Course& course, Field& field, const data::PVPItem& item) try {
  Keep(course, field, item);
  return true;
} catch (const Refusal&) {
  return false;
}

uint32_t ReachableMs(const network::ReconnectResponse& fight) {
  const int64_t sinceMatch = ServerTime::NowMs() - Fights::MatchedMs(fight) + kBattleClockSlackMs;
  // Five seconds after the match this gives 6,000 ms, slack included. Clamping before the cast
  // keeps a negative difference from turning into a huge unsigned number.
  return static_cast<uint32_t>(std::clamp<int64_t>(sinceMatch, 0, kLongestBattleMs));
}

uint32_t EndMs(const network::ReconnectResponse& fight, uint32_t reportedMs) {
  const auto& process = fight.process();
  const auto quit = std::ranges::find(process, data::PVPUserQuit, &data::PVPItem::event);
  if (quit != process.end()) return quit->time();
  // The reachable time has the last word: with the last item at 42,000 and 50,000 reachable, a
  // report of 30,000 gives 42,000 and one of 90,000 gives 50,000.
  return std::min(std::max(reportedMs, process.empty() ? 0 : process.rbegin()->time()), ReachableMs(fight));
}

bool HasDeployed(const network::ReconnectResponse& fight) { return HasDeployed(fight.process()); }

bool HasDeployed(const google::protobuf::RepeatedPtrField<data::PVPItem>& process) {
  return std::ranges::any_of(process, IsDeployment);
}

bool Agrees(const Verdict& verdict, uint32_t stars, float destructionRate,
            const google::protobuf::Map<uint32_t, uint32_t>& plundered) {
  std::map<uint32_t, uint32_t> reported;
  for (const auto& [cell, gold] : plundered) {
    if (gold > 0) reported[cell] = gold;
  }
  std::map<uint32_t, uint32_t> judged;
  for (const auto& [cell, gold] : verdict.plundered) {
    if (gold > 0) judged[cell] = gold;
  }
  // The rate is compared exactly, with no tolerance, so the replay must arrive at the very same
  // float as the report.
  return stars == verdict.stars && destructionRate == verdict.destructionRate && reported == judged;
}

// Lays the map anew instead of using the kept ones, since that list may be touched only on the
// server's thread.
Verdict Judge(const network::ReconnectResponse& fight, uint32_t endMs) {
  return Judge(fight, Battlefield(fight.defensive()), endMs);
}

Verdict Judge(const network::ReconnectResponse& fight, const Battlefield& map, uint32_t endMs) {
  const BattleSetup setup = SetupOf(BattleType::Match, map.field, map.reinforceId, fight.time());
  std::vector<Deployment> deployments;
  for (const data::PVPItem& item : fight.process()) {
    // Items that are no deployment, such as the quit, are left out; a quit affects the battle only
    // through `endMs`.
    if (const std::optional<Deployment> deployment = DeploymentOf(item)) deployments.push_back(*deployment);
  }
  const BattleOutcome outcome = RunBattle(setup, CardsOf(fight, ArmyOfBattle(fight)), deployments, endMs);
  Verdict verdict{.stars = static_cast<uint32_t>(outcome.stars),
                  .destructionRate = outcome.destructionRate,
                  .campFallen = outcome.baseCampFell,
                  .reinforcementFought = outcome.defenderUsedReinforcement,
                  .endMs = static_cast<uint32_t>(outcome.endMs)};
  for (const FallenDefender& fallen : outcome.fallen) {
    verdict.fallenObjects.push_back(fallen.id);
    // A building at x 12, y 7 is noted as 12007. Whatever else fell appears only among
    // `fallenObjects`.
    if (fallen.building) verdict.fallen.push_back(static_cast<uint32_t>(fallen.cell.x * 1000 + fallen.cell.y));
  }
  for (const auto& [cell, gold] : outcome.plundered) {
    if (gold > 0) verdict.plundered[static_cast<uint32_t>(cell)] = static_cast<uint32_t>(gold);
  }
  return verdict;
}

}  // namespace Raids
