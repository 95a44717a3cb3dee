// The records of a guild battle season, and the rows of its lists.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "network.pb.h"

/// Numbered as `data::GuildActivityStageType`.
enum class GuildBattleActivityState {
  ActivityNoOpen,
  SignUp,
  Ready,
  Battle_FirstDay,
  Battle_SecondDay,
  Battle_ThirdDay,
  Battle_FourDay,
  Battle_FiveDay,
  Settlement,
  NotJoinActivity = 11
};

/// Numbered as `data::GuildActivitySelectType`.
enum class GuildBattleActivityMemberJoinBattleState { UnSelect, Refuse, Join };

/// One member's camp in one match.
struct GuildBattleActivityMemberData {
  GuildBattleActivityMemberData(int position, const data::MemberMatchData& member);

  bool BeAttack() const { return beAttackedPlayerId > 0; }
  bool GiveFull() const { return std::ssize(donateList) >= canBeDonateCount; }

  int index = 0;
  int playerId = 0;
  std::string name;
  int beDestoryRate = 0;  ///< In percent.
  int star = 0;
  int beAttackedPlayerId = 0;
  std::string beAttackedPlayerName;
  GuildBattleActivityMemberJoinBattleState joinBattleState{};
  /// The lent monsters, by lender.
  OrderedMap<int, int> donateList;
  int canBeDonateCount = 1;
  int canBeDonateMonsterLevel = 0;  ///< A lent monster must be above it.
};

/// One guild's side of a match.
struct GuildBattleActivityGuildData {
  explicit GuildBattleActivityGuildData(const data::GuildActivityMatchInfo& side);

  std::string guildId;
  std::string guildName;
  int guildIcon = 0;
  int guildLevel = 0;
  int star = 0;
  std::vector<Ref<GuildBattleActivityMemberData>> memberList;
};

struct GuildBattleActivityGuildMatchInfoData {
  using Side = Ref<GuildBattleActivityGuildData>;

  /// Also takes the reply as it was sent: only that tells which side of a match comes first.
  GuildBattleActivityGuildMatchInfoData(const network::GetGuildActivityResponse& reply, const std::string& wire);

  // Each is empty on a day without a match.
  Side CurBattleSelfGuild() const { return SideOf(curBattleDay, 0); }
  Side CurBattleGuild() const { return SideOf(curBattleDay, 1); }
  Side ReadyDailyBattleSelfGuild() const { return SideOf(curBattleDay + 1, 0); }
  Side ReadyDailyBattleGuild() const { return SideOf(curBattleDay + 1, 1); }
  Side SideOf(int day, size_t side) const;

  GuildBattleActivityState curGuildBattleState{};
  std::int64_t nextStateTime = 0;  ///< Server seconds.
  int curBattleDay = 0;            ///< 1 to 5 on the battle days.
  /// By day, from 1: the player's guild, then its opponent.
  std::map<int, std::vector<Side>> guildList;
};

struct GuildBattleScheduleData {
  int index = 0;  ///< The row's place in its day.
  bool isWin = false;
  bool isAlreadyBattle = false;
  std::string selfGuildId;
  int selfGuildIcon = 0;
  std::string selfGuildName;
  int selfTrophyCount = 0;
  std::string enemyGuildId;
  int enemyGuildIcon = 0;
  std::string enemyGuildName;
  int enemyTrophyCount = 0;
};

/// By battle day, from 1.
using GuildBattleScheduleDays = std::map<int, std::vector<GuildBattleScheduleData>>;
/// From a `GuildActivityMatchScheduleResponse` as it was sent, whose matches come day by day, as many each day. A match
/// counts as fought once its day is before `today`; the player's guild is the side of `ownGuildId`, else the first.
GuildBattleScheduleDays ScheduleFrom(const std::string& wire, int today, const std::string& ownGuildId);

struct GuildBattleGuildRankedData {
  int index = 0;  ///< The place.
  std::string guildId;
  int guildIcon = 0;
  std::string name;
  int trophyCount = 0;
  int destroyCount = 0;  ///< In percent, here and below.
};

struct GuildBattleMemberRankedData {
  int index = 0;  ///< The place.
  int playerId = 0;
  std::string head;  ///< The avatar's address.
  int level = 0;
  std::string name;
  int trophyCount = 0;
  int destroyCount = 0;
};

struct GuildBattleSettlementDailyGuildRankedData {
  int guildIcon = 0;
  int guildRanked = 0;
  bool isUp = false;
  bool isDown = false;
  std::string guildName;
  int trophyCount = 0;
  int destroyCount = 0;
  int guildGlodCount = 0;
};

struct GuildBattleDistributionRewardItemData : GuildBattleSettlementDailyGuildRankedData {
  bool distributionReward = false;
};
