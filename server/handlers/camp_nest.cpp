// The batch of creatures that recover in the nest. The client decides who rests and for how long; the server holds the
// action points that they get back to the nest's pace by its clock, or to the diamonds that skip it.

#include "server/camp/camp.h"
#include "server/core/prices.h"
#include "server/feature.h"

namespace {

/// How far the client's clock may be ahead, and how late a report may come, in seconds, as for the other checks of
/// time.
constexpr int64_t kClockSlack = 5;
constexpr int64_t kLongestDelay = 90;
/// When the nest, giving back its places one after another at its pace, has given back the last that it gave.
constexpr char kNestClock[] = "nest restored";

data::RestoreMonsterData& BatchOf(User& user) { return *user.Game().mutable_monster()->mutable_restore(); }

const NestTableData& NestOf(const User& user) {
  return *TableDataMgr::GetSingleNestTableData(
      TableDataMgr::GetSingleRoleLevelTableData(user.Level())->monsterNestLevel);
}

int64_t CreaturesOf(const User& user) {
  int64_t count = 0;
  for (const auto& [id, kind] : user.Game().monster().list()) count += kind.list_size();
  return count;
}

/// Spends the nest's time that so many creatures take, each a place for a whole batch. The places of the month card
/// count whether it is held or not. Time that the nest has not used is kept, but no more than it takes to give back
/// every creature, as after a long absence. What the clock has not yet reached is refused, unless diamonds pay for it.
void TakeNestTime(User& user, int creatures, int64_t diamonds) {
  if (creatures == 0) return;
  const NestTableData& nest = NestOf(user);
  const int64_t places = std::max(nest.recoveryNumber + ConstValue(GameConst::kMonthCardNestSlots), 1);
  const int64_t period = std::max(nest.recoveryTime, 1);
  const int64_t now = ServerTime::Now();
  const int64_t kept = period * ((CreaturesOf(user) + places - 1) / places + 1);
  int64_t& clock = user.Number(kNestClock);
  clock = std::max(clock, now - kept) + (period * creatures + places - 1) / places;
  const int64_t ahead = clock - now - kClockSlack - kLongestDelay;
  if (ahead <= 0) return;
  Require(diamonds > 0 && diamonds >= Prices::TimeInDiamonds(static_cast<float>(ahead)), network::StatusTimeError);
  clock = now + kClockSlack + kLongestDelay;
}

/// Those who join a running batch bring no end.
void JoinBatch(User& user, const network::AddRestoreApMonsterEvent& event) {
  data::RestoreMonsterData& batch = BatchOf(user);
  if (event.restoretime() != 0) batch.set_restoretime(event.restoretime());
  for (const data::SingleMonster& monster : event.addmonster()) {
    Camp::UpdateMonster(user, monster);
    const int64_t globalId = Camp::GlobalIdOf(monster);
    if (std::ranges::count(batch.monsterlist(), globalId) == 0) batch.add_monsterlist(globalId);
  }
}

template <class Event>
void ReplaceBatch(User& user, const Event& event, int64_t diamonds, int bonus) {
  TakeNestTime(user, event.restoremonster_size(), diamonds);
  for (const data::SingleMonster& monster : event.restoremonster()) Camp::RestoreMonster(user, monster, bonus);
  BatchOf(user).Clear();
  JoinBatch(user, event.addrestoremonster());
}

void WakeBatch(User& user, const network::RestoreMonsterApEvent& event) {
  user.Spend(data::VariableDiamond, event.spenddiamond());
  const bool paid = event.spenddiamond() > 0;
  ReplaceBatch(user, event, event.spenddiamond(), paid ? ConstValue(GameConst::kPaidWakeBonusStrength) : 0);
}

}  // namespace

SERVER_FEATURE(CampNest) {
  // A merge can take the last creature out of the batch.
  OnLoginData([](User& user) {
    if (user.Game().monster().restore().restoretime() != 0 && BatchOf(user).monsterlist().empty())
      BatchOf(user).Clear();
  });
  OnCommand(cmd::AddRestoreApMonster, JoinBatch);
  OnCommand(cmd::RestoreMonsterAp, WakeBatch);
  OnCommand(cmd::OnlineRestoreMonsterApEvent,
            [](User& user, const network::OnlineRestoreMonsterApEvent& event) { ReplaceBatch(user, event, 0, 0); });
}
