/*
 * Fills the player's numbers from the login reply and then applies changes to them one at a time.
 * A change first updates the field and then raises its event, so a listener that reads the data
 * back sees the new total. Experience takes a longer path, through `AddExp`, because it can raise
 * the level.
 */
#include "game/account/player_game_data.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/tasks/task_mgr.h"
#include "schema/sorted_map.h"

namespace {

void Add(int& amount, int count, const Event<int>& changed) {
  amount += count;
  changed.Raise(count);
}

}  // namespace

void PlayerGameData::LoadGameDataFromServer(const network::GetLoginDataResponse& serverData) {
  modifiedNameCount_ = serverData.base().modifynicknamecount();
  level_ = serverData.base().level();
  maxLevel_ = TableDataMgr::GetAllRoleLevelTableData().back()->id;
  // `levelRow_` has to belong to `level_`, since `AddExp` takes the experience needed from it.
  levelRow_ = TableDataMgr::GetSingleRoleLevelTableData(level_);
  pvpScore_ = serverData.trophy();
  LoadCurrencies(serverData.game().currencymaterial());
  SetCumulativeOnlineTime(serverData.game().extend().cumulativeonlinetime());
  LoadBlindBoxes(serverData.game().blindbox());
}

void PlayerGameData::LoadCurrencies(const data::CurrencyMaterialData& currencies) {
  vipScore_ = currencies.vipscore();
  diamond_ = currencies.diamond();
  exp_ = currencies.exp();
  gold_ = currencies.money();
  for (const auto& [kind, count] : currencies.warehouse()) {
    if (kind == data::VariableBreakthroughMaterial) breakThroughStone_ = count;
    if (kind == data::VariableLottery) lotteryTicket_ = count;
  }
}

void PlayerGameData::LoadBlindBoxes(const data::BlindBox& boxes) {
  // Sorted first because a protobuf map has no fixed order, while the dictionary keeps the order
  // in which boxes are added.
  for (const auto& [id, count] : Schema::SortedByKey(boxes.list())) {
    // A zero count stops before `Add`, so it is logged like a repeated id and never enters the
    // dictionary.
    if (count == 0 || !blindBoxDic_.Add(static_cast<int>(id), static_cast<int>(count)))
      Debug::Log("盲盒数据出现重复的key值");
  }
}

void PlayerGameData::ResetGameData() {
  gold_ = diamond_ = exp_ = pvpScore_ = vipScore_ = breakThroughStone_ = lotteryTicket_ = modifiedNameCount_ = 0;
  cumulativeOnlineTime_ = cumulativeTimestamp_ = 0;
  level_ = 1;
  blindBoxDic_.clear();
}

void PlayerGameData::SetCumulativeOnlineTime(std::int64_t seconds) {
  cumulativeOnlineTime_ = seconds;
  cumulativeTimestamp_ = TimerMgr::TimestampSecond();
}

// Needs no ticking counter: 3600 seconds reported at server second 1000 read as 3660 at second
// 1060.
int PlayerGameData::CumulativeOnlineTimeForSecond() const {
  return static_cast<int>(cumulativeOnlineTime_ + TimerMgr::TimestampSecond() - cumulativeTimestamp_);
}

void PlayerGameData::UpdateOnlineDuration(const network::GetSaveIndexResponse& response) {
  SetCumulativeOnlineTime(response.cumulativeonlinetime());
}

void PlayerGameData::ModifyPlayerData(data::Variable supplies, int count) {
  switch (supplies) {
    case data::VariableMoney:
      return Add(gold_, count, Event_OnGoldChanged);
    case data::VariableDiamond:
      return Add(diamond_, count, Event_OnDiamondChanged);
    case data::VariableVIPExp:
      return Add(vipScore_, count, Event_OnVipScoreChanged);
    case data::VariableLottery:
      return Add(lotteryTicket_, count, Event_AdvancedDiamondLotteryTicketChanged);
    case data::VariableExp:
      return AddExp(count);
    case data::VariablePVPPoints:
      // With 10 trophies, a change of -30 leaves 0, yet the event still carries -30.
      pvpScore_ = std::max(0, pvpScore_ + count);
      return Event_OnTrophyChanged.Raise(count);
    case data::VariableBreakthroughMaterial:
      breakThroughStone_ += count;
      return Event_OnBreakthroughMaterialChanged.Raise(breakThroughStone_);
    default:
      return;
  }
}

void PlayerGameData::AddExp(int count) {
  // Listeners may add experience themselves, so the row is read anew each time and only these levels are counted.
  int levelsGained = 0;
  exp_ += count;
  // One gain can pass several levels. With 50 held, a gain of 270 and levels that need 100 and
  // then 150, 320 falls to 220 and then to 70, and two levels are gained. A negative count never
  // lowers the level.
  while (level_ <= maxLevel_ && exp_ >= levelRow_->needExp) {
    // At the last level experience stays at the full amount. Without the break the loop would
    // never end, as its condition still holds.
    if (level_ == maxLevel_) {
      exp_ = levelRow_->needExp;
      break;
    }
    // Subtracted before the row changes, because the cost is that of the level being left. Level,
    // row and experience agree again before the event, so a listener may call back in.
    exp_ -= levelRow_->needExp;
    levelRow_ = TableDataMgr::GetSingleRoleLevelTableData(++level_);
    ++levelsGained;
    Event_OnLevelChanged.Raise(1);
    TaskMgr::UpdateTask(TaskType::PlayerLevelUp, 1);
  }
  Event_OnExpChanged.Raise(count);
  if (levelsGained > 0) Event_OnLevelChangedOnce.Raise(levelsGained);
}

void PlayerGameData::ModifyBlindBoxData(int id, int count) {
  const int* held = blindBoxDic_.Find(id);
  const bool isHeld = held != nullptr;
  const int total = count + (isHeld ? *held : 0);
  // A box that is held may drop to 0, while one that is not must come to at least 1. Holding 2, a
  // change of -3 warns, removes the box and still raises the event; without the box it warns and
  // changes nothing.
  if (total < (isHeld ? 0 : 1)) {
    Debug::LogWarning("盲盒数据减少异常");
    if (!isHeld) return;
  }
  if (total > 0) {
    blindBoxDic_[id] = total;
  } else {
    blindBoxDic_.erase(id);
  }
  Event_BlindBoxChanged.Raise(id, count);
}
