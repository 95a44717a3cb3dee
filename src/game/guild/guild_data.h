// A guild, its members and its applicants, as the client holds them.
#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "data.pb.h"

struct GuildLimitTableData;

struct GuildMemberData {
  explicit GuildMemberData(const data::GuildPlayerItem& member);

  /// "Online", or how long ago.
  std::string OnlineState() const;
  /// Whole days; 0 while online.
  int OffOnlineDay() const;

  int userId = 0;
  std::string url;  ///< Of the avatar.
  int level = 0;
  bool isAdvanceMonthCard = false;
  std::string name;
  int donateValue = 0;
  int trophy = 0;
  std::int64_t joinTime = 0;
  bool isOnline = false;
  std::int64_t offlineTime = 0;  ///< Server seconds.
  config::PositionId office = config::PositionIdNil;
};

/// Shared by the model's lists and the screens. Pushes change it in place; a reply replaces it.
struct GuildData {
  explicit GuildData(const data::GuildData& guild);

  /// The settings and the members; the id and the leaders stay.
  void SetBaseData(const data::GuildData& guild);
  void SetMemberData(const data::GuildData& guild);

  /// The president, then those online, then the others; holders of the month card first, then by contribution.
  std::vector<Ref<GuildMemberData>> GuildMemberlist();
  /// Empty for somebody who is no member.
  Ref<GuildMemberData> FindMember(int userId) const;
  int MemberCount() const { return static_cast<int>(memberList.size()); }
  bool IsFull() const { return MemberCount() >= memberLimitCount; }
  std::string MemberCountText() const;

  bool NeedApply() const { return condition.apply(); }
  data::GuildJoin JoinState() const { return condition.join(); }
  int LevelLimit() const { return static_cast<int>(condition.level()); }
  /// The row that stands for the join rule; empty for a level that no row has.
  Ref<const GuildLimitTableData> GuildLimitData() const;

  std::string guildId;
  std::string name;
  int language = 0;  ///< A row of the Language table.
  std::string announcement;
  int icon = 0;
  // The server knows neither of these two.
  int level = 1;
  int exp = 0;
  int memberLimitCount = 0;
  int leaderId = 0;
  int viceLeaderId = 0;  ///< One of the vice presidents, or 0.
  bool joinMatch = false;
  data::GuildJoinCondition condition;
  std::vector<Ref<GuildMemberData>> memberList;
};

/// Somebody who waits to be let in.
struct GuildApplyListUI_ItemData {
  int userId = 0;
  int level = 0;
  int trophyCount = 0;
  bool isAdvanceMonthCard = false;
  std::string name;
  std::string url;
};
