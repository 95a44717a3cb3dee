/*
 * Turns the server's guild messages into the objects that the model and the screens share, and
 * answers questions about them. Constructing a GuildData takes the id and the leaders, then runs
 * SetBaseData, which ends in SetMemberData. That last step also writes into GuildModel: when the
 * player is among the members, his contribution and office are copied there. Ages are measured
 * against TimerMgr's clock.
 */
#include "game/guild/guild_data.h"

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_shop.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr TextId kOnlineText{201000006}, kMinutesAgoText{201000008}, kHoursAgoText{201000009}, kDaysAgoText{201000010};
constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
constexpr int kOpenRow = 101, kClosedRow = 201;

}  // namespace

GuildMemberData::GuildMemberData(const data::GuildPlayerItem& member)
    : userId(member.playerdata().userid()),
      url(member.playerdata().avatarurl()),
      level(member.playerdata().level()),
      isAdvanceMonthCard(member.playerdata().supermonthcardflag()),
      name(member.playerdata().nickname()),
      donateValue(member.contribute()),
      trophy(member.playerdata().trophy()),
      joinTime(member.jointime()),
      isOnline(member.playerdata().isonline()),
      offlineTime(member.playerdata().offlinetime()),
      office(member.position()) {}

std::string GuildMemberData::OnlineState() const {
  if (isOnline) return L10Mgr::GetText(kOnlineText);
  // Whole units are cut off: 7300 seconds read as 2 hours. Under a minute, or with an offlineTime
  // ahead of the clock, the text still says 1 minute.
  const std::int64_t elapsed = TimerMgr::TimestampSecond() - offlineTime;
  if (elapsed >= kDay) return L10Mgr::GetText(kDaysAgoText, elapsed / kDay);
  if (elapsed >= kHour) return L10Mgr::GetText(kHoursAgoText, elapsed / kHour);
  return L10Mgr::GetText(kMinutesAgoText, std::max<std::int64_t>(1, elapsed / kMinute));
}

int GuildMemberData::OffOnlineDay() const {
  // A day counts once it is complete: 86399 seconds give 0, 86400 give 1. The clamp keeps an
  // offlineTime in the future from giving a negative number.
  return isOnline ? 0 : std::max(0, static_cast<int>((TimerMgr::TimestampSecond() - offlineTime) / kDay));
}

GuildData::GuildData(const data::GuildData& guild)
    : guildId(guild.id()),
      memberLimitCount(ConstValue(GameConst::kGuildMemberLimit)),
      leaderId(guild.basedata().leaderid()) {
  const int self = PlayerModel::AccountData().userId;
  // Only the player's own id is looked for, so this field tells whether he is a vice president and
  // stays 0 for him otherwise, whoever else holds that office.
  if (std::ranges::count(guild.basedata().viceleaderid(), static_cast<uint32_t>(self)) > 0) viceLeaderId = self;
  SetBaseData(guild);
}

void GuildData::SetBaseData(const data::GuildData& guild) {
  const data::GuildBaseData& base = guild.basedata();
  name = base.name();
  language = base.language();
  announcement = base.announcement();
  icon = base.icon();
  level = 1;
  exp = 0;
  condition = base.condition();
  joinMatch = base.joinmatch();
  SetMemberData(guild);
}

void GuildData::SetMemberData(const data::GuildData& guild) {
  // The members are built anew, so a Ref taken from the earlier list keeps its old values and is
  // no longer part of the guild.
  memberList.clear();
  for (const data::GuildPlayerItem& item : guild.playerlist().list()) {
    memberList.push_back(MakeRef<GuildMemberData>(item));
  }
  // A guild without the player, such as one found by a search, leaves the model's contribution and
  // office alone.
  if (const auto self = FindMember(PlayerModel::AccountData().userId)) {
    GuildModel::SetDonateValue(self->donateValue);
    GuildModel::office = self->office;
  }
}

std::vector<Ref<GuildMemberData>> GuildData::GuildMemberlist() {
  using Member = Ref<GuildMemberData>;
  // The less important keys are sorted first, and this reorders memberList itself.
  std::ranges::stable_sort(memberList, std::greater{}, [](const Member& member) {
    return std::pair(member->isAdvanceMonthCard, member->donateValue);
  });
  std::vector<Member> ordered = memberList;
  // Being stable, this second sort keeps the first order among equals. An online member with 50
  // contributed passes an offline one with 900, but two online members stay ordered by card and
  // contribution.
  std::ranges::stable_sort(ordered, std::greater{}, [this](const Member& member) {
    return std::pair(member->userId == leaderId, member->isOnline);
  });
  return ordered;
}

Ref<GuildMemberData> GuildData::FindMember(int userId) const {
  const auto found = std::ranges::find(memberList, userId, [](const auto& member) { return member->userId; });
  return found == memberList.end() ? nullptr : *found;
}

std::string GuildData::MemberCountText() const { return Format("{0}/{1}", MemberCount(), memberLimitCount); }

Ref<const GuildLimitTableData> GuildData::GuildLimitData() const {
  // Two join rules have a fixed row and ignore the level; any other is found by an exact match of
  // its level.
  if (JoinState() == data::GuildJoinNil) return TableDataMgr::GetSingleGuildLimitTableData(kOpenRow);
  if (JoinState() == data::GuildJoinRefuse) return TableDataMgr::GetSingleGuildLimitTableData(kClosedRow);
  for (const auto& row : TableDataMgr::GetAllGuildLimitTableData()) {
    if (row->condition == LevelLimit()) return row;
  }
  return {};
}
