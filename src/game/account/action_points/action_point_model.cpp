/*
 * Keeps the point count and the id of a single recovery timer. When the timer ends it asks the
 * server for the point, and the reply sets the count and the timer for the next one, so the cycle
 * runs until the points are full. Login and manual reconnection enter the same cycle with fresh
 * server data.
 */
#include "game/account/action_points/action_point_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

namespace ActionPointModel {
namespace {

constexpr int kDefaultFightLevelCost = 3;

int actionPoint = 0;
// Stays set after the timer has fired, until a reply or a change of points replaces or drops it.
int recoverTimer = 0;

void DropTimer() { TimerMgr::CloseIfOpen(std::exchange(recoverTimer, 0)); }

void AwaitNextPoint(const data::LightningData& points) {
  DropTimer();
  // Without a next recovery time there is nothing to wait for, and the timer stays dropped.
  if (points.nextrecovertime() <= 0) return;
  // The server gives a moment in seconds, from which the wait is derived. The minimum of 1 is
  // needed because a timer refuses 0 or less: for a moment 3 seconds past, -3 becomes 1 and the
  // request goes out a second later.
  OpenActionPointRecoverTimer(std::max<std::int64_t>(1, points.nextrecovertime() - TimerMgr::TimestampSecond()));
}

void Load(const network::GetLoginDataResponse& serverData) {
  const data::LightningData& points = serverData.game().currencymaterial().lightning();
  // Must be set before the timer is opened, since opening checks `IsFull`.
  actionPoint = points.count();
  AwaitNextPoint(points);
}

void RequestRecoverActionPointCallback(const network::LightningRecoverResponse& reply) {
  // The fired timer's id is still held here, so below the ceiling this call opens no timer of its
  // own. The next line then starts one from the server's time.
  SetActionPoint(reply.lightning().count());
  AwaitNextPoint(reply.lightning());
}

void LogRefusal(int code) {
  Debug::LogError(Format("请求行为名服务器反馈错误 Code : {0} - {1}", code,
                         Schema::MemberName(static_cast<network::Status>(code))));
}

void ActionPointRecoverTimerCallback() { RequestRecoverActionPoint(); }

/// The count and the diamonds are the caller's to change.
ServerCallback RequestBuyActionPointCallback() {
  return OnReply([] {}).OnError(LogRefusal);
}

}  // namespace

int ActionPoint() { return actionPoint; }

void SetActionPoint(int points) {
  actionPoint = points;
  if (IsFull()) {
    DropTimer();
  } else if (recoverTimer == 0) {
    OpenActionPointRecoverTimer(ActionPointRecoverNeedTimeConfig());
  }
  Event_ActionPointChanged.Raise();
}

int ActionPointCeiling() { return ConstValue(GameConst::kActionPointLimit); }
int ActionPointRecoverNeedTimeConfig() { return ConstValue(GameConst::kActionPointRecoverySeconds); }
int LackActionPointCount() { return ActionPointCeiling() - actionPoint; }
bool IsFull() { return LackActionPointCount() <= 0; }
int ActionPointRecoverTimer() { return recoverTimer; }

int GetActionPointToFullNeedTime() {
  if (IsFull()) return 0;
  const bool isOpen = TimerMgr::GetTimerStatus(recoverTimer) != TimerStatus::Closed;
  const int untilNext = isOpen ? static_cast<int>(TimerMgr::GetRemainTimeToSecond(recoverTimer)) : 0;
  // The next point needs only the rest of its period, the others a whole one each. With 3 points
  // lacking, 300 seconds a point and 100 left, that is 100 + 300 * 2 = 700. A timer that has ended
  // contributes 0.
  return untilNext + ActionPointRecoverNeedTimeConfig() * (LackActionPointCount() - 1);
}

int InGeneralChapterNeedActionPointCount() { return ConstValue(GameConst::kChapterActionPoints); }

int InPveChapterNeedActionPointCount(int chapterId) {
  const auto level = TableDataMgr::TryGetSingleFightLevelTableData(chapterId);
  // A chapter that is not in the table costs the default of 3.
  return level ? level->needLightning : kDefaultFightLevelCost;
}

void OpenActionPointRecoverTimer(int seconds) {
  // Dropped before the check, so that no timer is left behind when the points are full.
  DropTimer();
  if (IsFull()) return;
  // Without compensation, time spent paused counts towards the recovery.
  recoverTimer = TimerMgr::StartOneTimerWithSecond(seconds, ActionPointRecoverTimerCallback, /*compensation=*/false);
}

void RequestRecoverActionPoint() {
  GameMgr::GameNetMgr().Send(
      cmd::LightningRecover,
      OnReply<network::LightningRecoverResponse>(RequestRecoverActionPointCallback).OnError(LogRefusal),
      "请求计时到了恢复体力体力");
}

void ReqeustBuyActionPoint(int buyCount, int cost) {
  network::BuyLightningEvent event;
  event.set_buycount(buyCount);
  event.set_spenddiamond(cost);
  GameMgr::GameNetMgr().Send(cmd::BuyLightning, event, RequestBuyActionPointCallback(), "请求购买行动点");
}

}  // namespace ActionPointModel

void RegisterActionPointModel() {
  ModelMgr::RegisterModel({.LoadGameDataFromServer = ActionPointModel::Load});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = ActionPointModel::Load});
}
