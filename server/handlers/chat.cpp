// The chat connection's lines: one world shared by every account, country lines by the login's country, guild lines
// for the members, private lines kept for both partners, reports, bans, the filter rules and a stand-in translator.

#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "base/strings.h"
#include "server/chat/chat_bans.h"
#include "server/chat/chat_rates.h"
#include "server/chat/country_readers.h"
#include "server/chat/guild_lines.h"
#include "server/chat/line_limits.h"
#include "server/chat/line_senders.h"
#include "server/chat/private_lines.h"
#include "server/chat/world_chat.h"
#include "server/core/gateway.h"
#include "server/core/paces.h"
#include "server/feature.h"
#include "server/pvp/opponents.h"

namespace {

constexpr std::string_view kReports = "chat reports";
/// The reporters of one player whose reports are kept.
constexpr size_t kReportsKept = 50;

/// On both sides, as the friend list keeps a friendship; only looks, as `ChatBans::IsBanned` does. Nobody is his own
/// friend.
bool AreFriends(uint32_t one, uint32_t other) {
  const auto lists = [](uint32_t owner, uint32_t friendId) {
    const auto& list = Store::Read<server::FriendSaveData>(owner).friendlist();
    return std::ranges::find(list, friendId) != list.end();
  };
  return one != other && lists(one, other) && lists(other, one);
}

/// What the line says, without its sender.
data::ChatBroadcastData LineOf(const network::ChatMessageEvent& event) {
  data::ChatBroadcastData line;
  line.set_channel(event.channel());
  line.set_type(event.type());
  line.set_content(event.content());
  return line;
}

/// What a world or country line says, as the bytes of its `data::ChatBroadcastData` without its sender, written
/// straight from the request as the whole would write them (fields in their order, those at their defaults left out),
/// with room for the country and the card that follow them once it is handed on: no message made, no copy of the text,
/// and no second allocation as it is signed.
std::string LineBytes(const network::ChatMessageEvent& event) {
  using Line = data::ChatBroadcastData;
  using Wire = google::protobuf::internal::WireFormatLite;
  constexpr size_t kSignatureRoom = 512;
  const std::string& content = event.content();
  std::string bytes;
  bytes.reserve(content.size() + kSignatureRoom);
  const auto varint = [&bytes](uint64_t value) {
    for (; value >= 0x80; value >>= 7) bytes += static_cast<char>((value & 0x7f) | 0x80);
    bytes += static_cast<char>(value);
  };
  // As an int32 is written: one below zero takes ten bytes.
  const auto number = [&](int field, int value) {
    if (value == 0) return;
    varint(Wire::MakeTag(field, Wire::WIRETYPE_VARINT));
    varint(static_cast<uint64_t>(static_cast<int64_t>(value)));
  };
  number(Line::kChannelFieldNumber, event.channel());
  number(Line::kTypeFieldNumber, event.type());
  if (!content.empty()) {
    varint(Wire::MakeTag(Line::kContentFieldNumber, Wire::WIRETYPE_LENGTH_DELIMITED));
    varint(content.size());
    bytes += content;
  }
  return bytes;
}

/// How far before the server's now a line's claimed time may lie: the client stamps a line with its clock, which it
/// keeps to the server's, and sends it at once on the chat connection.
constexpr int64_t kClaimWithinMs = 60'000;

/// When the sender says he said the line, if that lies within a moment before the server's now, and otherwise the
/// server's now: a clock ahead of the server's would date it ahead of all that follow it, and it would read "Just now"
/// to its readers for as long as it lay ahead; a time of 0, or of a clock far behind, showed it to them as said
/// "20241 d ago".
int64_t SaidAt(const network::ChatMessageEvent& event) {
  const int64_t now = ServerTime::NowMs(), claimed = event.timestamp();
  return claimed <= now && claimed >= now - kClaimWithinMs ? claimed : now;
}

void StorePrivate(const User& owner, uint32_t partner, const network::ChatMessageEvent& event, bool request) {
  data::FriendChatItem line;
  line.set_type(event.type());
  line.set_messages(event.content());
  line.set_time(SaidAt(event));
  line.set_request(request);
  PrivateLines::Add(owner, partner, line);
}

/// Never back to its sender: the client has shown the line already.
void SendChatLine(User& user, const network::ChatMessageEvent& event) {
  switch (ChatRates::Take(user, event.channel())) {
    case ChatRates::Verdict::Taken:
      break;
    case ChatRates::Verdict::Flooding:
      Store::AfterCommit([id = user.Id()] { Gateway::Drop(Gateway::Service::Chat, id); });
      return AnswerWith(network::StatusRequestError);
    case ChatRates::Verdict::Refused:
      return AnswerWith(network::StatusRequestError);
  }
  Require(LineLimits::Fits(event.content()), network::StatusRequestError);
  // A banned player's line goes nowhere.
  if (ChatBans::IsBanned(user)) return;
  Require(event.type() == data::ChatMessageTypeText || event.type() == data::ChatMessageTypeImg,
          network::StatusRequestError);
  // The client sends no line of blanks alone, which would stand as an empty bubble before every reader.
  Require(event.type() != data::ChatMessageTypeText || !Strings::Trim(event.content()).empty(),
          network::StatusRequestError);
  if (event.channel() == data::ChatChannelWorld) {
    // Those on chat see it as the turn ends, which their number of lines seen counts as they leave.
    return WorldChat::Say(user, LineBytes(event));
  }
  if (event.channel() == data::ChatChannelCountry) {
    // Pushed with the world's lines, made once for the readers of his country on chat, found among those of his
    // country alone: nobody's records are read for it.
    return WorldChat::SayInCountry(user, LineBytes(event));
  }
  data::ChatBroadcastData line = LineOf(event);
  LineSenders::Sign(line, user);
  switch (event.channel()) {
    case data::ChatChannelGuild: {
      // Only looks: taken for a change, his saved game was written out again at each line, and his card made again.
      const std::string guildId = user.BaseToRead().guildid();
      Require(!guildId.empty(), network::StatusRequestError);
      data::GuildChatItem item;
      item.set_type(event.type());
      item.set_userid(user.Id());
      item.set_time(SaidAt(event));
      item.set_content(event.content());
      GuildLines::Add(guildId, item);
      // The guild's members, who are few, not the saved games of all who are online.
      for (const server::GuildPlayerItem& member : Store::Read<server::GuildSaveData>(guildId).playerlist()) {
        const User reader(member.userid());
        if (reader != user && reader.IsOnline()) reader.Push(cmd::ChatNotification, line);
      }
      return;
    }
    case data::ChatChannelPrivateChat: {
      // Private chat starts from the friend list: a line to anybody else would fill a stranger's history.
      Require(AreFriends(user.Id(), event.destuserid()), network::StatusFriendUserNotInList);
      const User partner = Users::Get(event.destuserid());
      StorePrivate(user, partner.Id(), event, true);
      StorePrivate(partner, user.Id(), event, false);
      if (partner.IsOnline()) partner.Push(cmd::ChatNotification, line);
      return;
    }
    default:
      Refuse(network::StatusRequestError);
  }
}

/// The client asks once each time that it has its friend list after a sign-in; a repeat is the last reply again, which
/// still holds up to a few megabytes: a few at once, then one a second.
std::string GetPrivateLines(User& user) {
  constexpr int kBurst = 10;
  constexpr int64_t kPaceMs = 1000;
  Require(Paces::Take(user.Id(), cmd::GetPrivateChatData, kPaceMs, kBurst), network::StatusRequestError);
  return PrivateLines::Reply(user);
}

/// The client asks with each reply of its guild, at most once a tap.
network::GetGuildChatResponse GetGuildLines(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::GetGuildChat), network::StatusRequestError);
  network::GetGuildChatResponse reply;
  const std::string guildId = user.BaseToRead().guildid();
  if (guildId.empty()) return reply;
  *reply.mutable_list() = GuildLines::Of(guildId).list();
  return reply;
}

/// A player reports through a dialog, which takes him some seconds for each report: a report that changes a pile comes
/// at most once a second from each reporter, and one sooner is answered as the others, since the client treats every
/// answer alike, but kept nowhere. The times are kept in memory, and a restart forgets them.
constexpr int64_t kReportPaceMs = 1000;
/// Below this many reporters, nobody's time is forgotten.
constexpr size_t kFewReporters = 1024;
std::map<uint32_t, int64_t> lastReportMs;

/// One report of each reporter, his latest, as the dialog sends one at each tap; of those, the latest reporters'. So a
/// pile grows with the players who report, not with the taps, and no report rewrites more than that. The same report
/// again changes nothing, and another comes at the dialog's pace.
data::ChatBroadcastData Report(User& user, const network::ChatReportEvent& event) {
  const User reported = Users::Get(event.userid());
  Require(reported != user, network::StatusRequestError);
  Json& reports = Store::Note(std::string(kReports), reported.Id());
  Json::Array list = reports.IsArray() ? reports.AsArray() : Json::Array{};
  const Json by(static_cast<int64_t>(user.Id())), type(static_cast<int64_t>(event.type()));
  const auto kept = std::ranges::find_if(list, [&](const Json& report) { return report["by"] == by; });
  if (kept != list.end() && (*kept)["type"] == type) return {};
  const int64_t now = ServerTime::NowMs();
  if (lastReportMs.size() > kFewReporters) {
    std::erase_if(lastReportMs, [now](const auto& last) { return last.second + kReportPaceMs <= now; });
  }
  const auto last = lastReportMs.find(user.Id());
  if (last != lastReportMs.end() && now - last->second < kReportPaceMs) return {};
  lastReportMs[user.Id()] = now;
  if (kept != list.end()) list.erase(kept);
  list.push_back(Json::Object{{"by", by}, {"type", type}, {"time", ServerTime::Now()}});
  if (list.size() > kReportsKept)
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - kReportsKept));
  reports = Json(list);
  return {};
}

/// The seeded opponents have been talking before anybody came.
void SeedWorldChat() {
  for (data::ChatBroadcastData& line : Opponents::WorldLines()) {
    WorldChat::Keep(line);
  }
}

/// The rules by which the client refuses advertising and near-repeats.
Json FilterRules() {
  const auto rule = [](bool pinyin, Json::Array words) {
    return Json::Object{{"matchPinYin", pinyin}, {"wordList", Json(std::move(words))}};
  };
  return Json::Object{
      {"similarityThreshold", 0.9},
      {"singleRule", Json::Array{rule(true, {"weixin", "qqqun"}), rule(false, {"www.", "http://", "https://"})}},
      {"combineRule",
       Json::Object{{"minMatchCount", 2},
                    {"rules", Json::Array{rule(false, {"cheap", "free"}), rule(false, {"diamonds", "gems"}),
                                          rule(false, {"add me", "dm me"})}}}},
  };
}

/// Stands in for the translator: gives the text back marked with the language asked for.
WebAnswer Translate(const WebRequest& request) {
  const auto text = request.query.find("q");
  const auto language = request.query.find("tl");
  if (text == request.query.end() || language == request.query.end()) return {.status = 400};
  // One segment of one translated piece and its source.
  const Json segment(Json::Array{Json("[" + language->second + "] " + text->second), Json(text->second)});
  const Json segments(Json::Array{segment});
  const Json answer(Json::Array{segments});
  return {.body = answer.Dump()};
}

}  // namespace

SERVER_FEATURE(SocialChat) {
  ChatBans::Watch();
  LineSenders::Watch();
  PrivateLines::Watch();
  OnNewWorld(SeedWorldChat);
  OnChatOffline(WorldChat::Leave);
  OnChatOffline([](const User& user) {
    CountryReaders::Leave(user.Id());
    PrivateLines::Leave(user.Id());
    LineSenders::Left(user.Id());
  });
  OnCommand(cmd::ChatSendEvent, SendChatLine);
  OnCommand(cmd::GetPrivateChatData, GetPrivateLines);
  OnCommand(cmd::GetGuildChat, GetGuildLines);
  OnCommand(cmd::ChatReport, Report);
  OnWeb("GET", "/chat/ChatFilterRule.json", [](const WebRequest&) { return WebAnswer{.body = FilterRules().Dump()}; });
  OnWeb("GET", "/translate_a/single", Translate);
  OnControl("line-signatures-made",
            [](const Json&) { return Json(static_cast<int64_t>(LineSenders::SignaturesMade())); });
  OnControl("chat-reports",
            [](const Json& arguments) { return Store::Note(std::string(kReports), arguments["userId"].AsInt()); });
  OnUserControl("chat-ban", [](User& user, const Json& arguments) {
    server::ChatBannedSaveData& bans = user.Record<server::ChatBannedSaveData>();
    bans.set_userid(user.Id());
    server::ChatBannedSaveInfo& ban = *bans.add_list();
    ban.set_type(static_cast<data::ReportType>(arguments["type"].AsInt()));
    ban.set_endtime(arguments["endTime"].AsInt64());
    ban.set_actor("developer");
  });
}
