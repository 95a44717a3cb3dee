/*
 * Keeps the record of the gifts for a new player's first days and decides when to offer their
 * screen. The server's reply fills the record, from which the current day, the claimable gifts and
 * the diamond total are read. An offer checks the level, the day and the game state, and waits if
 * the chapters are open. A claim updates the record at once and then asks the server for the
 * reward, and a timer closes the screen when the period ends.
 */
#include "game/activities/novice_benefits_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/activities/activity_rewards.h"
#include "game/activities/novice_benefits_ui_ctrl.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/map/manager/map_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"

// Earlier days that were missed can still be claimed, not just today's.
bool NoviceBenefitsItemData::CanReceive() const { return !isReceived && NoviceBenefitsModel::ThatDay() >= day; }

namespace NoviceBenefitsModel {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kSignedInEvent = 12701;
constexpr int kDiamondsEvent = 12702;
/// The sections of the tutorial that the screen must not interrupt.
constexpr int kUndisturbedSections[] = {5, NoviceGuideSection::RepairTower};

struct {
  OrderedMap<int, Ref<NoviceBenefitsItemData>> days;
  int thatDay = 0;
  int diamondTotalCount = 0;
  int hideTimer = 0;
} record;

/// Back from a chapter the camp opens the chapters again, and the gifts wait until they are closed: over them, the
/// gifts' reward would come under the chapters, out of sight until a tap outside closed them.
bool waitingForChapters = false;

std::string NameOf(int code) { return Schema::MemberName(static_cast<network::Status>(code)); }

void Offer() {
  if (!IsCanShow()) return;
  waitingForChapters = UIMgr::IsOpen<AttackUICtrl>();
  if (!waitingForChapters) UIMgr::ShowUI<NoviceBenefitsUICtrl>();
}

/// A moment after the chapters close, once a chapter that they started has taken the camp away.
void OnScreenHidden(UIBase& screen) {
  constexpr float kSettleSeconds = 0.2f;
  if (!waitingForChapters || screen.Name() != UIMgr::GetUIName<AttackUICtrl>()) return;
  // Cleared before the timer starts, so that one closing of the chapters leads to one offer.
  waitingForChapters = false;
  TimerMgr::StartOneTimerWithSecond(
      kSettleSeconds,
      [] {
        // Checked when the timer fires, not when it is set, since the map may begin loading in
        // between. Offer then tests all its own conditions afresh.
        if (!MapMgr::loadingMap) Offer();
      },
      true);
}

void HideScreen() {
  if (UIMgr::IsOpen<NoviceBenefitsUICtrl>()) UIMgr::HideUI<NoviceBenefitsUICtrl>();
}

void Clear() {
  // The timer is closed first, because resetting the record loses its id and the old timer could
  // then still hide the screen.
  TimerMgr::CloseIfOpen(record.hideTimer);
  record = {};
}

void Load(const data::NoviceWelfareData& welfare) {
  Clear();
  const std::int64_t now = TimerMgr::TimestampSecond();
  const std::int64_t overTime = welfare.endtimestamp();
  const std::int64_t startTime = overTime - NoviceBenefitsMaxDay * kSecondsPerDay;
  // Days count from 1: 90000 seconds after the start, 90000 / 86400 = 1, plus 1 makes day 2. From
  // the end time on, the result is above NoviceBenefitsMaxDay, and IsCanShow refuses.
  record.thatDay = static_cast<int>((now - startTime) / kSecondsPerDay + 1);
  record.diamondTotalCount = welfare.banklist().diamond();

  for (int day = 1; const data::SignCommonItem& entry : welfare.list()) {
    // The first reward of an entry is the gift and the second the day's diamonds, which count as 0
    // when it is absent.
    const int deposit = entry.reward_size() > 1 ? entry.reward(1).count() : 0;
    if (entry.reward_size() > 0) {
      const Article gift = ComUtil::ConvertCommonItemToArticle(entry.reward(0));
      record.days.Add(day, MakeRef<NoviceBenefitsItemData>(day, gift, entry.receiveflag(), deposit));
    }
    // Advances for an entry without rewards as well, so that the later gifts keep their day
    // numbers.
    ++day;
  }
  if (overTime > now)
    record.hideTimer = TimerMgr::StartOneTimerWithSecond(overTime - now, HideScreen, /*compensation=*/false);
}

void RequestReceiveNoviceBenefitsReward() {
  const auto receive = [](const network::CommonRewardResponse& reply) {
    const auto& supplies = reply.reward().materialmap();
    // A reward without diamonds is not in the map, and then the diamonds event is not logged.
    if (const auto diamonds = supplies.find(data::VariableDiamond); diamonds != supplies.end())
      GameAnalysisMgr::GameAnalysisMethod(kDiamondsEvent, static_cast<int>(diamonds->second));
    GameAnalysisMgr::GameAnalysisMethod(kSignedInEvent, ThatDay());
    ReceiveAndShowReward(reply.reward());
  };
  const auto logRefusal = [](int code) {
    Debug::LogError(Format("领取新手福利时 服务器反馈错误Code = {0}", NameOf(code)));
  };
  network::GetSignInRewardEvent event;
  // The index counts from 0: on day 3 it is 2, which takes in the two days before.
  event.set_maxindex(ThatDay() - 1);
  GameMgr::GameNetMgr().Send(cmd::NoviceSignIn, event,
                             OnReply<network::CommonRewardResponse>(receive).OnError(logRefusal), "领取新手福利");
}

}  // namespace

void CheckNoviceBenfit() {
  if (std::ranges::any_of(kUndisturbedSections, NoviceGuideSystem::IsRunning)) return;
  RequestActivityData(Offer);
}

void RequestActivityData(Action onLoaded) {
  const auto load = [onLoaded](const network::GetNoviceWelfareResponse& reply) {
    // A reply without welfare data leaves the old record in place, and onLoaded runs in either
    // case.
    if (reply.has_welfare()) Load(reply.welfare());
    if (onLoaded) onLoaded();
  };
  const auto logRefusal = [](int code) {
    Debug::LogError(Format("请求获取活动数据 服务器返回错误码 : {0}", NameOf(code)));
  };
  GameMgr::GameNetMgr().Send(cmd::GetNoviceWelfare,
                             OnReply<network::GetNoviceWelfareResponse>(load).OnError(logRefusal), "请求活动数据");
}

bool IsCanShow() {
  // Before the first load the day is 0, which has no entry since days start at 1, so nothing is
  // shown. The entry must be tested before isReceived is read.
  const auto today = record.days.ValueOr(ThatDay());
  return PlayerModel::GameData().Level() >= NoviceBenefitsShowLevel && ThatDay() <= NoviceBenefitsMaxDay && today &&
         !today->isReceived && GameMgr::GetGameState() == GameState::MainScene &&
         GameMgr::LastGameState() != GameState::FightingScene;
}

void ReceiveReward() {
  for (const auto& [day, entry] : record.days) {
    if (!entry->CanReceive()) continue;
    // Marking the day before the reply keeps a repeated call from adding its diamonds to the total
    // twice.
    entry->isReceived = true;
    // Missed days are marked as received too, but only today's diamonds join the total.
    if (day == ThatDay()) record.diamondTotalCount += ThatDayDiamondCount();
  }
  RequestReceiveNoviceBenefitsReward();
}

int ThatDay() { return record.thatDay; }
int DiamondTotalCount() { return record.diamondTotalCount; }

int ThatDayDiamondCount() {
  const auto today = record.days.ValueOr(ThatDay());
  return today ? today->thatDayDiamondCount : 0;
}

const OrderedMap<int, Ref<NoviceBenefitsItemData>>& NoviceBenefitsDict() { return record.days; }

}  // namespace NoviceBenefitsModel

/// The next account may have no record, and must not be shown this one.
void RegisterNoviceBenefitsModel() {
  ModelMgr::RegisterLogout({.Logout = [] {
    NoviceBenefitsModel::Clear();
    // The flag lies outside the record, so Clear does not reset it.
    NoviceBenefitsModel::waitingForChapters = false;
  }});
  UIMgr::Event_UIHide.Add(NoviceBenefitsModel::OnScreenHidden);
}
