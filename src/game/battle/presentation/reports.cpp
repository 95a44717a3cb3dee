/*
 * Numbers the events of a battle, sends them to the server and asks for the result at the end.
 * Report queues each item in processEvent and sends the whole queue; a reply removes what it
 * acknowledges. The settlements of an attack and a friendly match wait for that queue to empty or
 * for one more reply, while a fight level sends its result at once. Replies may arrive after the
 * player has left, so each path checks for BattleProgress::Settlement before it completes.
 * ClearReports resets the shared state between battles.
 */
#include "game/battle/presentation/reports.h"

#include <google/protobuf/util/message_differencer.h>

#include "base/debug.h"
#include "battle/headless_battle.h"
#include "battle/logic_battle_system.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/fighting_scene.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_assistance.h"
#include "game/pvp/battle_model.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace BattleSystem {
namespace {

constexpr int kLevelWonEvent = 12405;
constexpr int kLevelLostEvent = 12406;

using Items = std::vector<data::PVPItem>;

/// Every item that the server has not acknowledged yet, of an attack or of a friendly match alike.
Items processEvent;
int processEventFlow = 1;
// Set only by the reply to an attack's end request, and only if the battle is still settling.
std::optional<network::RequestEndFightResponse> fightResponse;

// The battles whose events are sent as they happen. In the others Report still gives out numbers
// but queues nothing.
bool IsReported(BattleType type) {
  return type == BattleType::Match || type == BattleType::Revenge || type == BattleType::Fencing;
}

template <class Report>
Report PendingReport() {
  Report report;
  // Items are copied and stay queued, so a lost report is made good by the next one.
  report.mutable_list()->Add(processEvent.begin(), processEvent.end());
  return report;
}

/// By value, since a late reply may belong to the battle before.
void Acknowledge(const Items& sent) {
  // The number alone is not enough, since numbers start at 1 again in each battle: a late reply
  // for the old item 1 must not remove a different new item 1. Hence the whole content is compared
  // too.
  std::erase_if(processEvent, [&](const data::PVPItem& item) {
    const auto same = std::ranges::find(sent, item.flow(), &data::PVPItem::flow);
    return same != sent.end() && google::protobuf::util::MessageDifferencer::Equals(item, *same);
  });
}

// The replies to a report of an attack and of a friendly match. One list holds the items of either, since a battle
// is only ever one of them.

void Callbak_ReportProcess(const Items& sent, const Action& then) {
  Acknowledge(sent);
  if (then) then();
}

/// Acknowledges alike.
void Callback_ReportFriendProcess(const Items& sent, const Action& then) { Callbak_ReportProcess(sent, then); }

/// Every report carries all that the server has not acknowledged yet.
void SendPending(Action then = {}) {
  NetMgr& net = GameMgr::GameNetMgr();
  if (CurrentType() == BattleType::Fencing) {
    // The queue is copied at the time of sending. If items 1 and 2 are sent and 3 is queued before
    // the reply, the reply removes 1 and 2 and leaves 3 for the next report.
    net.Send(cmd::FriendMatchReportProcess, PendingReport<network::FriendMatchReportProcessEvent>(),
             OnReply([sent = processEvent, then] { Callback_ReportFriendProcess(sent, then); }));
  } else {
    net.Send(cmd::ReportFightProcess, PendingReport<network::ReportFightProcessEvent>(),
             OnReply([sent = processEvent, then] { Callbak_ReportProcess(sent, then); }));
  }
}

void Report(data::PVPEventType type, data::PVPItem item) {
  item.set_flow(processEventFlow++);
  item.set_time(BattleTimerMS());
  item.set_event(type);
  // The number is already taken at this point. During recovery only a quit is sent.
  if (!IsReported(CurrentType()) || (Recovering() && type != data::PVPUserQuit)) return;
  processEvent.push_back(std::move(item));
  SendPending();
}

/// For what a reply goes on to do: by then the player may have left the battle.
Action WhileSettling(Action step) {
  return [step] {
    // The progress is read when the reply arrives, not when the step is wrapped.
    if (CurrentProgress() == BattleProgress::Settlement) step();
  };
}

void AfterAllReports(std::string_view battleName, Action requestEnd) {
  if (processEvent.empty()) {
    Debug::Log(Format("{0}战斗结算时：所有的战报都已发送并且受到回复；开始进行结算。", battleName));
    return requestEnd();
  }
  Debug::Log(Format("{0}战斗结算时发现，存在战报发送后尚未收到回复的情况：{1};再次尝试发送。", battleName,
                    Schema::TextForm(PendingReport<network::ReportFightProcessEvent>())));
  // All that is still open goes out once more, and the end request follows its reply, so that the
  // server has the events before it is asked for the result.
  SendPending(WhileSettling(std::move(requestEnd)));
}

// Serves both end events, of an attack and of a friendly match, which share these fields.
template <class EndEvent>
EndEvent Result() {
  // What the server's judgement of the battle gives too.
  const BattleOutcome outcome = OutcomeOf(Logic());
  EndEvent event;
  event.set_time(outcome.endMs);
  event.set_stars(outcome.stars);
  event.set_destructionrate(outcome.destructionRate);
  for (const auto& [cell, gold] : outcome.plundered) (*event.mutable_plunderedmap())[cell] = gold;
  event.set_version(TableDataMgr::GetTableDataVersion());
  event.set_battlearrayindex(BattleModel::CurrentCombatArmyIndex());
  return event;
}

/// The monster of the reinforcement card, if any of it was deployed; else 0.
int UsedReinforcement() {
  const Ref<CombatUnitItemData> card = BattleModel::ReinforceData();
  // With 3 of 5 left the card counts as used and gives its monsterId; with 5 of 5, or without a
  // card, the result is 0.
  return card && card->remainCount < card->maxCount ? card->monsterId : 0;
}

void Callback_PVPSettlement(const network::RequestEndFightResponse& reply) {
  BattleModel::PVPSettlement(reply);
  if (UsedReinforcement() != 0) GuildModel::ConsumeAssistanceMonster();
  // The account has been settled above, whether the player is still there or not. Only the
  // response and the result screen belong to a battle that is still open.
  if (CurrentProgress() != BattleProgress::Settlement) return;
  fightResponse = reply;
  CompleteSettlement();
}

void Request_PVPSettlement() {
  GameMgr::GameNetMgr().Send(cmd::RequestEndFight, Result<network::RequestEndFightEvent>(),
                             OnReply<network::RequestEndFightResponse>(Callback_PVPSettlement));
}

/// A friendly match's result opens without a record of the server's.
void Callback_FencingSettlement() { WhileSettling(CompleteSettlement)(); }

void Request_FencingSettlement() {
  GameMgr::GameNetMgr().Send(cmd::FriendMatchRequestEnd, Result<network::FriendMatchRequestEndEvent>(),
                             OnReply(Callback_FencingSettlement));
}

// The reply carries no data, so the result that was sent is applied here to the chapter and the
// supplies.
void Callback_PVESettlement(const network::ReportFightLevelResultEvent& result) {
  if (result.consumereinforcement() != 0) GuildModel::ConsumeAssistanceMonster();
  ChapterModel::FinishBattleChapter(result);
  // The cast comes before the minus, so a cost of 6 becomes -6 even if the field is unsigned.
  ComUtil::ModifySupplies(data::VariableLightning, -static_cast<int>(result.spendlightning()));
  for (const auto& gain : result.addmaterial()) ComUtil::ModifySupplies(gain.variable(), gain.count());

  // No star means a lost level: level 7 is then logged as "7_0".
  if (result.star() < 1) {
    GameAnalysisMgr::GameAnalysisMethod(kLevelLostEvent, Format("{0}_0", result.id()));
  } else {
    GameAnalysisMgr::GameAnalysisMethod(kLevelWonEvent, Format("{0} _ {1}", result.id(), result.star()));
  }
  if (CurrentProgress() == BattleProgress::Settlement) CompleteSettlement();
}

}  // namespace

void ReportDeployment(data::PVPEventType type, data::PVPObjectData unit) {
  data::PVPItem item;
  *item.mutable_process() = std::move(unit);
  Report(type, std::move(item));
}

void ReportDeath(const LogicMapObject& unit) {
  data::PVPItem item;
  *item.mutable_verify() = Logic().Results().GetLogicMapObjectVerifyData(unit);
  Report(data::PVPDisappear, std::move(item));
}

void ReportQuit() {
  if (IsReported(CurrentType())) Report(data::PVPUserQuit, {});
}

void SkipReport() { ++processEventFlow; }

void PVPSettlement() {
  // When nothing is being calculated, the scene is left without asking the server for a result.
  if (!Calculating()) return ComUtil::QuitTheFightingScene();
  AfterAllReports("PVP", Request_PVPSettlement);
}

void FencingSettlement() { AfterAllReports("友谊赛", Request_FencingSettlement); }

void PVESettlement() {
  const Ref<ChapterModel_PVEData> level = ChapterModel::CurPveChapterData();
  network::ReportFightLevelResultEvent result;
  result.set_id(level->chapterId);
  result.set_spendlightning(ActionPointModel::InPveChapterNeedActionPointCount(level->chapterId));
  result.set_star(BattleData().StarRating());
  result.set_consumereinforcement(UsedReinforcement());
  // Set only if the camp fell in this battle and had not been destroyed on this level before.
  result.set_campdestroyed(BattleData().basecampDestructed && !level->CampDestroyed());
  // The looted gold travels as a material; Callback_PVESettlement pays it out from this same list.
  auto& gold = *result.add_addmaterial();
  gold.set_variable(data::VariableMoney);
  gold.set_count(BattleData().lootedGold);
  // The lambda keeps its own copy, since the local result is gone when the reply comes.
  GameMgr::GameNetMgr().Send(cmd::ReportFightLevelResult, result,
                             OnReply([result] { Callback_PVESettlement(result); }));
}

// The pointer leads into the stored response and must not be kept beyond ClearReports.
const network::RequestEndFightResponse* FightResponse() { return fightResponse ? &*fightResponse : nullptr; }

void ClearReports() {
  fightResponse.reset();
  processEvent.clear();
  processEventFlow = 1;
}

}  // namespace BattleSystem
