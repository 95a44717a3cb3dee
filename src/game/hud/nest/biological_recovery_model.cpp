/*
 * Keeps one batch of exhausted monsters, as global ids with a common end time, and a timer that
 * runs to that end. Sleepers enter through Join as long as there are places, and the first to
 * enter an idle nest sets the end. When the timer fires or the player pays, the batch is emptied,
 * its monsters get their points back, and the waiting ones form the next batch. Login data fills
 * only the list and the end, so EnableBiologicalModel has to follow to start the timer or settle
 * the time away.
 */
#include "game/hud/nest/biological_recovery_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/hud/hud_util.h"
#include "game/hud/nest/biological_recovery_ui_ctrl.h"
#include "game/map/manager/map_queries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace BiologicalRecoveryModel {
namespace {

constexpr int kSkipEvent = 10901;

std::vector<std::int64_t> recoverList;
/// The batch's end on the server's clock; 0 exactly while the list is empty.
int recoverTimestamp = 0;
int recoverTimer = 0;

void OnBatchEnd();

// TakeBatch unpacks this number into the same pair to find the monster again, and the screen takes
// the first half to pick a skeleton.
std::int64_t GlobalId(const Loan<MapObject>& monster) {
  return ComUtil::SerializeObjectGlobalId(monster->Data()->Id(), monster->Data()->onlyID);
}

// Worked out at each call, so a new level or a month card counts from the next Join on.
int Capacity() {
  return NestRow().recoveryNumber + (MonthCardModel::HasSuperCard() ? ConstValue(GameConst::kMonthCardNestSlots) : 0);
}

/// The exhausted sleepers that wait for a place, the latest first.
MapObjectList GetNoActionSleepingMonsters() {
  MapObjectList waiting;
  for (const Loan<MapObject>& monster : MapMgr::sleepingMonsterList) {
    if (monster && !Recovering(monster) && monster->Data()->currentAp < 1) waiting.push_back(monster);
  }
  std::ranges::reverse(waiting);
  return waiting;
}

// The former timer is closed first, or it would end the new batch too early.
void RunUntil(int end) {
  recoverTimestamp = end;
  TimerMgr::CloseIfOpen(recoverTimer);
  recoverTimer =
      TimerMgr::StartOneTimerWithSecond(static_cast<float>(end - TimerMgr::TimestampSecond()), OnBatchEnd, false);
}

// Leaves the timer alone; TakeBatch and RemoveAllMonster close it themselves.
void Clear() {
  recoverList.clear();
  recoverTimestamp = 0;
}

/// Gives those that have found a place.
MapObjectList Join(const MapObjectList& candidates) {
  // Takes candidates from the front until the nest is full: with 4 places and 3 taken, only the
  // first of two gets in. It doesn't look for duplicates, so callers pass only monsters that are
  // not yet recovering.
  MapObjectList joined;
  for (const Loan<MapObject>& monster : candidates) {
    if (std::ssize(recoverList) >= Capacity()) break;
    recoverList.push_back(GlobalId(monster));
    joined.push_back(monster);
  }
  return joined;
}

/// Starts a batch of that length if none runs. The end is reported only then.
network::AddRestoreApMonsterEvent Admit(const MapObjectList& candidates, int seconds) {
  network::AddRestoreApMonsterEvent event;
  for (const Loan<MapObject>& monster : Join(candidates))
    *event.add_addmonster() = ComUtil::ConverMapObjectToSingleMonster(*monster);
  // Monsters that join a running batch share its end, however little time is left.
  if (recoverTimestamp == 0 && !recoverList.empty()) {
    RunUntil(TimerMgr::TimestampSecond() + seconds);
    event.set_restoretime(recoverTimestamp);
  }
  return event;
}

void AdmitAndReport(const MapObjectList& candidates) {
  const network::AddRestoreApMonsterEvent event = Admit(candidates, NestRow().recoveryTime);
  if (event.addmonster_size() > 0) GameMgr::GameNetMgr().CacheSend(cmd::AddRestoreApMonster, event);
  // A time of 0 means that a batch was already running, so the bar needs no new end.
  if (event.restoretime() != 0) MapMgr::UpdateSleepingBar();
}

/// Ends the batch, and gives those of its monsters that are still on the map.
MapObjectList TakeBatch() {
  // The monsters are looked up before Clear wipes their ids. An id whose monster is no longer
  // found is dropped.
  MapObjectList batch;
  for (const std::int64_t globalId : recoverList) {
    const auto [id, onlyId] = ComUtil::DeserializeObjectGlobalId(globalId);
    if (const Loan<MapObject> monster = MapMgr::FindIn(MapMgr::GetAllMonster(), id, onlyId)) batch.push_back(monster);
  }
  Clear();
  DisableBiologicalModel();
  return batch;
}

template <class Message>
void Restore(const Loan<MapObject>& monster, int bonus, Message& event) {
  // The bonus goes on top of the maximum: 10 points and a bonus of 2 give 12.
  monster->Data()->currentAp = monster->Data()->maxAp + bonus;
  *event.add_restoremonster() = ComUtil::ConverMapObjectToSingleMonster(*monster);
}

template <class Message>
void StartNextBatch(int seconds, Message& event) {
  // With nobody waiting, the field stays unset and no batch starts.
  if (const MapObjectList waiting = GetNoActionSleepingMonsters(); !waiting.empty())
    *event.mutable_addrestoremonster() = Admit(waiting, seconds);
}

// Serves both ends of a batch: 0 diamonds for the timer, which gives no bonus, and the price for a
// skip. The old batch is restored before the next one is gathered, so that its refilled monsters
// don't count as exhausted again.
void RequestRecoveryActionPower(int diamonds) {
  ComUtil::ModifySupplies(data::VariableDiamond, -diamonds);
  network::RestoreMonsterApEvent event;
  event.set_spenddiamond(diamonds);
  for (const Loan<MapObject>& monster : TakeBatch()) {
    Restore(monster, diamonds > 0 ? ConstValue(GameConst::kPaidWakeBonusStrength) : 0, event);
    MapMgr::SwitchStatus(monster, StatusName::QuitHomeAnimation);
  }
  StartNextBatch(NestRow().recoveryTime, event);
  GameMgr::GameNetMgr().CacheSend(cmd::RestoreMonsterAp, event);
  MapMgr::UpdateSleepingBar();
  MapMgr::ControlMonsterLimit();
}

void RefreshScreen() {
  if (const auto screen = UIMgr::GetUI<BiologicalRecoveryUICtrl>()) screen->RefreshRecoveryUI();
}

void OnBatchEnd() {
  // A timer that outlives Clear ends here without a message.
  if (recoverList.empty()) return;
  RequestRecoveryActionPower(0);
  // The list is filled again if others were waiting, and then the window stays open for the next
  // batch.
  if (recoverList.empty() && UIMgr::IsOpen<BiologicalRecoveryUICtrl>()) UIMgr::HideUI<BiologicalRecoveryUICtrl>();
  RefreshScreen();
}

// Replays the periods that have passed since the saved end. With a period of 3600, 9000 seconds
// overdue and 4 places, the saved batch is restored, 9000 / 3600 = 2 more rounds restore up to 8
// waiting monsters, and the next batch gets 3600 - 1800 = 1800 seconds.
void SettleAbsence(int secondsOverdue) {
  const int period = NestRow().recoveryTime;
  network::OnlineRestoreMonsterApEvent event;
  for (const Loan<MapObject>& monster : TakeBatch()) Restore(monster, 0, event);
  std::int64_t places = std::int64_t{secondsOverdue / period} * Capacity();
  for (const Loan<MapObject>& monster : GetNoActionSleepingMonsters()) {
    // Those left over stay exhausted, so StartNextBatch finds them.
    if (places-- > 0) Restore(monster, 0, event);
  }
  StartNextBatch(period - secondsOverdue % period, event);
  GameMgr::GameNetMgr().CacheSend(cmd::OnlineRestoreMonsterApEvent, event);
}

void Load(const network::GetLoginDataResponse& serverData) {
  const data::RestoreMonsterData& restore = serverData.game().monster().restore();
  recoverTimestamp = static_cast<int>(restore.restoretime());
  recoverList.assign(restore.monsterlist().begin(), restore.monsterlist().end());
}

}  // namespace

const std::vector<std::int64_t>& RecoverList() { return recoverList; }

int RecoverTimer() { return recoverTimer; }

bool Recovering(Loan<MapObject> monster) { return std::ranges::count(recoverList, GlobalId(monster)) > 0; }

const NestTableData& NestRow() {
  return *TableDataMgr::GetSingleNestTableData(PlayerModel::GameData().CurrentLevelTableData()->monsterNestLevel);
}

// Gives 0 when no timer runs, which SkipTheRecoverTime takes as nothing to skip.
int SkipCost() {
  const float seconds = Hud::RemainingSeconds(recoverTimer).value_or(0);
  return seconds > 0 ? ComUtil::GetDiamondCountByTime(seconds) : 0;
}

void EnableBiologicalModel() {
  if (recoverTimestamp != 0 && recoverList.empty()) Debug::LogError("生物巢穴的时间戳不为0,但是不存在可回复体力的生物");
  if (recoverTimestamp == 0 && !recoverList.empty()) Debug::LogError("生物巢穴中存在可回复体力的生物,但是时间戳为0");
  if (recoverTimestamp == 0) return;
  const int overdue = TimerMgr::TimestampSecond() - recoverTimestamp;
  // An end that falls on this very second counts as passed.
  overdue < 0 ? RunUntil(recoverTimestamp) : SettleAbsence(overdue);
}

// The list and the end survive, so EnableBiologicalModel can resume the batch later.
void DisableBiologicalModel() { TimerMgr::CloseIfOpen(std::exchange(recoverTimer, 0)); }

void TryAddBiologicalToRecoverList(Loan<MapObject> monster) {
  if (monster->Data()->currentAp > 0 || Recovering(monster)) return;
  AdmitAndReport({monster});
  MapMgr::ControlMonsterLimit();
  RefreshScreen();
}

void TryAddBiologicalToRecoverList() {
  AdmitAndReport(GetNoActionSleepingMonsters());
  RefreshScreen();
}

void SkipTheRecoverTime() {
  // Read once and handed on, because the request closes the timer from which the price is worked
  // out.
  const int cost = SkipCost();
  if (recoverList.empty() || cost == 0 || !ComUtil::AreSuppliesSufficient(data::VariableDiamond, cost)) return;
  RequestRecoveryActionPower(cost);
  GameAnalysisMgr::GameAnalysisMethod(kSkipEvent, cost);
}

// The merged monsters leave both lists first, which frees their places and keeps them from being
// chosen again. Newcomers join only a running batch and keep its end. If nobody is left, TakeBatch
// serves just to reset the end and close the timer.
std::vector<Loan<MapObject>> UpdateRecoveringMonsterOnMerge(const std::vector<Loan<MapObject>>& merged) {
  for (const Loan<MapObject>& monster : merged) {
    std::erase(recoverList, GlobalId(monster));
    std::erase(MapMgr::sleepingMonsterList, monster);
  }
  const MapObjectList joined = recoverTimestamp != 0 ? Join(GetNoActionSleepingMonsters()) : MapObjectList{};
  if (recoverList.empty()) TakeBatch();
  MapMgr::UpdateSleepingBar();
  return joined;
}

// Nobody regains points here, and nothing is sent.
void RemoveAllMonster() {
  Clear();
  DisableBiologicalModel();
  MapMgr::UpdateSleepingBar();
}

}  // namespace BiologicalRecoveryModel

void RegisterBiologicalRecoveryModel() {
  using namespace BiologicalRecoveryModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = Load});
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = Clear, .OnManualReconnection = Load});
  ModelMgr::RegisterLogout({.Logout = Clear});
}
