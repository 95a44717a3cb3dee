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
/// The length of the running batch: the client keeps the length of its nest's row when the batch began, though a new
/// level brings a nest that takes longer. It goes with the batch, so that one that names no start takes the nest's
/// own.
constexpr char kBatchLength[] = "nest batch length";

data::MonsterData& MonstersOf(const User& user) { return user.GameField<&data::GameData::mutable_monster>(); }

data::RestoreMonsterData& BatchOf(User& user) { return *MonstersOf(user).mutable_restore(); }

void EndBatch(User& user) {
  BatchOf(user).Clear();
  user.Number(kBatchLength) = 0;
}

const NestTableData& NestOf(const User& user) {
  return *TableDataMgr::GetSingleNestTableData(
      TableDataMgr::GetSingleRoleLevelTableData(user.Level())->monsterNestLevel);
}

int64_t CreaturesOf(const User& user) {
  int64_t count = 0;
  const auto& kinds = user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().list();
  for (const auto& [id, kind] : kinds) count += kind.list_size();
  return count;
}

/// The most of a batch's time that so many diamonds skip. The client asks for what is left of one batch, so a skip is
/// never longer than the batch. It prices the seconds and the fraction that its timer has left, so the whole second
/// after the longest that the price buys is skipped too.
int64_t SkippedBy(int64_t diamonds, int64_t length) {
  const auto price = [](int64_t seconds) { return Prices::TimeInDiamonds(static_cast<float>(seconds)); };
  if (diamonds <= 0) return 0;
  if (price(length) <= diamonds) return length;
  int64_t bought = 0, dearer = length;
  while (dearer - bought > 1) {
    const int64_t middle = (bought + dearer) / 2;
    (price(middle) <= diamonds ? bought : dearer) = middle;
  }
  return dearer;
}

/// Spends the nest's time that so many creatures take, each a place for a whole batch. The places of the month card
/// count whether it is held or not. Time that the nest has not used is kept, but no more than it takes to give back
/// every creature, as after a long absence. What the clock has not yet reached is refused, unless diamonds pay for it
/// at the client's price. The time that they pay for is skipped, but only up to the server's now, so that a wake gives
/// no time back, however late the report of the wake before it came.
void TakeNestTime(User& user, int creatures, int64_t diamonds) {
  if (creatures == 0) return;
  const NestTableData& nest = NestOf(user);
  const int64_t places = std::max(nest.recoveryNumber + ConstValue(GameConst::kMonthCardNestSlots), 1);
  const int64_t period = std::max(nest.recoveryTime, 1);
  const int64_t stored = user.Number(kBatchLength);
  const int64_t length = stored > 0 ? std::min(stored, period) : period;
  const int64_t now = ServerTime::Now();
  const int64_t kept = period * ((CreaturesOf(user) + places - 1) / places + 1);
  int64_t& clock = user.Number(kNestClock);
  const int64_t end = std::max(clock, now - kept) + (length * creatures + places - 1) / places;
  const int64_t skipped = SkippedBy(diamonds, length);
  Require(end - skipped - now <= kClockSlack + kLongestDelay, network::StatusTimeError);
  clock = std::max(std::min(end, now), end - skipped);
}

/// Those who join a running batch bring no end.
void JoinBatch(User& user, const network::AddRestoreApMonsterEvent& event) {
  data::RestoreMonsterData& batch = BatchOf(user);
  if (event.restoretime() != 0) {
    batch.set_restoretime(event.restoretime());
    user.Number(kBatchLength) = NestOf(user).recoveryTime;
  }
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
  EndBatch(user);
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
    const data::RestoreMonsterData& batch =
        user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().restore();
    if (batch.restoretime() != 0 && batch.monsterlist().empty()) EndBatch(user);
  });
  OnCommand(cmd::AddRestoreApMonster, JoinBatch);
  OnCommand(cmd::RestoreMonsterAp, WakeBatch);
  OnCommand(cmd::OnlineRestoreMonsterApEvent,
            [](User& user, const network::OnlineRestoreMonsterApEvent& event) { ReplaceBatch(user, event, 0, 0); });
}
