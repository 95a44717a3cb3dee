/*
 * Keeps two allowances, free matches and star rewards, each with its own timer that refills it.
 * Login data sets the state and starts the timers. Free matches are reset to their full number,
 * while reward chances add up to a limit and wait once it is reached. Only a gain of chances is
 * sent to the server from here. Stars count towards a reward, and receiving one replaces the whole
 * reward state.
 */
#include "game/pvp/model/daily_rewards.h"

#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace BattleModel {
namespace {

constexpr int kDaySeconds = 86400;

data::FreeMatchData freeMath;
int freeMatchRefreshTimer = 0;

data::PVPStarsReward rewardData;
int dailyRewardRefreshTimer = 0;
bool needShowStarAnimation = false;
int currentStars = 0;

/// Replaces the timer; one that is due already starts none.
void Restart(int& timer, float seconds, void (*callback)()) {
  TimerMgr::CloseIfOpen(timer);
  timer = seconds > 0 ? TimerMgr::StartOneTimerWithSecond(seconds, callback, /*compensation=*/true) : 0;
}

void TimerCallback_FreeMatchRefresh() {
  // This timer has just fired, so its id is forgotten before `Restart` could close it.
  freeMatchRefreshTimer = 0;
  freeMath.set_starttimeofday(TimerMgr::TimestampSecond());
  freeMath.set_remainingcount(ConstValue(GameConst::kFreeMatchesPerDay));
  Restart(freeMatchRefreshTimer, kDaySeconds, TimerCallback_FreeMatchRefresh);
}

bool HoldsAllChances() { return std::cmp_greater_equal(rewardData.count(), GetTheRewardConfig().maximum); }

/// The first chance fixes the reward, by the rank of the moment.
void AddChances(int count) {
  // Tested before the count is raised, so later chances keep the reward fixed by the first.
  if (rewardData.count() == 0) {
    rewardData.clear_reward();
    const int trophies = ComUtil::GetSuppliesValue(data::VariablePVPPoints);
    for (const Article& article : TableDataMgr::GetSingleRankTableDataByTrophy(trophies)->fiveStarAward) {
      config::Item& item = *rewardData.add_reward();
      item.set_id(article.id);
      item.set_count(article.count);
    }
  }
  const StarRewardConfig config = GetTheRewardConfig();
  rewardData.set_count(std::min<int64_t>(rewardData.count() + int64_t{count}, config.maximum));
  // Steps on from the old time, not from now, so the schedule does not drift; at the limit the
  // time is left alone.
  if (!HoldsAllChances()) rewardData.set_nextrefreshtime(rewardData.nextrefreshtime() + count * config.interval);
}

void SendRewardData() {
  network::UpdatePVPStarRewardEvent event;
  *event.mutable_data() = rewardData;
  GameMgr::GameNetMgr().Send(cmd::UpdatePVPStarReward, event);
}

void RefreshTimeEndHandler();

void AwaitNextChance() {
  if (HoldsAllChances()) return;
  Restart(dailyRewardRefreshTimer, rewardData.nextrefreshtime() - TimerMgr::TimestampSecond(), RefreshTimeEndHandler);
}

void RefreshTimeEndHandler() {
  dailyRewardRefreshTimer = 0;
  AddChances(1);
  if (!HoldsAllChances()) Restart(dailyRewardRefreshTimer, GetTheRewardConfig().interval, RefreshTimeEndHandler);
  SendRewardData();
}

}  // namespace

const data::FreeMatchData& FreeMath() { return freeMath; }

void LoadFreeMatchData(const network::GetLoginDataResponse& serverData) {
  freeMath = serverData.defensive().freematch();
  Restart(freeMatchRefreshTimer, freeMath.starttimeofday() + kDaySeconds - TimerMgr::TimestampSecond(),
          TimerCallback_FreeMatchRefresh);
}

void UpdateFreeMatchData() {
  freeMath.set_remainingcount(ConstValue(GameConst::kFreeMatchesPerDay));
  // The helper's result is divided by 1000 because `Restart` takes seconds.
  Restart(freeMatchRefreshTimer, ComUtil::GetDayEndRemianTime() / 1000.f, TimerCallback_FreeMatchRefresh);
}

void UseFreeMatches() {
  if (freeMath.remainingcount() > 0) freeMath.set_remainingcount(freeMath.remainingcount() - 1);
}

void ClearFreeMatchData() {
  freeMath.Clear();
  TimerMgr::CloseIfOpen(std::exchange(freeMatchRefreshTimer, 0));
}

StarRewardConfig GetTheRewardConfig() {
  return {ConstValue(GameConst::kStarChestSeconds), ConstValue(GameConst::kStarChestLimit),
          ConstValue(GameConst::kStarsPerChest)};
}

const data::PVPStarsReward& RewardData() { return rewardData; }

int DailyRewardRefreshTimer() { return dailyRewardRefreshTimer; }

void LoadDailyReward(const network::GetLoginDataResponse& serverData) {
  rewardData = serverData.defensive().starreward();
  const int64_t now = TimerMgr::TimestampSecond();
  if (!HoldsAllChances() && now >= rewardData.nextrefreshtime()) {
    // One chance for the time that has passed, plus one per further full interval: due at 1000,
    // now 3500, interval 1000 gives 1 + 2 = 3, and the next is due at 4000.
    AddChances(1 + (now - rewardData.nextrefreshtime()) / GetTheRewardConfig().interval);
    // `AddChances` leaves the time alone at the limit, so it is moved up to now.
    if (HoldsAllChances()) rewardData.set_nextrefreshtime(now);
    SendRewardData();
  }
  AwaitNextChance();
}

bool CheckCanReceiveReward() {
  return rewardData.count() > 0 && std::cmp_greater_equal(rewardData.stars(), GetTheRewardConfig().starsNeeded);
}

void ReceiveDailyReward(const data::PVPStarsReward& next) {
  // Empties `rewardData`, so `next` must not be a reference to it, such as `RewardData` returns.
  ClearDailyReward();
  rewardData = next;
  AwaitNextChance();
}

void ClearDailyReward() {
  TimerMgr::CloseIfOpen(std::exchange(dailyRewardRefreshTimer, 0));
  rewardData.Clear();
  needShowStarAnimation = false;
}

void AddStars(int stars) {
  needShowStarAnimation = true;
  // Without a chance only `currentStars` and the animation flag change: 3 stars at count 0 leave
  // the saved total as it was.
  if (rewardData.count() > 0) rewardData.set_stars(rewardData.stars() + stars);
  currentStars = stars;
}

int CurrentStars() { return currentStars; }
bool NeedShowStarAnimation() { return needShowStarAnimation; }
// Plays nothing itself; it marks the waiting animation as taken.
void PlayStarAnimation() { needShowStarAnimation = false; }

}  // namespace BattleModel
