/*
 * Turns JSON into protobuf messages and small structs, with two degrees of strictness. TryText and
 * TryNumber return nothing for an unusable value, while Text, Number and Flag throw JsonError. The
 * version and announcement readers use the strict ones and catch the error at their outer edge, so
 * their callers get a whole answer or a blank one. WebReply::Parse and ReadToken use the lenient
 * ones and replace each bad member by itself.
 */
#include "game/app/web_answers.h"

#include "base/strings.h"

namespace {

// Null counts as missing. Any other value that is no string becomes its JSON text, so the number 7
// and the text "7" both yield "7" and the callers need one path only.
std::optional<std::string> TryText(const Json& value) {
  if (value.IsNull()) return std::nullopt;
  return value.IsString() ? value.AsString() : value.Dump();
}

template <class T>
std::optional<T> TryNumber(const Json& value) {
  return Strings::Parse<T>(TryText(value).value_or(""));
}

// The point where a missing value becomes an error: JsonError ends the reading of the whole
// answer.
template <class T>
T Required(std::optional<T> value) {
  if (!value) throw JsonError("a member is missing or malformed");
  return *std::move(value);
}

std::string Text(const Json& value) { return Required(TryText(value)); }

template <class T>
T Number(const Json& value) {
  return Required(TryNumber<T>(value));
}

bool Flag(const Json& value) {
  // A JSON true arrives here as "true", so upper case makes it equal to "True" or "TRUE" sent as
  // text. Anything else, such as 1 or an empty text, throws.
  const std::string text = Strings::ToUpper(Text(value));
  if (text != "TRUE" && text != "FALSE") throw JsonError("expected a flag");
  return text == "TRUE";
}

void ReadServers(const Json& json, data::ServerConnectData& servers) {
  servers.set_gameaddress(Text(json["game_address"]));
  servers.set_webaddress(Text(json["web_address"]));
  servers.set_chataddress(Text(json["chat_address"]));
}

void ReadConnect(const Json& json, data::ConnectData& connect) {
  connect.set_tokenaddress(Text(json["token_address"]));
  connect.set_updateaddress(Text(json["update_address"]));
  ReadServers(json["server"], *connect.mutable_server());
  ReadServers(json["review_server"], *connect.mutable_reviewserver());
}

void ReadVersion(const Json& json, data::VersionData& version) {
  version.set_version(Text(json["version"]));
  version.set_updatetype(static_cast<data::UpdateType>(Number<int>(json["update_type"])));
  version.set_resourceaddr(Text(json["resource_addr"]));
  version.set_prompttext(Text(json["prompt_text"]));
}

void ReadTime(const Json& json, network::ServerTimeResponse& time) {
  time.set_timestamp(Number<std::int64_t>(json["timestamp"]));
  time.set_zone(Text(json["zone"]));
  time.set_offset(Number<int>(json["offset"]));
}

// Each group may be absent, or be something other than an object, and its submessage then stays
// unset. Once the object is there its members are required: an "ads" without "video_id" rejects
// the entire version answer.
void ReadOptionalMembers(const Json& data, network::GetVersionControlResponse& answer) {
  if (const Json& ads = data["ads"]; ads.IsObject()) {
    answer.mutable_ads()->set_adsid(Text(ads["ads_id"]));
    answer.mutable_ads()->set_videoid(Text(ads["video_id"]));
  }
  if (const Json& log = data["log"]; log.IsObject()) {
    answer.mutable_log()->set_address(Text(log["address"]));
    for (const Json& user : log["user_list"].AsArray()) answer.mutable_log()->add_userlist(Number<std::uint32_t>(user));
  }
  if (const Json& notice = data["announcement"]; notice.IsObject()) {
    answer.mutable_announcement()->set_content(Text(notice["content"]));
    answer.mutable_announcement()->set_starttime(Number<std::int64_t>(notice["start_time"]));
  }
}

}  // namespace

WebReply WebReply::Parse(std::string_view body) {
  // An unreadable body becomes a null value, in which "code" is not found either, so it ends as
  // StatusFailed with null data.
  const Json json = Json::TryParse(body).value_or(Json());
  return {TryNumber<int>(json["code"]).value_or(network::StatusFailed), json["data"]};
}

std::optional<network::GetVersionControlResponse> ReadVersionControl(const Json& data) try {
  network::GetVersionControlResponse answer;
  answer.set_id(Number<std::uint32_t>(data["id"]));
  answer.set_name(Text(data["name"]));
  answer.set_desc(Text(data["desc"]));
  answer.set_adswitch(Flag(data["ad_switch"]));
  ReadConnect(data["connect"], *answer.mutable_connect());
  ReadVersion(data["version"], *answer.mutable_version());
  answer.set_thirdpayurl(Text(data["third_pay_url"]));
  answer.mutable_configversion()->set_commitid(Text(data["config_version"]["commit_id"]));
  answer.mutable_configversion()->set_lastchangetime(Text(data["config_version"]["last_change_time"]));
  ReadTime(data["server_time"], *answer.mutable_servertime());
  ReadOptionalMembers(data, answer);
  return answer;
} catch (const JsonError&) {
  // The partly filled message is dropped, so a caller never sees half an answer.
  return std::nullopt;
}

network::GetAnnouncementResponse ReadAnnouncements(const Json& data) try {
  network::GetAnnouncementResponse answer;
  for (const Json& entry : data["list"].AsArray()) {
    // The reference points into the message, so the setters fill the new entry in place.
    data::AnnouncementItem& item = *answer.add_list();
    item.set_title(Text(entry["title"]));
    item.set_content(Text(entry["content"]));
  }
  return answer;
} catch (const JsonError&) {
  // Good entries go too: if the third of three lacks a title, the result is the same as for an
  // empty list.
  return {};
}

TokenAnswer ReadToken(const Json& data) {
  // Nothing here throws on a missing member. A "user_id" of "abc" gives 0 while the token beside
  // it is kept, so blanks must be checked by the caller.
  return {.token = TryText(data["auth_token"]).value_or(""),
          .userId = TryNumber<int>(data["user_id"]).value_or(0),
          .registerVersion = TryText(data["register_version"]).value_or(""),
          .birthday = TryText(data["birthdate"]).value_or("")};
}
