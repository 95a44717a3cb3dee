// The player's lines on their way out, the lines that the chat server pushes, the private history and reports.

#include <algorithm>

#include "base/debug.h"
#include "base/format.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/chat/text_filter.h"
#include "game/common/com_util/item_windows.h"
#include "game/friends/friend_model.h"
#include "game/guild/guild_model.h"
#include "net/net_mgr.h"
#include "tables/game_constants.h"
#include "ui/ui_mgr.h"

namespace ChatModel {
namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr int kCountryLineEvent = 11602, kGuildLineEvent = 11603, kPrivateLineEvent = 11604, kExpressionEvent = 11605;
// All in milliseconds, the unit of the lines' times.
constexpr int64_t kMinute = 60 * 1000, kHour = 60 * kMinute, kDay = 24 * kHour;

// Both conditions matter: chatTypeEnum keeps its value while the screen is closed, so the channel
// alone does not prove that anybody sees the line.
bool ChatScreenShows(data::ChatChannel channel) { return UIMgr::IsOpen<ChatUICtrl>() && chatTypeEnum == channel; }

/// The time bucket of a line's age, which decides whether it shows a time label.
int Bucket(int64_t now, int64_t time) {
  // Ages fall to the lower edge of their bucket: 7 minutes give 5, 45 minutes give 30, 3 hours
  // give 60 and 2 days give 1440. A line stamped later than now has a negative age and counts as
  // fresh.
  const int64_t age = now - time;
  if (age < 0) return 0;
  if (age >= kDay) return 1440;
  if (age >= kHour) return 60;
  const int64_t minutes = age / kMinute;
  if (minutes >= 30) return 30;
  if (minutes >= 10) return 10;
  if (minutes >= 5) return 5;
  return 0;
}

void FillSender(PlayerChatData& line, const data::PlayerData& sender) {
  line.playerName = sender.nickname();
  line.level = static_cast<int>(sender.level());
  line.userId = static_cast<int>(sender.userid());
  line.guildId = sender.guildid();
  line.SetAvatarURL(sender.avatarurl());
  line.superMonthCardFlag = sender.supermonthcardflag();
  line.isOnline = sender.isonline();
  line.offlineTime = sender.offlinetime();
}

/// Appends to a public channel and removes its oldest line once it holds its cap.
void StoreInChannel(PlayerChatTypeData& channel, const ChatLine& line) {
  auto& list = channel.dataList.front()->list;
  list.push_back(line);
  // The test comes after the append, so with a cap of 50 the 50th line pushes out the first and 49
  // stay. One line is removed for each one added.
  if (std::ssize(list) >= channel.maxMsgAmount && !list.empty()) list.erase(list.begin());
}

void StorePublic(data::ChatChannel channel, const ChatLine& line, bool shown) {
  const auto data = Channel(channel);
  StoreInChannel(*data, line);
  // A line that arrives in view clears the count; otherwise it adds one. The count goes on growing
  // while old lines drop out at the cap, so KeepCountToLines has to run after this step.
  data->msgAmount = shown ? 0 : data->msgAmount + 1;
  KeepCountToLines(channel);
}

void StorePrivate(const ChatLine& line, const data::PlayerData& sender) {
  const auto channel = Channel(data::ChatChannelPrivateChat);
  const auto own = line.As<PlayerChatData>();
  bool found = false;
  for (const auto& conversation : channel->dataList) {
    if (conversation->userID != static_cast<int>(sender.userid())) continue;
    found = true;
    // The private tab being open is not enough: the line counts as seen when its conversation is
    // also the first in the list.
    const bool shown = ChatScreenShows(data::ChatChannelPrivateChat) && conversation == channel->dataList.front();
    if (shown) {
      // Takes the conversation's unread lines out of the channel's total and zeroes them in one
      // step. A channel at 7 with 3 unread here goes to 4 and 0, so the total remains the sum of
      // its conversations.
      channel->msgAmount -= std::exchange(conversation->msgAmount, 0);
    } else {
      ++conversation->msgAmount;
      ++channel->msgAmount;
    }
    // GetPrivateChatDataHandler later rebuilds the unread counts from this flag. A notice has no
    // such flag, hence the check.
    if (own) own->hasRead = shown;
    conversation->list.push_back(line);
    channel->Event_RedDotChange.Raise(channel->msgAmount);
  }
  if (found) return;
  const auto conversation = FindAndCreatePrivateChatPlayer(sender);
  ++channel->msgAmount;
  ++conversation->msgAmount;
  // A conversation that ExpireConversations took away gets its old lines back when the partner
  // writes again. This must come before the append, since the assignment replaces the whole list
  // and would lose the new line.
  if (const auto removed = allPrivateRemoveData.find(conversation->userID); removed != allPrivateRemoveData.end()) {
    conversation->list = removed->second;
  }
  conversation->list.push_back(line);
  channel->Event_RedDotChange.Raise(channel->msgAmount);
}

std::vector<ChatLine>& ListOf(data::ChatChannel channel, const data::PlayerData& sender) {
  if (channel != data::ChatChannelPrivateChat) return ChannelList(channel)->list;
  return FindAndCreatePrivateChatPlayer(sender)->list;
}

Ref<PlayerChatData> HistoryLine(const data::FriendChatItem& item, int partnerId) {
  auto line = MakeRef<PlayerChatData>();
  line->type = data::ChatChannelPrivateChat;
  line->msgAttributes = item.type();
  line->SetCurrentString(item.messages());
  line->time = item.time();
  // A request is the player's own line; the others come from the partner. Name, picture and level
  // are filled in for the partner's lines alone, and just when a friend card is found.
  line->userId = item.request() ? PlayerModel::AccountData().userId : partnerId;
  if (const auto friendCard = FriendModel::GetPlayerData(partnerId); friendCard && !item.request()) {
    line->SetAvatarURL(friendCard->avatarurl());
    line->playerName = friendCard->nickname();
    line->superMonthCardFlag = friendCard->supermonthcardflag();
    line->level = static_cast<int>(friendCard->level());
    line->guildId = friendCard->guildid();
  }
  return line;
}

// Works in two passes. The first opens a conversation for each partner in the history who has none
// but has a friend card; partners without a card get none, and their history is left out. The
// second pass appends the newer lines to each conversation.
void MergeHistory(PlayerChatTypeData& channel, const data::PrivateChatData& history) {
  for (const data::PrivateChatItem& item : history.list()) {
    const int partner = static_cast<int>(item.userid());
    const bool open = std::ranges::any_of(channel.dataList, [&](const auto& c) { return c->userID == partner; });
    if (open) continue;
    if (const auto friendCard = FriendModel::GetPlayerData(partner)) FindAndCreatePrivateChatPlayer(*friendCard);
  }
  // Walks a copy of the list of conversations, because the event raised at the end of each round
  // may run handlers that change dataList.
  for (const auto& conversation : std::vector(channel.dataList)) {
    // Taken once, before anything is added: the lines of the history are compared with what was
    // stored earlier and not with each other.
    const ChatLine last = conversation->list.empty() ? nullptr : conversation->list.back();
    std::vector<ChatLine> added;
    for (const data::PrivateChatItem& item : history.list()) {
      if (static_cast<int>(item.userid()) != conversation->userID) continue;
      for (const data::FriendChatItem& line : item.chat()) {
        // With a last stored line "hi" at time 1000, a line at 900 or 1000 is skipped, "hi" at
        // 1200 is skipped too, and "ok" at 1200 is added. Stored lines carry this device's clock,
        // so the same line may come back with a later time; the text comparison catches that.
        if (last && (line.time() <= last->time || line.messages() == last->CurrentString())) continue;
        added.push_back(HistoryLine(line, conversation->userID));
      }
    }
    for (const ChatLine& line : added) {
      conversation->list.push_back(line);
      ++conversation->msgAmount;
      ++channel.msgAmount;
    }
    SetShowTimeState(conversation->list);
    conversation->Event_RedDotChange.Raise(conversation->msgAmount);
  }
}

void ExpireConversations(PlayerChatTypeData& channel) {
  // The constant is in seconds, the lines' times are in milliseconds. The product is formed in 64
  // bits, as 30 days in milliseconds already exceed a 32-bit int.
  const int64_t expiry = int64_t{ConstValue(GameConst::kPrivateChatExpirySeconds)} * 1000;
  const int64_t now = TimerMgr::TimestampMillisecond();
  std::erase_if(channel.dataList, [&](const Ref<PlayerChatDataGroup>& conversation) {
    // A conversation without lines has nothing that could have expired.
    if (conversation->list.empty() || now - conversation->list.back()->time <= expiry) return false;
    // Keeps the lines for StorePrivate, which restores them if the partner writes again. The
    // conversation's unread lines leave the channel's total together with it; otherwise the badge
    // would count lines that nobody can open.
    allPrivateRemoveData[conversation->userID] = conversation->list;
    channel.msgAmount -= conversation->msgAmount;
    return true;
  });
}

/// Black-lists the player whatever the answer, but tells of a report only when the server has taken it.
bool ReportChatPlayerCallBack(int code, const data::PlayerData& player) {
  FriendModel::AddBlackList(player);
  Event_ResportResult.Raise(code == network::StatusSuccess, player);
  ComUtil::HideLinkServerUI();
  return code == network::StatusSuccess;
}

}  // namespace

// Works on the selected channel and needs a chosen conversation: currentChoiceChatGroupData is
// used without a check. The line is stored and shown at once, without waiting for an answer from
// the server.
void SendChatMsg(data::ChatMessageType type, const std::string& text, int) {
  std::optional<std::string> sent = text;
  if (type == data::ChatMessageTypeImg) {
    GameAnalysisMethod(kExpressionEvent, text);
  } else if (type == data::ChatMessageTypeText) {
    // The length is cut before the words are filtered. A text that is not valid leaves `sent`
    // empty, so nothing goes to the server, while the line is still added to the player's own list
    // below.
    sent = TextFilter::IsValidMessage(text)
               ? std::optional(TextFilter::FilterBlockWords(TextFilter::ClampLength(text, kSentLength)))
               : std::nullopt;
  }
  if (sent) Server_SendChatMsg(chatTypeEnum, type, *sent, 0, currentChoiceChatGroupData->userID);

  ChatLine line;
  if (type == data::ChatMessageTypeNotice) {
    line = MakeRef<SystemChatData>();
  } else {
    auto own = MakeRef<PlayerChatData>();
    own->playerName = PlayerModel::AccountData().nickName;
    own->userId = PlayerModel::AccountData().userId;
    own->superMonthCardFlag = MonthCardModel::HasSuperCard();
    own->hasRead = true;
    line = own;
  }
  line->type = chatTypeEnum;
  line->msgAttributes = type;
  // The player's own list keeps the text as typed, while the server gets the clamped and filtered
  // one.
  line->SetCurrentString(text);
  line->time = TimerMgr::TimestampMillisecond();
  currentChoiceChatGroupData->list.push_back(line);
  SetShowTimeState(currentChoiceChatGroupData->list);
  const auto channel = Channel(chatTypeEnum);
  channel->configurationData.OpenCoolingTimer();
  if (chatTypeEnum == data::ChatChannelPrivateChat) {
    // Writing means having read: in the private channel this clears the current conversation and
    // leaves the others' unread lines in the total, whereas a public channel has a single list and
    // goes to zero.
    channel->msgAmount -= std::exchange(currentChoiceChatGroupData->msgAmount, 0);
  } else {
    channel->msgAmount = 0;
  }
  channel->Event_RedDotChange.Raise(channel->msgAmount);
  Event_ChatRedDotChange.Raise(GetAllRedCount());
  Event_OnGetChatMsg.Raise(line);
}

void Server_SendChatMsg(data::ChatChannel channel, data::ChatMessageType type, const std::string& text, int,
                        int destUserId) {
  network::ChatMessageEvent event;
  event.set_channel(channel);
  event.set_type(type);
  event.set_content(text);
  event.set_destuserid(destUserId);
  event.set_timestamp(TimerMgr::TimestampMillisecond());
  GameMgr::ChatNetMgr().Send(cmd::ChatSendEvent, event, OnReply([] {}), "");
}

void NotificationHandler(const data::ChatBroadcastData& message) {
  const data::ChatChannel channel = message.channel();
  ChatLine line;
  if (message.type() == data::ChatMessageTypeNotice) {
    line = MakeRef<SystemChatData>();
  } else {
    // Black-listed senders are dropped in the public channels before anything is stored or
    // counted. Private lines pass this check, and notices do not reach it.
    if (channel != data::ChatChannelPrivateChat &&
        FriendModel::IsInBlackList(static_cast<int>(message.playerdata().userid()))) {
      return;
    }
    auto own = MakeRef<PlayerChatData>();
    FillSender(*own, message.playerdata());
    own->guildBaseData = message.guilddata();
    line = own;
  }
  line->type = channel;
  line->msgAttributes = message.type();
  line->SetCurrentString(message.content());
  // The time of arrival on this device, so the ages in SetShowTimeState are measured with one
  // clock.
  line->time = TimerMgr::TimestampMillisecond();

  switch (channel) {
    case data::ChatChannelCountry:
    case data::ChatChannelGuild:
    case data::ChatChannelWorld: {
      if (channel == data::ChatChannelCountry) GameAnalysisMethod(kCountryLineEvent);
      if (channel == data::ChatChannelGuild) GameAnalysisMethod(kGuildLineEvent, std::string("Guild"));
      StorePublic(channel, line, ChatScreenShows(channel));
      Channel(channel)->Event_RedDotChange.Raise(Channel(channel)->msgAmount);
      break;
    }
    case data::ChatChannelGuildRecruit: {
      GameAnalysisMethod(kGuildLineEvent, std::string("GuildRecruit"));
      // Recruiting lines are drawn on the guild tab, so that tab decides whether they are seen,
      // not the line's own channel.
      StorePublic(channel, line, ChatScreenShows(data::ChatChannelGuild));
      // The line is stored and counted in any case; the badge is told just while the player could
      // join a guild.
      if (GuildBuildingUnlocked() && !GuildModel::HaveGuild()) {
        Channel(channel)->Event_RedDotChange.Raise(Channel(channel)->msgAmount);
      }
      break;
    }
    case data::ChatChannelPrivateChat: {
      // A notice names no conversation.
      if (!message.has_playerdata()) return;
      GameAnalysisMethod(kPrivateLineEvent);
      StorePrivate(line, message.playerdata());
      break;
    }
    default:
      return;
  }
  // Runs after the line is stored: ListOf creates a missing conversation, but by now StorePrivate
  // has made it, with its restored lines.
  SetShowTimeState(ListOf(channel, message.playerdata()));
  Event_ChatRedDotChange.Raise(GetAllRedCount());
  Event_OnGetChatMsg.Raise(line);
}

// Goes through the four public channels and leaves private conversations alone. Channels that lose
// nothing are not touched, and if none loses a line no event is raised.
void DropLinesOfBlockedPlayers() {
  bool dropped = false;
  for (const auto channel :
       {data::ChatChannelWorld, data::ChatChannelCountry, data::ChatChannelGuild, data::ChatChannelGuildRecruit}) {
    const auto list = ChannelList(channel);
    if (!list) continue;
    const auto removed = static_cast<int>(std::erase_if(list->list, [](const ChatLine& line) {
      const auto own = line.As<PlayerChatData>();
      return own && FriendModel::IsInBlackList(own->userId);
    }));
    if (removed == 0) continue;
    dropped = true;
    const auto data = Channel(channel);
    // Some of the removed lines may have been read already, so the difference can fall below zero:
    // 2 unread and 3 removed give 0.
    data->msgAmount = std::max(0, data->msgAmount - removed);
    KeepCountToLines(channel);
    SetShowTimeState(list->list);
    data->Event_RedDotChange.Raise(data->msgAmount);
  }
  if (!dropped) return;
  Event_ChatRedDotChange.Raise(GetAllRedCount());
  // No line arrived, so null is passed; listeners have to accept it, as ChatUICtrl::OnChatMessage
  // does, and simply redraw.
  Event_OnGetChatMsg.Raise(nullptr);
}

void GetPrivateChatDataHandler(const network::GetPrivateChatDataResponse& reply) {
  const auto channel = Channel(data::ChatChannelPrivateChat);
  // The counts are rebuilt from the read flags of the stored lines first, because MergeHistory
  // then adds its new lines on top. Expiry comes last, so that a fresh line from the history can
  // keep an old conversation alive.
  channel->msgAmount = 0;
  for (const auto& conversation : channel->dataList) {
    conversation->msgAmount = static_cast<int>(std::ranges::count_if(conversation->list, [](const ChatLine& line) {
      const auto own = line.As<PlayerChatData>();
      return own && !own->hasRead;
    }));
    channel->msgAmount += conversation->msgAmount;
  }
  privateDataGet = true;
  if (!reply.has_data()) return;
  MergeHistory(*channel, reply.data());
  ExpireConversations(*channel);
  channel->Event_RedDotChange.Raise(channel->msgAmount);
  Event_ChatRedDotChange.Raise(GetAllRedCount());
}

void GetAllPrivateChatData() {
  // The local lines are loaded before the request goes out, because MergeHistory compares the
  // reply with them to tell which lines are new.
  LoadLocalPrivateData();
  GameMgr::ChatNetMgr().Send(cmd::GetPrivateChatData,
                             OnReply<network::GetPrivateChatDataResponse>(GetPrivateChatDataHandler));
}

void Server_ReportChatPlayer(data::ReportType type, const data::PlayerData& player) {
  network::ChatReportEvent event;
  event.set_type(type);
  event.set_userid(player.userid());
  ComUtil::ShowLinkServerUI();
  // The player is captured by copy, as the reply comes after this call has returned and the
  // caller's reference may be gone.
  const auto handler = OnAnyReply<data::ChatBroadcastData>(
      [player](int code, const data::ChatBroadcastData&) { return ReportChatPlayerCallBack(code, player); });
  const int flow =
      GameMgr::ChatNetMgr().Send(cmd::ChatReport, event, handler,
                                 Format("举报玩家:{0} 举报原因:{1}", player.userid(), data::ReportType_Name(type)));
  // If nothing was sent, no reply will take the waiting screen away, so it is hidden here.
  if (flow == NetMgr::kNotSent) ComUtil::HideLinkServerUI();
}

// A line gets a time label when its bucket differs from that of the line before it, and the first
// line gets one too. Ages of 2 hours, 90, 40, 12, 11 and 3 minutes fall into 60, 60, 30, 10, 10
// and 0, so the first, third, fourth and sixth are labelled. Ages move on, so the whole list is
// worked out anew each time.
void SetShowTimeState(std::vector<ChatLine>& list) {
  const int64_t now = TimerMgr::TimestampMillisecond();
  std::optional<int> previous;
  for (const ChatLine& line : list) {
    const int bucket = Bucket(now, line->time);
    line->showTime = !previous || *previous != bucket;
    previous = bucket;
  }
}

}  // namespace ChatModel
