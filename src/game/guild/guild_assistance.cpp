/*
 * Keeps the guild's requests for lent monsters and its friendly matches, and sends the player's
 * own requests for both. Two maps keyed by user id hold the state: a guild reply fills them
 * through InitAssistanceAndFriendMatchData, and the update functions then change single entries.
 * The player's own lent monster is kept apart in beAidedMonsterId, which has to be set before a
 * guild reply is taken in, because the reply's handling copies it into the player's entry. Two
 * timestamps give the cooldowns. Requests put up a waiting screen that their replies take down.
 */
#include "game/guild/guild_assistance.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/chat/chat_model.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/assistance_ui_ctrl.h"
#include "game/guild/guild_replies.h"
#include "game/pvp/model/combat_records.h"
#include "game/pvp/model/matches.h"
#include "game/tasks/task_mgr.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace GuildModel {
namespace {

constexpr TextId kDefaultRequestText{208000036}, kListFullText{208000053}, kNotInListText{214000152};
constexpr int kRequestEvent = 11716, kPaidRequestEvent = 11717, kHelpEvent = 11718, kPaidHelpEvent = 11719;
constexpr int kConsumeEvent = 11720, kDiamondSpentEvent = 11003;

// The monster lent to the player, 0 for none. It outlasts the map entries, which can be cleared
// and rebuilt.
int beAidedMonsterId = 0;

int SelfId() { return PlayerModel::AccountData().userId; }

// Merges the guild's requests into the entries already held. These are changed in place, so a Ref
// handed out earlier sees the new request.
void InitAssistanceData(const data::GuildData& guild) {
  for (const auto& [userId, request] : Schema::SortedByKey(guild.reinforcement())) {
    const int member = static_cast<int>(userId);
    Ref<AssistanceData>* held = allAssistanceDic.Find(member);
    if (!held) {
      allAssistanceDic.Add(member, MakeRef<AssistanceData>());
      // Looked up again because Find gave null before the entry was added.
      held = allAssistanceDic.Find(member);
    }
    (*held)->reinforcementData = request;
    if (member == SelfId()) {
      requestAssistanceTimeStamp = request.expire();
      // The player's own monster comes from the login data and the pushes, not from the guild.
      (*held)->monsterId = beAidedMonsterId;
    } else {
      (*held)->monsterId = static_cast<int>(request.monsterid());
    }
  }
}

void InitFriendMatchData(const data::GuildData& guild) {
  if (guild.match().empty()) return;
  allFriendMatchDic.clear();
  for (const auto& [userId, match] : Schema::SortedByKey(guild.match())) {
    // Only posts with an attackid of 0 are kept for display. The cooldown below is read
    // regardless, so the player's own post still sets it when it is left out of the map.
    if (match.attackid() == 0)
      allFriendMatchDic.Add(static_cast<int>(userId), MakeRef<data::GuildFriendMatchData>(match));
    // cmp_equal compares by value even if the key and the int differ in signedness.
    if (std::cmp_equal(userId, SelfId())) requestFriendMatchTimeStamp = match.expire();
  }
}

/// The waiting screen goes when any reply arrives.
ServerCallback Waited(ServerCallback reply) {
  // Covers only the error path. A success callback passed in has to hide the waiting screen
  // itself, as those below do.
  return reply.OnError([](int) { ComUtil::HideLinkServerUI(); });
}

}  // namespace

void InitAssistanceAndFriendMatchData(const data::GuildData& guild) {
  InitAssistanceData(guild);
  InitFriendMatchData(guild);
  // The local chat is loaded once, until the flag is cleared, and before the server is asked for
  // its part. The server is asked every time.
  if (!LoadCacheData) {
    ChatModel::LoadLocalGuildData();
    LoadCacheData = true;
  }
  ChatModel::GetGuildChatData_Server();
}

// Empties both maps but keeps the player's own entry if a monster was lent to it, since that
// monster can still be used outside the guild.
void ForgetAssistanceAndFriendMatchData() {
  const auto* own = allAssistanceDic.Find(SelfId());
  // Holds its own Ref, because own points into the map and is invalid after the clear.
  const Ref<AssistanceData> given = own && (*own)->monsterId != 0 ? *own : nullptr;
  allAssistanceDic.clear();
  if (given) allAssistanceDic.Add(SelfId(), given);
  allFriendMatchDic.clear();
  // His open request left the guild with him, so the next guild takes his next one at once.
  requestAssistanceTimeStamp = 0;
}

void SetBeAidedMonsterId(int monsterId) {
  // Requests and posts of another account's guild must not reach this one.
  static int account = 0;
  // Stores the current account and compares the previous one in a single step. The first call also
  // counts as a change, as account starts at 0.
  if (std::exchange(account, SelfId()) != SelfId()) {
    allAssistanceDic.clear();
    allFriendMatchDic.clear();
    requestAssistanceTimeStamp = requestFriendMatchTimeStamp = 0;
  }
  beAidedMonsterId = monsterId;
}

// Reads the map and not beAidedMonsterId, so a value given to SetBeAidedMonsterId shows here only
// once InitAssistanceData has copied it into the player's entry.
int BeAidedMonsterId() {
  const auto* own = allAssistanceDic.Find(SelfId());
  return own ? (*own)->monsterId : 0;
}

// Creates a default request when the player has none and stores it, so later calls return the same
// object and edits to it last. GetOtherAssistanceMonsterList adds nothing and returns null
// instead.
Ref<AssistanceData> GetSelfAssistanceData() {
  if (const auto* own = allAssistanceDic.Find(SelfId())) return *own;
  auto request = MakeRef<AssistanceData>();
  request->reinforcementData.set_content(L10Mgr::GetText(kDefaultRequestText));
  const auto level = TableDataMgr::TryGetSingleRoleLevelTableData(PlayerModel::GameData().Level());
  // A level without a table row gives a limit of 0.
  request->reinforcementData.set_level(level ? level->donationSoilderLevelLimit : 0);
  allAssistanceDic.Add(SelfId(), request);
  return request;
}

Ref<AssistanceData> GetOtherAssistanceMonsterList(int userId) {
  const auto* held = allAssistanceDic.Find(userId);
  return held ? *held : nullptr;
}

// Seconds left, not clamped: with an end at 5000 and the clock at 4700 it gives 300, and at 5100
// it gives -100. Callers must take zero or less as ready.
float AssistanceCooldown() { return static_cast<float>(requestAssistanceTimeStamp - TimerMgr::TimestampSecond()); }

// Only sends the request. The map and the cooldown change when
// GetNewReinforcementDataFormNotification receives it.
void RequestOtherPlayerAssistance(const std::string& text, int diamonds) {
  GameAnalysisMgr::GameAnalysisMethod(kRequestEvent);
  if (diamonds > 0) GameAnalysisMgr::GameAnalysisMethod(kPaidRequestEvent, diamonds);
  network::GuildRequestHelpEvent event;
  event.set_content(text);
  event.set_diamond(diamonds);
  ComUtil::ShowLinkServerUI(true);
  // The result tells whether the code was dealt with here. A full list has its own tip and counts
  // as handled; other failures return false.
  const auto reply = OnAnyReply([](int code) {
    ComUtil::HideLinkServerUI();
    if (code == network::StatusGuildHelpListFull) {
      ShowTip(kListFullText);
      return true;
    }
    Event_AssistanceGuildMemberOver.Raise();
    return code == network::StatusSuccess;
  });
  GameMgr::GameNetMgr().Send(cmd::RequestGuildHelp, event, reply, "请求联盟援助");
}

// Lends a monster for either diamonds or one lightning. With diamonds at 0 the event asks for 1
// lightning and success takes 1 lightning; with 5 it asks for none and success takes 5 diamonds.
void AssistanceOtherPlayer(int monsterId, int userId, int diamonds) {
  if (diamonds > 0) GameAnalysisMgr::GameAnalysisMethod(kPaidHelpEvent, monsterId);
  GameAnalysisMgr::GameAnalysisMethod(kHelpEvent, monsterId);
  network::GuildHelpEvent event;
  event.set_monsterid(monsterId);
  event.set_destuserid(userId);
  event.set_diamond(diamonds);
  event.set_lighting(diamonds == 0 ? 1 : 0);
  ComUtil::ShowLinkServerUI(true);
  const auto reply = OnAnyReply([diamonds](int code) {
    ComUtil::HideLinkServerUI();
    switch (code) {
      case network::StatusNotInList:
        ShowTip(kNotInListText);
        return true;
      case network::StatusGuildHelpListFull:
        ShowTip(kListFullText);
        return true;
      case network::StatusSuccess:
        // Task progress and payment wait for success, so a refused loan costs nothing locally.
        TaskMgr::UpdateTask(TaskType::Support_Alliess_Monster, 1);
        if (diamonds > 0) {
          ComUtil::ModifySupplies(data::VariableDiamond, -diamonds);
          GameAnalysisMgr::GameAnalysisMethod(kDiamondSpentEvent, diamonds);
        } else {
          ComUtil::ModifySupplies(data::VariableLightning, -1);
        }
        return true;
      default:
        return false;
    }
  });
  GameMgr::GameNetMgr().Send(cmd::GuildHelp, event, reply, "援助玩家");
}

void ConsumeAssistanceMonster() {
  const auto* own = allAssistanceDic.Find(SelfId());
  if (!own) return Debug::LogWarning("该玩家没有可消耗的援助列表，但是在调用消耗接口");
  // Has to come before the erase, which invalidates own.
  GameAnalysisMgr::GameAnalysisMethod(kConsumeEvent, (*own)->monsterId);
  allAssistanceDic.erase(SelfId());
  // A later guild reply must not give the used monster back.
  beAidedMonsterId = 0;
}

// Takes in a new request, which no monster has answered yet, so an entry already held loses its
// old one. For the player's own request it also starts the cooldown.
void GetNewReinforcementDataFormNotification(const data::ReinforcementData& request, int userId) {
  if (const auto* held = allAssistanceDic.Find(userId)) {
    Debug::LogWarning("收到请求援助通知 存在UserID");
    (*held)->reinforcementData = request;
    (*held)->monsterId = 0;
  } else {
    Debug::LogWarning("收到请求援助通知 加入UserID");
    allAssistanceDic.Add(userId, MakeRef<AssistanceData>(AssistanceData{.reinforcementData = request}));
  }
  if (userId == SelfId()) requestAssistanceTimeStamp = request.expire();
}

// Records the monster given to a requester. Without a request on hand there is no entry to fill,
// so the message is logged and dropped.
void UpdateAssistanceMsg(int, int monsterId, int requesterId) {
  const auto* held = allAssistanceDic.Find(requesterId);
  if (!held) return Debug::LogError("并没有该玩家发起的援助请求");
  (*held)->monsterId = monsterId;
  // Kept in step with the entry, because the next guild reply writes beAidedMonsterId over the
  // player's monster.
  if (requesterId == SelfId()) beAidedMonsterId = monsterId;
}

void ShowAssistancePanel(int userId, int monsterId, int level) {
  UIMgr::ShowUI<AssistanceUICtrl>()->InitData(userId, monsterId, level);
}

float FriendMatchCooldown() { return static_cast<float>(requestFriendMatchTimeStamp - TimerMgr::TimestampSecond()); }

// Puts a new object in the map and does not edit the old one, so a Ref taken earlier keeps the
// former post. This differs from the assistance entries, which change in place.
void UpdateFriendMatchMsg(int userId, const data::GuildFriendMatchData& match) {
  if (auto* held = allFriendMatchDic.Find(userId)) {
    *held = MakeRef<data::GuildFriendMatchData>(match);
  } else {
    allFriendMatchDic.Add(userId, MakeRef<data::GuildFriendMatchData>(match));
  }
  if (userId == SelfId()) requestFriendMatchTimeStamp = match.expire();
}

void RequestFriendlyMatch(const std::string& text) {
  network::FriendMatchEvent event;
  event.set_content(text);
  ComUtil::ShowLinkServerUI(true);
  GameMgr::GameNetMgr().Send(cmd::FriendMatchEvent, event, Waited(OnReply([] { ComUtil::HideLinkServerUI(); })));
}

/// The waiting screen stands over the chat until the map comes, so that a look tapped again and again on a slow network
/// asks once.
void GetPlayerDefensiveTerrain(const std::string& matchId) {
  network::GetFriendFightTerrainEvent event;
  event.set_matchid(matchId);
  ComUtil::ShowLinkServerUI(true);
  GameMgr::GameNetMgr().Send(cmd::GetFriendFightTerrain, event,
                             Waited(OnReply<network::GetFriendFightTerrainResponse>(
                                 [matchId](const network::GetFriendFightTerrainResponse& reply) {
                                   ComUtil::HideLinkServerUI();
                                   // The match has to be set from the reply before it is entered.
                                   // The battle type Display opens the map for viewing, where
                                   // Request_FriendMatch uses Fencing.
                                   BattleModel::MatchPlayer(reply, matchId);
                                   BattleModel::EnterTheMatch(BattleType::Display);
                                 })));
}

void Request_FriendMatch(const std::string& matchId) {
  network::FriendMatchFightEvent event;
  event.set_id(matchId);
  ComUtil::ShowLinkServerUI(true);
  // Runs as soon as the match is requested, before the reply can set up the new one.
  BattleModel::GiveUpTheUncompletedCombat();
  GameMgr::GameNetMgr().Send(
      cmd::FriendMatchFight, event,
      Waited(OnReply<network::MatchCommonResponse>([](const network::MatchCommonResponse& reply) {
        ComUtil::HideLinkServerUI();
        BattleModel::MatchPlayer(reply);
        BattleModel::EnterTheMatch(BattleType::Fencing);
      })));
}

// Needs no MatchPlayer call: the reply carries the recorded fight, which goes straight into the
// replay.
void PlayFriendMatchHistoryFight(const std::string& matchId) {
  network::GetFightHistoryEvent event;
  event.set_historyid(matchId);
  ComUtil::ShowLinkServerUI(true);
  GameMgr::GameNetMgr().Send(
      cmd::GetFriendMatchHistory, event,
      Waited(OnReply<network::GetFightHistoryResponse>([](const network::GetFightHistoryResponse& reply) {
        ComUtil::HideLinkServerUI();
        BattleModel::EnterTheReplay(BattleType::FencingReply, reply.history());
      })));
}

}  // namespace GuildModel
