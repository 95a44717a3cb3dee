/*
 * Keeps the state of the single deluxe lottery in file-level variables and runs each draw as a
 * round trip to the server. InitLottery builds the entry from the tables, then Load fills in the
 * lucky value and the free-draw timer at login and after a manual reconnection. Lottery picks the
 * supply to pay with and Server_Lottery sends the request. The reply handlers then apply the
 * reward, the cost, the cooldown and the lucky value before they raise Event_LotterySuccess for
 * the views. lotteryStart spans the whole trip and keeps Lottery from sending a second draw
 * meanwhile.
 */
#include "game/shop/lottery_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

namespace {

// The same number as LotteryType::DeluxeDiamond.
constexpr int kDeluxeRow = 16;
constexpr TextId kTooPoorText{221000003};
constexpr int kDrawnEvent = 11107;
constexpr int kLuckyEvent = 11106;
/// The badge and the free draw wait for this level.
constexpr int kFirstLevel = 7;

std::vector<Ref<LotteryData>> lotteryList;
Ref<const LotteryTableData> lotteryTableData;
data::LotteryData lotteryData;
// These starting values hold until InitLottery reads the game constants. lotteryManyCost is both
// the number of draws in a batch and the tickets it takes; ManyCostValue is the price of the batch
// in diamonds.
int lotteryManyCost = 10;
int ManyCostValue = 1000;
data::Variable ManyCostType = data::VariableDiamond;
int lotteryOnceCost = 1;
int OnceCostValue = 100;
// Set when a request goes out; cleared by its reply with any code, by Load and by logout.
bool lotteryStart = false;

// Empty until InitLottery has filled the list.
Ref<LotteryData> Deluxe() {
  for (const auto& lottery : lotteryList) {
    if (lottery->lotteryType == LotteryType::DeluxeDiamond) return lottery;
  }
  return {};
}

/// The badge of a free draw that has come, hidden below the lottery's level as the camp registers it.
int FreeDrawBadge() { return PlayerModel::GameData().Level() >= kFirstLevel ? 1 : 0; }

// Runs when the cooldown ends: the badge is raised first, then the views are told to offer the
// free draw.
void TimerCallBack(const Ref<LotteryData>&) {
  LotteryModel::Event_LotteryRedDotRefresh.Raise(FreeDrawBadge());
  if (!lotteryList.empty()) LotteryModel::Event_LotteryRefresh.Raise(lotteryList.front());
}

// The event carries the change; the badge counts the tickets held.
void Event_OnLotteryChangedHandler(int) {
  const int tickets = PlayerModel::GameData().LotteryTicket();
  const bool shown = PlayerModel::GameData().Level() >= kFirstLevel && tickets > 0;
  LotteryModel::Event_LotteryRedDotRefresh.Raise(shown ? tickets : 0);
}

// Serves both login and manual reconnection, so it replaces the state instead of adding to it.
// Clearing the flag lets the player draw again when the connection was lost with a request under
// way.
void Load(const network::GetLoginDataResponse& serverData) {
  lotteryStart = false;
  lotteryData = serverData.game().shop().lottery();
  const Ref<LotteryData> lottery = Deluxe();
  if (!lottery) return;
  lottery->luckyValue = static_cast<int>(lotteryData.luckyvalue());
  // A free draw due 90 seconds from now gives 90 and starts the timer. A time already past gives
  // zero or less, which is set to 0, and a timer left from before is closed so that RemainTime()
  // reads 0.
  lottery->remainTime = lotteryData.nextfreetime() - TimerMgr::TimestampSecond();
  if (lottery->remainTime < 1) {
    lottery->remainTime = 0;
    TimerMgr::CloseIfOpen(lottery->remainTimer);
    LotteryModel::Event_LotteryRedDotRefresh.Raise(FreeDrawBadge());
  } else {
    lottery->OpenTimer(TimerCallBack);
  }
}

// Needs the request as well as the reply, because what was paid and whether the draw was free are
// read from the request.
void LotteryCallBack(const network::PlayLotteryEvent& sent, const network::PlayLotteryResponse& reply) {
  const Ref<LotteryData> lottery = Deluxe();
  if (reply.has_reward()) {
    ComUtil::ReceiveServerReward(reply.reward());
    for (const auto& [id, count] : Schema::SortedByKey(reply.reward().floating().list())) {
      // One analytics event per copy: an object with a count of 3 is reported three times.
      for (uint32_t i = 0; i < count; ++i) GameAnalysisMgr::GameAnalysisMethod(kDrawnEvent, std::to_string(id));
    }
  }
  const bool many = sent.type() == network::LotteryPlayTypeConsecutive;
  lottery->lotteryCount += many ? lotteryManyCost : lotteryOnceCost;
  if (sent.has_supplies()) {
    // Server_Lottery has already negated the count, so it is passed on as it is.
    ComUtil::ModifySupplies(sent.supplies().variable(), sent.supplies().count());
  } else if (sent.free()) {
    lottery->remainTime = ConstValue(GameConst::kFreeDrawSeconds);
    lottery->OpenTimer(TimerCallBack);
  }
  // The reply carries the gain of this draw, which is added, whereas Load takes over the total.
  lottery->luckyValue += static_cast<int>(reply.luckyvalue());
  LotteryModel::Event_LotterySuccess.Raise(lottery, sent.type(), reply.reward());
}

void LotteryGetLuckyValueCallBack(const network::CommonRewardResponse& reply) {
  const Ref<LotteryData> lottery = Deluxe();
  ComUtil::ReceiveServerReward(reply.reward());
  for (const auto& [id, count] : Schema::SortedByKey(reply.reward().floating().list())) {
    GameAnalysisMgr::GameAnalysisMethod(kLuckyEvent, static_cast<int>(id));
  }
  // Takes off the price of one lucky reward and keeps the rest: at a threshold of 100, a value of
  // 230 falls to 130, so the rewards waiting drop from 2 to 1 and the bar stays at 0.3.
  lottery->luckyValue -= LotteryModel::LuckyThreshold();
  LotteryModel::Event_LotterySuccess.Raise(lottery, network::LotteryPlayTypeSingle, reply.reward());
}

/// Hides the wait screen and clears the flight flag whatever the code; the body only counts after code 0.
template <class Body, class Handler>
ServerCallback Finished(Handler handler) {
  return OnAnyReply<Body>([handler](int code, const Body& reply) {
    ComUtil::HideLinkServerUI();
    // Cleared before the handler runs, so listeners to Event_LotterySuccess already see the
    // lottery as free.
    lotteryStart = false;
    if (code != NetMgr::Successful_ResponseCode) return false;
    handler(reply);
    return true;
  });
}

}  // namespace

// Reads the running timer, not the remainTime field, which keeps the value last set and does not
// count down.
float LotteryData::RemainTime() const {
  if (TimerMgr::GetTimerStatus(remainTimer) == TimerStatus::Closed) return 0;
  return TimerMgr::GetRemainTimeToSecond(remainTimer);
}

float LotteryData::ProgressValue() const {
  const int threshold = LotteryModel::LuckyThreshold();
  // Only the part past the last full threshold counts: 130 with a threshold of 100 gives 0.3. The
  // check below turns a quotient that rounds up to 1 into an empty bar.
  const float progress = static_cast<float>(luckyValue % threshold) / static_cast<float>(threshold);
  return progress >= 1 ? 0 : progress;
}

float LotteryData::ProgressCount() const { return static_cast<float>(luckyValue % LotteryModel::LuckyThreshold()); }

// Whole thresholds only: 230 with a threshold of 100 gives 2.
int LotteryData::ExtraRewardCount() const { return luckyValue / LotteryModel::LuckyThreshold(); }

// Does nothing without a wait of at least one second. Otherwise a running timer is replaced, so
// that one entry never has two of them reporting the free draw.
void LotteryData::OpenTimer(std::function<void(Ref<LotteryData>)> callback) {
  if (remainTime < 1) return;
  TimerMgr::CloseIfOpen(remainTimer);
  const Ref<LotteryData> self = Deluxe();
  remainTimer =
      TimerMgr::StartOneTimerWithSecond(static_cast<float>(remainTime), [callback, self] { callback(self); }, true);
}

namespace LotteryModel {

const std::vector<Ref<LotteryData>>& LotteryList() { return lotteryList; }
Ref<const LotteryTableData> LotteryTableRow() { return lotteryTableData; }
const data::LotteryData& ServerLotteryData() { return lotteryData; }
int LotteryManyCost() { return lotteryManyCost; }
// The leading :: reaches the file's variable, which the function of the same name hides inside
// this namespace.
int ManyCostValue() { return ::ManyCostValue; }
data::Variable ManyCostType() { return ::ManyCostType; }
int LotteryOnceCost() { return lotteryOnceCost; }
int OnceCostValue() { return ::OnceCostValue; }
bool LotteryStart() { return lotteryStart; }
// At least 1, because the lucky value is divided by it.
int LuckyThreshold() { return std::max(ConstValue(GameConst::kLuckyValuePerChest), 1); }

// Has to run before Load, which leaves early when the list is still empty.
void InitLottery() {
  lotteryTableData = TableDataMgr::GetSingleLotteryTableData(kDeluxeRow);
  lotteryManyCost = ConstValue(GameConst::kMultipleDrawCount);
  ::ManyCostValue = ConstValue(GameConst::kMultipleDrawPrice);
  lotteryOnceCost = ConstValue(GameConst::kSingleDrawCount);
  ::OnceCostValue = ConstValue(GameConst::kSingleDrawPrice);
  ::ManyCostType = data::VariableDiamond;
  lotteryList.clear();
  const auto lottery = MakeRef<LotteryData>();
  lottery->data = lotteryTableData;
  lottery->lotteryType = LotteryType::DeluxeDiamond;
  lottery->lotteryCount = 0;
  lotteryList.push_back(lottery);
}

// Any count other than the batch size is priced as a single draw. With the starting values above,
// 10 asks for 10 tickets or 1000 diamonds, and 1 asks for 1 ticket or 100 diamonds.
std::tuple<bool, bool, data::Variable, data::Variable> CheckLotteryCostState(LotteryType type, int count) {
  const bool many = count == lotteryManyCost;
  const data::Variable ticket = type == LotteryType::DeluxeDiamond ? kTicket : data::VariableNil;
  const bool tickets = ComUtil::AreSuppliesSufficient(ticket, many ? lotteryManyCost : lotteryOnceCost);
  const bool diamonds = ComUtil::AreSuppliesSufficient(::ManyCostType, many ? ::ManyCostValue : ::OnceCostValue);
  return {tickets, diamonds, ticket, ::ManyCostType};
}

void Lottery(LotteryType type, const Ref<const LotteryTableData>&, int count) {
  // Outside the main scene, or while a request is under way, the call is dropped without a
  // message.
  if (GameMgr::GetGameState() != GameState::MainScene || lotteryStart) return;
  const auto [tickets, diamonds, ticket, price] = CheckLotteryCostState(type, count);
  const bool many = count == lotteryManyCost;
  if (tickets) return Server_Lottery(type, count, many ? count : lotteryOnceCost, ticket);
  if (diamonds) return Server_Lottery(type, count, many ? ::ManyCostValue : ::OnceCostValue, price);
  if (type == LotteryType::DeluxeDiamond) AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kTooPoorText));
}

void Server_Lottery(LotteryType, int count, int useNumericalCount, data::Variable variable) {
  lotteryStart = true;
  network::PlayLotteryEvent event;
  event.set_type(count == lotteryManyCost ? network::LotteryPlayTypeConsecutive : network::LotteryPlayTypeSingle);
  std::string label = "抽奖";
  // Either the supplies or the free flag is set, never both; LotteryCallBack later tells the two
  // kinds of draw apart by this.
  if (useNumericalCount != 0) {
    event.mutable_supplies()->set_variable(variable);
    event.mutable_supplies()->set_count(-useNumericalCount);
  } else {
    event.set_free(true);
    label = "免费抽奖";
  }
  ComUtil::ShowLinkServerUI(true);
  // The handler holds its own copy of the event, since the reply arrives after this function has
  // returned.
  GameMgr::GameNetMgr().Send(
      cmd::PlayLottery, event,
      Finished<network::PlayLotteryResponse>([event](const auto& reply) { LotteryCallBack(event, reply); }), label);
}

void Server_GetLuckyValueReward() {
  lotteryStart = true;
  ComUtil::ShowLinkServerUI(true);
  GameMgr::GameNetMgr().Send(cmd::GetLuckyValueReward,
                             Finished<network::CommonRewardResponse>(LotteryGetLuckyValueCallBack), "幸运值领取奖励");
}

// A ticket in hand counts as a free draw too, even while the cooldown runs.
bool HasFreeLottery() {
  if (PlayerModel::GameData().Level() < kFirstLevel) return false;
  const Ref<LotteryData> lottery = Deluxe();
  return (lottery && lottery->RemainTime() == 0) || PlayerModel::GameData().LotteryTicket() >= 1;
}

float GetRemainingTime(int) {
  const Ref<LotteryData> lottery = Deluxe();
  return lottery ? lottery->RemainTime() : 0;
}

}  // namespace LotteryModel

// InitLottery comes first at start-up so that the entry exists by the time server data is loaded
// into it.
void RegisterLotteryModel() {
  ModelMgr::RegisterModel({.Initialize =
                               [] {
                                 LotteryModel::InitLottery();
                                 PlayerModel::GameData().Event_AdvancedDiamondLotteryTicketChanged.Add(
                                     Event_OnLotteryChangedHandler);
                               },
                           .LoadGameDataFromServer = Load});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = Load});
  ModelMgr::RegisterLogout({.Logout = [] { lotteryStart = false; }});
}
