// The guild channel's own lines: reinforcement requests and friendly matches, pushed and from the guild's history.

#include "base/debug.h"
#include "base/format.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/guild/guild_model.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace ChatModel {
namespace {

constexpr TextId kHelpArrivedText{201000031};

Ref<PlayerChatDataGroup> GuildList() { return ChannelList(data::ChatChannelGuild); }

/// Takes the member's face and name, when the sender is one of the player's guild.
void TakeMemberData(PlayerChatData& line, bool clearGuild) {
  if (!GuildModel::guildData) return;
  const auto member = GuildModel::guildData->FindMember(line.userId);
  if (!member) return;
  line.SetAvatarURL(member->url);
  line.playerName = member->name;
  line.superMonthCardFlag = member->isAdvanceMonthCard;
  line.level = member->level;
  if (clearGuild) line.guildId.clear();
}

Ref<PlayerChatData> PushedLine(const data::ChatBroadcastData& notice) {
  auto line = MakeRef<PlayerChatData>();
  line->type = notice.channel();
  line->msgAttributes = notice.type();
  line->SetCurrentString(notice.content());
  const data::PlayerData& sender = notice.playerdata();
  line->playerName = sender.nickname();
  line->level = static_cast<int>(sender.level());
  line->userId = static_cast<int>(sender.userid());
  line->guildId = sender.guildid();
  line->SetAvatarURL(sender.avatarurl());
  line->superMonthCardFlag = sender.supermonthcardflag();
  line->isOnline = sender.isonline();
  line->offlineTime = sender.offlinetime();
  line->guildBaseData = notice.guilddata();
  TakeMemberData(*line, false);
  line->time = TimerMgr::TimestampMillisecond();
  return line;
}

void Store(const ChatLine& line) {
  auto& list = GuildList()->list;
  list.push_back(line);
  if (std::ssize(list) >= ConstValue(GameConst::kGuildChatKept)) list.erase(list.begin());
}

void Count() {
  const auto channel = Channel(data::ChatChannelGuild);
  const bool shown = UIMgr::IsOpen<ChatUICtrl>() && chatTypeEnum == data::ChatChannelGuild;
  channel->msgAmount = shown ? 0 : channel->msgAmount + 1;
  // A line that took the place of an earlier one of its sender counts once.
  KeepCountToLines(data::ChatChannelGuild);
}

void Announce(const ChatLine& line) {
  const auto channel = Channel(data::ChatChannelGuild);
  channel->Event_RedDotChange.Raise(channel->msgAmount);
  SetShowTimeState(GuildList()->list);
  Event_ChatRedDotChange.Raise(GetAllRedCount());
  Event_OnGetChatMsg.Raise(line);
}

/// Takes the lines that match out of the guild's list. The channel's count is of its newest lines, so a line that goes
/// from among them leaves one fewer to read: a request that a mate's help answers, or an offer or request that its
/// sender's next one replaces, is not counted on. The `uncounted` newest lines are stored but not counted yet, as a
/// friendly match's result is when it takes its offer away, so the count is of the lines before them. Gives whether
/// the count fell.
bool EraseLines(const std::function<bool(const ChatLine&)>& which, std::ptrdiff_t uncounted = 0) {
  auto& list = GuildList()->list;
  const auto channel = Channel(data::ChatChannelGuild);
  const std::ptrdiff_t counted = std::ssize(list) - uncounted;
  const std::ptrdiff_t firstUnread = counted - channel->msgAmount;
  std::vector<ChatLine> kept;
  int unreadGone = 0;
  for (std::ptrdiff_t i = 0; i < std::ssize(list); ++i) {
    if (!which(list[i])) {
      kept.push_back(list[i]);
    } else if (i >= firstUnread && i < counted) {
      ++unreadGone;
    }
  }
  list = std::move(kept);
  channel->msgAmount = std::max(0, channel->msgAmount - unreadGone);
  return unreadGone > 0;
}

void RemoveLines(data::ChatMessageType type, const std::function<bool(const PlayerChatData&)>& which,
                 std::ptrdiff_t uncounted = 0) {
  EraseLines(
      [&](const ChatLine& line) {
        const auto own = line.As<PlayerChatData>();
        return own && own->msgAttributes == type && which(*own);
      },
      uncounted);
}

void RequestGuildHelp(const data::ChatBroadcastData& notice) {
  const auto line = PushedLine(notice);
  Debug::LogWarning("收到请求援助通知 存在UserID");
  GuildModel::GetNewReinforcementDataFormNotification(notice.reinforcement().reinforcement(), line->userId);
  RemoveLines(data::ChatMessageTypeRequestGuildHelp, [&](const auto& old) { return old.userId == line->userId; });
  Store(line);
  Count();
  Announce(line);
}

void GuildHelp(const data::ChatBroadcastData& notice) {
  auto& list = GuildList()->list;
  Debug::LogWarning(Format("playerChatDataGroup: Count{0}", list.size()));
  const int requester = static_cast<int>(notice.reinforcement().userid());
  const int monsterId = static_cast<int>(notice.reinforcement().monsterid());
  const int giver = static_cast<int>(notice.playerdata().userid());
  bool removed = false, countFell = false;
  for (const ChatLine& line : std::vector(list)) {
    const auto own = line.As<PlayerChatData>();
    if (!own || own->msgAttributes != data::ChatMessageTypeRequestGuildHelp || own->userId != requester) continue;
    if (monsterId != 0 && requester == PlayerModel::AccountData().userId) {
      const auto member = GuildModel::guildData ? GuildModel::guildData->FindMember(giver) : nullptr;
      const std::string name = member ? member->name : notice.playerdata().nickname();
      if (const auto row = TableDataMgr::TryGetSingleMapObjectTableData(monsterId)) {
        AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kHelpArrivedText, name, row->level, L10Mgr::GetText(row->name)));
      }
    }
    Debug::LogWarning(Format("Find Player: Count{0}", own->userId));
    GuildModel::UpdateAssistanceMsg(giver, monsterId, requester);
    Event_PlayerNotificationReinforcementCallBack.Raise(requester);
    countFell = EraseLines([&](const ChatLine& other) { return other == line; }) || countFell;
    removed = true;
    Debug::LogWarning(Format("Find Remove : Count{0}", list.size()));
  }
  Debug::LogWarning(Format("Full:Statue{0}", removed));
  // Without a request to answer, the help brings no line to read, and so nothing to count.
  SetShowTimeState(list);
  if (countFell) {
    Channel(data::ChatChannelGuild)->Event_RedDotChange.Raise(Channel(data::ChatChannelGuild)->msgAmount);
    Event_ChatRedDotChange.Raise(GetAllRedCount());
  }
  Event_OnGetChatMsg.Raise(nullptr);
}

void StartFriendlyMatch(const data::ChatBroadcastData& notice) {
  const auto line = PushedLine(notice);
  const auto& match = notice.friendmatch();
  line->friendMatch = {.matchId = match.match().matchid(),
                       .defensiveId = static_cast<int>(match.defensiveid()),
                       .stars = static_cast<int>(match.stars()),
                       .destructionRate = std::trunc(match.destructionrate()),
                       .attackId = 0,
                       .content = match.match().content()};
  Debug::LogWarning("MatchId1:" + match.match().matchid());
  GuildModel::UpdateFriendMatchMsg(line->userId, match.match());
  RemoveLines(data::ChatMessageTypeStartFriendlyMatch, [&](const auto& old) { return old.userId == line->userId; });
  Store(line);
  Count();
  Announce(line);
}

void ReceiveFriendlyMatch(const data::ChatBroadcastData& notice) {
  const int defender = static_cast<int>(notice.friendmatch().defensiveid());
  for (const ChatLine& line : GuildList()->list) {
    const auto own = line.As<PlayerChatData>();
    if (own && own->msgAttributes == data::ChatMessageTypeStartFriendlyMatch && own->userId == defender) {
      own->friendMatch.attackId = static_cast<int>(notice.playerdata().userid());
    }
  }
  SetShowTimeState(GuildList()->list);
  Event_OnGetChatMsg.Raise(nullptr);
}

void FriendlyMatchResult(const data::ChatBroadcastData& notice) {
  const auto line = PushedLine(notice);
  const auto& match = notice.friendmatch();
  line->friendMatch = {.matchId = match.match().matchid(),
                       .defensiveId = static_cast<int>(match.defensiveid()),
                       .stars = static_cast<int>(match.stars()),
                       .destructionRate = match.destructionrate(),
                       .attackId = static_cast<int>(match.attackid())};
  Store(line);
  // The result is stored before its offer goes, and counted after: an unread offer was counted on beside it.
  RemoveLines(
      data::ChatMessageTypeStartFriendlyMatch,
      [&](const auto& old) {
        const bool same =
            old.userId == line->friendMatch.defensiveId && old.friendMatch.matchId == line->friendMatch.matchId;
        if (same) Debug::LogWarning("MatchId2:" + old.friendMatch.matchId);
        return same;
      },
      /*uncounted=*/1);
  Count();
  Announce(line);
}

/// Puts a folded line among the history by its time; into an empty history only a member's.
void Fold(std::vector<ChatLine>& list, size_t historyLines, const Ref<PlayerChatData>& line) {
  const bool member = GuildModel::guildData && GuildModel::guildData->FindMember(line->userId);
  if (historyLines == 0) {
    if (member) list.push_back(line);
    return;
  }
  const auto later = std::ranges::find_if(list, [&](const ChatLine& other) { return other->time > line->time; });
  list.insert(later, line);
}

Ref<PlayerChatData> FoldedLine(data::ChatMessageType type, int userId, const std::string& text, int64_t time) {
  auto line = MakeRef<PlayerChatData>();
  line->msgAttributes = type;
  line->SetCurrentString(text);
  line->userId = userId;
  line->time = time;
  // The history and the guild's offers and requests carry nothing of their senders: one who is no longer a member
  // shows no name and no picture, and no card either, which a line would otherwise claim for him.
  line->superMonthCardFlag = false;
  TakeMemberData(*line, true);
  return line;
}

void FusionGuildAssistanceChatData(std::vector<ChatLine>& list) {
  const size_t historyLines = list.size();
  for (const auto& [requester, assistance] : GuildModel::allAssistanceDic) {
    if (assistance->monsterId != 0 || assistance->reinforcementData.monsterid() != 0) continue;
    Fold(list, historyLines,
         FoldedLine(data::ChatMessageTypeRequestGuildHelp, requester, assistance->reinforcementData.content(),
                    assistance->reinforcementData.time()));
  }
  Debug::Log(Format("融合联盟援助信息:{0}", list.size()));
}

void FusionGuildFriendMatchChatData(std::vector<ChatLine>& list, size_t historyLines) {
  for (const auto& [poster, match] : GuildModel::allFriendMatchDic) {
    auto line = FoldedLine(data::ChatMessageTypeStartFriendlyMatch, poster, match->content(), match->time());
    line->friendMatch = {.matchId = match->matchid(),
                         .defensiveId = poster,
                         .attackId = static_cast<int>(match->attackid()),
                         .content = match->content()};
    Fold(list, historyLines, line);
  }
  Debug::Log(Format("融合友谊赛信息:{0}", list.size()));
}

void GetGuildChatDataHandler(const network::GetGuildChatResponse& reply) {
  auto& list = GuildList()->list;
  list.clear();
  for (const data::GuildChatItem& item : reply.list()) {
    auto line = FoldedLine(item.type(), static_cast<int>(item.userid()), item.content(), item.time());
    if (item.type() == data::ChatMessageTypeFriendlyMatchResult) {
      line->friendMatch = {.matchId = item.result().matchid(),
                           .defensiveId = static_cast<int>(item.result().defensiveid()),
                           .stars = static_cast<int>(item.result().stars()),
                           .destructionRate = item.result().destructionrate(),
                           .attackId = static_cast<int>(item.userid())};
    }
    list.push_back(line);
  }
  Debug::Log(Format("联盟聊天缓存数据:{0}", list.size()));
  const size_t historyLines = list.size();
  FusionGuildAssistanceChatData(list);
  FusionGuildFriendMatchChatData(list, historyLines);
  SetShowTimeState(list);
  // The history takes the place of what was pushed before it.
  const auto channel = Channel(data::ChatChannelGuild);
  const int before = channel->msgAmount;
  KeepCountToLines(data::ChatChannelGuild);
  if (channel->msgAmount == before) return;
  channel->Event_RedDotChange.Raise(channel->msgAmount);
  Event_ChatRedDotChange.Raise(GetAllRedCount());
}

}  // namespace

void GuildNotification(const data::ChatBroadcastData& notice) {
  switch (notice.type()) {
    case data::ChatMessageTypeRequestGuildHelp:
      return RequestGuildHelp(notice);
    case data::ChatMessageTypeGuildHelp:
      return GuildHelp(notice);
    case data::ChatMessageTypeStartFriendlyMatch:
      return StartFriendlyMatch(notice);
    case data::ChatMessageTypeReceiveFriendlyMatch:
      return ReceiveFriendlyMatch(notice);
    case data::ChatMessageTypeFriendlyMatchResult:
      return FriendlyMatchResult(notice);
    default:
      return;
  }
}

void GetGuildChatData_Server() {
  GameMgr::ChatNetMgr().Send(cmd::GetGuildChat, OnReply<network::GetGuildChatResponse>(GetGuildChatDataHandler));
}

}  // namespace ChatModel
