/*
 * Turns the server's rank replies into two boards and works out how far each entry has moved since
 * the ranking last saved. A reply handler closes the old board's timers, makes a new board, fills
 * its rows and ids, and calls Build, which compares them with the cached row or writes a first
 * one. InitBaseData also arms a timer that asks for the board again. A successful reply replaces
 * personData or guildData, so a holder of the former Ref keeps the former board. SaveCacheData
 * makes a drawn board the basis of the next comparison.
 */
#include "game/ranking/leaderboard_model.h"

#include <algorithm>

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "net/net_mgr.h"
#include "storage/cache_rows.h"

namespace {

constexpr int kPersonRow = 0, kGuildRow = 1;
constexpr int kMinuteSeconds = 60;

std::vector<std::string> ReadList(const std::string& json) {
  if (json.empty()) return {};
  return TryFromJson<std::vector<std::string>>(json).value_or(std::vector<std::string>{});
}

}  // namespace

// With last A, B, C and current C, A, D the changes are 2, -1 and 1: C rose from index 2 to 0, A
// fell by one, and the new D counts as coming from 3 to 2. Positive means up.
template <class T>
std::vector<std::string> LeaderboardBaseData<T>::Changes(const std::vector<Ref<T>>& entries) {
  sortDic.clear();
  std::vector<std::string> changes;
  const int count = static_cast<int>(currentList.size());
  for (int i = 0; i < count; ++i) {
    const auto last = std::ranges::find(lastList, currentList[i]);
    // An entry new to the board counts as if it had stood just past its end.
    const int change = last != lastList.end() ? static_cast<int>(last - lastList.begin()) - i : count - i;
    // The texts follow the ids; sortDic takes only as many as there are entries.
    if (i < std::ssize(entries)) sortDic[entries[i]] = change;
    changes.push_back(std::to_string(change));
  }
  return changes;
}

// Compares with a saved ranking. When the ids are the same as last time, the saved changes are
// used again, as a new comparison would turn them all to 0.
template <class T>
std::vector<std::string> LeaderboardBaseData<T>::InitBaseData(std::vector<std::string> last,
                                                              std::vector<std::string> current,
                                                              const std::vector<Ref<T>>& entries,
                                                              std::function<void()> refresh,
                                                              std::vector<std::string> cachedChanges) {
  lastList = std::move(last);
  currentList = std::move(current);
  rankChangeList = std::move(cachedChanges);
  if (currentList.empty() && lastList.empty()) Debug::Log("上次游戏中并没有排行榜的数据");
  const bool unchanged = !currentList.empty() && currentList == lastList;
  std::vector<std::string> changes;
  bool cacheUsable = unchanged && rankChangeList.size() >= currentList.size();
  if (cacheUsable) {
    // One text that is no number rules out the whole list, so the dereference below does not meet
    // an empty result.
    for (const std::string& text : rankChangeList) cacheUsable = cacheUsable && Strings::Parse<int>(text).has_value();
  }
  if (cacheUsable) {
    sortDic.clear();
    for (size_t i = 0; i < currentList.size(); ++i) {
      if (i < entries.size()) sortDic[entries[i]] = *Strings::Parse<int>(rankChangeList[i]);
      changes.push_back(rankChangeList[i]);
    }
  } else {
    // A short or broken cached list is built as if the ranking had changed.
    changes = Changes(entries);
  }
  ArmRefreshTimer(std::move(refresh));
  rankChangeList = changes;
  return changes;
}

template <class T>
std::vector<std::string> LeaderboardBaseData<T>::InitBaseData(std::vector<std::string> current,
                                                              const std::vector<Ref<T>>& entries,
                                                              std::function<void()> refresh) {
  // On a new board both lists are empty, so all entries count as new: three ids give 3, 2 and 1.
  lastList.insert(lastList.end(), currentList.begin(), currentList.end());
  currentList = std::move(current);
  std::vector<std::string> changes = Changes(entries);
  ArmRefreshTimer(std::move(refresh));
  rankChangeList = changes;
  return changes;
}

// Waits for the minutes left in the running hour and one more. With 5 h 20 min 30 s left of the
// day, 320 % 60 is 20, so the timer runs for 21 minutes, or 1260 seconds. The callback holds this,
// so the timer must be closed before the board goes away.
template <class T>
void LeaderboardBaseData<T>::ArmRefreshTimer(std::function<void()> refresh) {
  TimerMgr::CloseIfOpen(refreshTimer);
  const int minutes = static_cast<int>(ComUtil::GetDayEndRemianTime() / 1000 / kMinuteSeconds % 60);
  // Cleared first, so that arming again leaves one listener and not two refreshes.
  Event_RefreshTimeUp.Clear();
  Event_RefreshTimeUp.Add(std::move(refresh));
  refreshTimer = TimerMgr::StartOneTimerWithSecond(
      static_cast<float>(minutes * kMinuteSeconds + kMinuteSeconds), [this] { CallBack(); }, true);
}

template <class T>
void LeaderboardBaseData<T>::CallBack() {
  Event_RefreshTimeUp.Raise();
}

template <class T>
std::optional<int> LeaderboardBaseData<T>::ChangeOf(const Ref<T>& entry) const {
  const auto found = sortDic.find(entry);
  if (found == sortDic.end()) return std::nullopt;
  return found->second;
}

template <class T>
void LeaderboardBaseData<T>::CloseTimers() {
  TimerMgr::CloseIfOpen(refreshTimer);
  refreshTimer = 0;
}

// The members are defined in this source, so a board of another entry type needs its own
// instantiation here.
template class LeaderboardBaseData<data::PlayerData>;
template class LeaderboardBaseData<network::GuildRankItem>;

void PersonLeaderboardData::CloseTimers() {
  LeaderboardBaseData::CloseTimers();
  TimerMgr::CloseIfOpen(startPersonTimer);
  TimerMgr::CloseIfOpen(endPersonTimer);
  startPersonTimer = endPersonTimer = 0;
}

namespace LeaderboardModel {
namespace {

void RefreshPerson() {
  Server_GetPersonRankEvent();
  Event_RefreshLeaderbeard.Raise();
}

void RefreshGuild() {
  Server_GetAllianceRankEvent();
  Event_RefreshLeaderbeard.Raise();
}

/// Builds with the cached row when there is one, and else writes the row.
template <class Board, class T>
void Build(Board& board, int rowId, std::vector<std::string> ids, const std::vector<Ref<T>>& entries,
           std::function<void()> refresh) {
  // A cached row is only read here. It changes in SaveCacheData, after drawing, so replies that
  // nobody looked at do not wipe out the moves since the last look.
  if (const Ref<RankCacheData> row = SqliteMgr_RankCacheData::Find(rowId)) {
    board.InitBaseData(ReadList(row->rankMsg), std::move(ids), entries, std::move(refresh), ReadList(row->rankChange));
    return;
  }
  // Made before ids is moved away on the next line.
  const std::string idText = ToJson(ids);
  const std::vector<std::string> changes = board.InitBaseData(std::move(ids), entries, std::move(refresh));
  SqliteMgr_RankCacheData::ReplaceInto(
      MakeRef<RankCacheData>(RankCacheData{.id = rowId, .rankMsg = idText, .rankChange = ToJson(changes)}));
}

void RankGetPersonRankEventHandler(int code, const network::GetRankResponse& reply) {
  // A failed reply leaves the old board and its timers in place.
  if (code != network::StatusSuccess) return;
  // Must be called by hand: the base destructor reaches only the base version, which knows nothing
  // of the two season timers.
  personData->CloseTimers();
  personData = MakeRef<PersonLeaderboardData>();
  PersonLeaderboardData& board = *personData;
  const network::TrophyRankData& trophy = reply.trophy();

  std::vector<Ref<data::PlayerData>> entries;
  for (const data::PlayerData& player : trophy.list()) entries.push_back(MakeRef<data::PlayerData>(player));
  // Most trophies first; equal counts keep the server's order.
  std::ranges::stable_sort(entries, std::greater{}, [](const auto& player) { return player->trophy(); });
  board.rankingPersonList = entries;
  std::vector<std::string> ids;
  for (const auto& player : entries) ids.push_back(std::to_string(player->userid()));
  const int self = PlayerModel::AccountData().userId;
  // When the user is not found, userIndex keeps its former value, so isHasUser has to be read
  // before it.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (std::cmp_equal(entries[i]->userid(), self)) {
      PersonLeaderboardData::userIndex = static_cast<int>(i);
      PersonLeaderboardData::isHasUser = true;
      break;
    }
    PersonLeaderboardData::isHasUser = false;
  }

  const std::int64_t now = TimerMgr::TimestampSecond();
  board.startPersonTime = trophy.starttime();
  // Before the start, and likewise before the end, a timer asks for the board again at that
  // moment; a time already past leaves its timer at 0.
  if (now < board.startPersonTime) {
    board.startPersonTimer = TimerMgr::StartOneTimerWithSecond(static_cast<float>(board.startPersonTime - now),
                                                               Server_GetPersonRankEvent, true);
  }
  board.endPersonTime = trophy.endtime();
  Debug::LogFormat("排行榜数据的开启时间戳减去当前时间戳{0}", board.startPersonTime - now);
  Debug::LogFormat("排行榜数据的结束时间戳减去当前时间戳{0}", board.endPersonTime - now);
  if (now < board.endPersonTime) {
    board.endPersonTimer = TimerMgr::StartOneTimerWithSecond(static_cast<float>(board.endPersonTime - now),
                                                             Server_GetPersonRankEvent, true);
  }
  Build(board, kPersonRow, std::move(ids), entries, RefreshPerson);
}

// Unlike the players, the guilds are kept in the order the server sent.
void RankGetAllianceRankEventHandler(int code, const network::GetRankResponse& reply) {
  if (code != network::StatusSuccess) return;
  guildData->CloseTimers();
  guildData = MakeRef<GuildLeaderboardData>();
  std::vector<std::string> ids;
  for (const network::GuildRankItem& item : reply.guild().list()) {
    guildData->rankingGuildList.push_back(MakeRef<network::GuildRankItem>(item));
    ids.push_back(item.id());
  }
  Build(*guildData, kGuildRow, std::move(ids), guildData->rankingGuildList, RefreshGuild);
}

void LoadGameDataFromLocal() { SqliteMgr_RankCacheData::LoadTable(); }

void LoadFromLogin(const network::GetLoginDataResponse&) {
  Server_GetPersonRankEvent();
  Server_GetAllianceRankEvent();
}

}  // namespace

// Both requests send the same command, and the reply type has room for both boards; each handler
// reads its own part.
void Server_GetPersonRankEvent() {
  GameMgr::GameNetMgr().Send(cmd::GetRank, OnAnyReply<network::GetRankResponse>([](int code, const auto& reply) {
                               RankGetPersonRankEventHandler(code, reply);
                               return true;
                             }),
                             "请求个人排行榜数据");
}

void Server_GetAllianceRankEvent() {
  GameMgr::GameNetMgr().Send(cmd::GetRank, OnAnyReply<network::GetRankResponse>([](int code, const auto& reply) {
                               RankGetAllianceRankEventHandler(code, reply);
                               return true;
                             }),
                             "请求公会排行榜数据");
}

int GetPlayerRanking(int userId) {
  const auto& list = personData->rankingPersonList;
  for (size_t i = 0; i < list.size(); ++i) {
    if (std::cmp_equal(list[i]->userid(), userId)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Stores the ranking and its changes together, so that an unchanged ranking can show the same
// changes after a restart.
void SaveCacheData(LeaderboardEnum board) {
  const int rowId = board == LeaderboardEnum::Alliance ? kGuildRow : kPersonRow;
  const auto& current = board == LeaderboardEnum::Alliance ? guildData->currentList : personData->currentList;
  const auto& changes = board == LeaderboardEnum::Alliance ? guildData->rankChangeList : personData->rankChangeList;
  Ref<RankCacheData> row = SqliteMgr_RankCacheData::Find(rowId);
  if (!row) row = MakeRef<RankCacheData>(RankCacheData{.id = rowId});
  row->rankMsg = ToJson(current);
  row->rankChange = ToJson(changes);
  SqliteMgr_RankCacheData::ReplaceInto(row);
}

}  // namespace LeaderboardModel

void RegisterLeaderboardModel() {
  ModelMgr::RegisterModel({.LoadGameDataFromLocal = LeaderboardModel::LoadGameDataFromLocal,
                           .LoadGameDataFromServer = LeaderboardModel::LoadFromLogin});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = LeaderboardModel::LoadFromLogin});
  ModelMgr::RegisterLogout({});
}
