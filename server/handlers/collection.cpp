// Merges and breakthroughs of monsters, the codex's rewards, and the monsters on sentry towers.
#include "server/camp/camp.h"
#include "server/core/paces.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

namespace {

/// The merged creatures leave, and each roll of their row gives at most one of its result.
void ReplaceMonsters(User& user, const network::MonsterMergeData& merge) {
  // The kind's row fixes what the merge may give: a request names its results by their own ids
  // only, and their kind comes from `targetId` below.
  const auto row = TableDataMgr::TryGetSingleMergeEventTableData(merge.monsterid());
  Require(row && merge.srclist_size() >= 3, network::StatusMonsterError);
  const int rolls = Camp::CountsOfMerge(merge.srclist_size()).rolls;
  // There must be fewer results than merged creatures, and no more than the rolls. If five
  // creatures allow two rolls, zero to two results pass and three are refused.
  Require(merge.destlist_size() < merge.srclist_size() && merge.destlist_size() <= rolls, network::StatusMonsterError);
  // A merge names its kind once and its creatures by their ids alone, so each monster is put
  // together again from the two.
  for (const uint32_t onlyId : merge.srclist()) Camp::RemoveMonster(user, Camp::NewMonster(merge.monsterid(), onlyId));
  for (const uint32_t onlyId : merge.destlist()) Camp::AddMonster(user, Camp::NewMonster(row->targetId, onlyId));
}

/// The merged monsters have already left the den.
void ApplyEffects(User& user, const network::MonsterCollectAndRestoreApData& effects) {
  Camp::Add(user, effects.addobject());
  Camp::AddBall(user, effects.addfloating());
  data::RestoreMonsterData& den = *user.GameField<&data::GameData::mutable_monster>().mutable_restore();
  // Each of these monsters is written back to the save and also listed in the den under its global
  // id.
  for (const data::SingleMonster& monster : effects.addrestore()) {
    Camp::UpdateMonster(user, monster);
    den.add_monsterlist(Camp::GlobalIdOf(monster));
  }
  // Clears the whole message, not only its list, so a den without monsters keeps no other field
  // set.
  if (den.monsterlist().empty()) den.Clear();
}

/// What the merges give besides creatures: the other outputs of their rolls and what the merged creatures carried, and
/// the experience of each kind's merge.
void CheckMerges(const User& user, const Camp::List<network::MonsterMergeData>& merges,
                 const network::MonsterMergeExtraData& extra) {
  // The allowance is summed over all merges, since the request reports their gains as one lot. If
  // two merges allow 2 and 3 of the same object, up to 5 of it are allowed together, and `most`
  // grows in the same way for the total.
  Camp::Yield yield;
  int64_t experience = 0;
  const auto& carried = user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().collect();
  for (const network::MonsterMergeData& merge : merges) {
    const auto row = TableDataMgr::TryGetSingleMergeEventTableData(merge.monsterid());
    Require(row, network::StatusMonsterError);
    const Camp::Yield rolled = Camp::MergeYield(*row, Camp::CountsOfMerge(merge.srclist_size()).rolls);
    for (const auto& [id, most] : rolled.each) yield.each[id] += most;
    yield.most += rolled.most;
    for (const uint32_t onlyId : merge.srclist()) {
      // Loads are keyed by global id, made of the kind and the creature's own id. A creature
      // missing here carried nothing and adds nothing to the allowance.
      const auto load = carried.find(Camp::GlobalIdOf(Camp::NewMonster(merge.monsterid(), onlyId)));
      if (load != carried.end()) yield.Allow(static_cast<int>(load->second), 1);
    }
    experience += Camp::MergeExp(Camp::RowOf(merge.monsterid()).level, merge.srclist_size());
  }
  // Objects and floating balls go into one tally, so the allowance covers their sum and not each
  // list apart.
  Camp::Given given;
  Camp::Count(given, extra.extra().addobject());
  Camp::Count(given, extra.extra().addfloating().list());
  Camp::CheckYield(yield, given);
  // Experience has no luck in it, so it must match exactly. `std::cmp_equal` compares the values
  // without turning a negative one into a large unsigned one.
  Require(std::cmp_equal(extra.addexp(), experience), network::StatusExpError);
}

// The common end of both merge commands. It adds the experience as sent, so `CheckMerges` must
// have matched it beforehand.
void FinishMerge(User& user, const network::MonsterMergeExtraData& extra) {
  ApplyEffects(user, extra.extra());
  user.Add(data::VariableExp, extra.addexp());
}

// Wraps the one merge in a list, so that it goes through the same check as a batch. The check
// comes first because it looks up loads by the ids of creatures that `ReplaceMonsters` then
// removes.
void MergeOneKind(User& user, const network::SynthesisMonsterEvent& event) {
  Camp::List<network::MonsterMergeData> merges;
  *merges.Add() = event.merge();
  CheckMerges(user, merges, event.extra());
  ReplaceMonsters(user, event.merge());
  FinishMerge(user, event.extra());
}

void MergeAllKinds(User& user, const network::SynthesisAllMonsterEvent& event) {
  // One `extra` covers the whole batch, so it is checked against all merges before the first
  // creature leaves.
  CheckMerges(user, event.list(), event.extra());
  for (const network::MonsterMergeData& merge : event.list()) ReplaceMonsters(user, merge);
  FinishMerge(user, event.extra());
}

void BreakThrough(User& user, const network::MonsterBreakthroughEvent& event) {
  // Must come before `srclist(0)`, which may not be read from an empty list.
  Require(!event.srclist().empty(), network::StatusMonsterError);
  // The first monster picks the row; the loop below holds the others to the same kind. The number
  // must be exact: where the row needs 3, neither 2 nor 4 will do.
  const auto row = TableDataMgr::TryGetSingleMonsterBreakthroughTableData(event.srclist(0).monsterid());
  Require(row && row->needCreatureNumber == event.srclist_size(), network::StatusMonsterError);
  Require(std::cmp_equal(event.dstmonster().monsterid(), row->targetMonster), network::StatusMonsterError);
  for (const data::SingleMonster& monster : event.srclist()) {
    Require(std::cmp_equal(monster.monsterid(), row->id), network::StatusMonsterError);
    Camp::RemoveMonster(user, monster);
  }
  // The ids of this cost are player variables, hence the cast, and not objects lying in the camp.
  for (const Article& cost : row->consumeResource) user.Spend(static_cast<data::Variable>(cost.id), cost.count);
  Camp::AddMonster(user, event.dstmonster());
}

void DebugAdd(User& user, const network::AddMonsterEvent& event) {
  for (const data::SingleMonster& monster : event.addmonster()) Camp::AddMonster(user, monster);
}

void DebugRemove(User& user, const network::RemoveMonsterEvent& event) {
  for (const data::SingleMonster& monster : event.removemonster()) Camp::RemoveMonster(user, monster);
}

/// Never refused, since that would drop the connection.
void ClaimCodexReward(User& user, const network::TapSignEvent& event) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(event.id());
  if (!row) return;
  auto& claimed = *user.GameField<&data::GameData::mutable_sign>().mutable_signdata();
  // A key that is present with false is a reward waiting, true is one already paid, and no key
  // means nothing to claim. `contains` comes first because `[]` would insert the missing key.
  // `std::exchange` marks the reward and returns the old value, so the diamonds are paid on the
  // first claim and a repeat does nothing.
  if (claimed.contains(row->id) && !std::exchange(claimed[row->id], true))
    user.Add(data::VariableDiamond, row->handBookDiamond);
}

// Returns a reference into the save, so callers change the tower in place. Anything but a sentry
// post of level 1 or higher is refused.
data::DefensiveGridData& TowerAt(User& user, const data::Coordinate& at) {
  data::DefensiveGridData& tower = Defence::ObjectAt(user, at);
  const int id = Defence::ObjectIdOf(user, tower);
  Require(KindOfObject(id) == ObjectKind::kSentryPost && LevelOfObject(id) > 0, network::StatusMonsterError);
  return tower;
}

/// A mount or a dismount at each drop of the tower's lineup.
void Mount(User& user, const network::SentryMonsterBattleEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::SentryMonsterBattle), network::StatusRequestError);
  const data::SentryMonsterInfo& monster = event.sentrymonster();
  const auto& kinds = user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().list();
  // Looks for the kind before the creature within it, since `at` must not be called with a missing
  // key.
  Require(kinds.contains(monster.id()) && kinds.at(monster.id()).list().contains(monster.onlyid()),
          network::StatusMonsterNotExist);
  // Taken down before it is mounted, so that moving it from one tower to another does not leave it
  // on both. Whatever the new tower held is overwritten.
  Camp::Dismount(user, monster.id(), monster.onlyid());
  *TowerAt(user, event.coordinate()).mutable_sentrymonster() = monster;
}

void Unmount(User& user, const network::SentryMonsterOutEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::SentryMonsterOut), network::StatusRequestError);
  // Dismounting from a tower that holds nobody succeeds and changes nothing.
  TowerAt(user, event.coordinate()).clear_sentrymonster();
}

}  // namespace

SERVER_FEATURE(Collection) {
  OnCommand(cmd::SynthesisMonster, MergeOneKind);
  OnCommand(cmd::SynthesisAllMonster, MergeAllKinds);
  OnCommand(cmd::MonsterBreakthroughEvent, BreakThrough);
  OnCommand(cmd::TapSign, ClaimCodexReward);
  OnCommand(cmd::SentryMonsterBattle, Mount);
  OnCommand(cmd::SentryMonsterOut, Unmount);
  // Whatever is registered below this exists on a developer server only: those handlers add and
  // remove monsters without cost or result. Commands for players belong above it.
  if (!IsDeveloperServer()) return;
  OnCommand(cmd::AddMonster, DebugAdd);
  OnCommand(cmd::RemoveMonster, DebugRemove);
}
