// What a client asks the web server before it signs in: the version check, announcements and updated resources.

#include "base/format.h"
#include "base/strings.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "server/core/gateway.h"
#include "server/core/gift_codes.h"
#include "server/feature.h"
#include "tables/lookups.h"
#include "tables/records/config_records.h"

namespace {

constexpr int kPackageId = 1;
constexpr uint64_t kWelcomeTitle = 217000040, kWelcomeContent = 217000041, kWelcomeContentRedeemed = 217000042;
/// The low bits of the stored settings word.
constexpr uint32_t kLanguageMask = 0xFFFF;
constexpr std::string_view kResourcePath = "/resources/";

Files::Path ResourceFolder() { return Folders::Data() / "resources"; }

/// Members of objects are merged one by one; anything else is replaced.
Json Merged(Json base, const Json& changes) {
  if (!base.IsObject() || !changes.IsObject()) return changes;
  for (const auto& [name, value] : changes.AsObject()) base.Set(name, Merged(base[name], value));
  return base;
}

Json& VersionChanges() { return Store::Note("version answer"); }

Json& Announcements() { return Store::Note("announcements"); }

Json CheckVersion(const WebRequest& request) {
  using enum Gateway::Service;
  const std::string web = Format("http://{0}:{1}", request.host, Web::Port());
  const Json servers = Json::Object{{"game_address", Format("{0}:{1}", request.host, Gateway::PortOf(Game))},
                                    {"web_address", web},
                                    {"chat_address", Format("{0}:{1}", request.host, Gateway::PortOf(Chat))}};
  const auto version = request.query.find("version");
  const Json answer = Json::Object{
      {"id", kPackageId},
      {"name", "desktop"},
      {"desc", "Vuzi's Isle"},
      {"ad_switch", true},
      {"ads", Json::Object{{"ads_id", "desktop"}, {"video_id", "rewarded"}}},
      {"log", Json()},
      {"connect",
       Json::Object{{"token_address", web}, {"update_address", web}, {"server", servers}, {"review_server", servers}}},
      {"version",
       Json::Object{{"version", version != request.query.end() ? version->second : ""},
                    {"update_type", static_cast<int>(data::UpdateTypeNil)},
                    {"resource_addr", Files::FolderExists(ResourceFolder()) ? web + kResourcePath.data() : ""},
                    {"prompt_text", ""}}},
      {"announcement", Json()},
      {"third_pay_url", ""},
      {"config_version", Json::Object{{"commit_id", ""}, {"last_change_time", TableDataMgr::GetTableDataVersion()}}},
      {"server_time",
       Json::Object{{"timestamp", ServerTime::NowMs()}, {"zone", ""}, {"offset", ServerTime::UtcOffset()}}},
  };
  return VersionChanges().IsNull() ? answer : Merged(answer, VersionChanges());
}

/// The texts of the client's own table, by id.
const std::map<int, Ref<const TextTableData>>& Texts() {
  static const auto texts = [] {
    std::map<int, Ref<const TextTableData>> byId;
    const auto rows =
        TryFromJson<TableRows<TextTableData>>(TableDataMgr::Event_OnLoadOneTableData.Ask("TextTableData"));
    for (const auto& row : rows.value_or(TableRows<TextTableData>{}))
      if (row) byId.emplace(row->id, row);
    return byId;
  }();
  return texts;
}

std::optional<User> Asker(const WebRequest& request) {
  const auto id = request.query.find("user_id");
  return id != request.query.end() ? Users::Find(Strings::Parse<uint32_t>(id->second).value_or(0)) : std::nullopt;
}

/// The language that the user stored in his settings; while he has stored none, Chinese when his country is one that
/// reads it, as his offers and the world channel go by, and otherwise, as for a new player who has no account yet, the
/// language that his device reads; English when it names none.
std::string LanguageOf(const std::optional<User>& user, const WebRequest& request) {
  const int stored = user ? static_cast<int>(user->Game().setting().switch_() & kLanguageMask) : 0;
  const bool chinese = stored == 0 && user && user->ReadsChinese();
  if (const auto language = TableDataMgr::TryGetSingleLanguageTableData(chinese ? TableDataMgr::LanguageID_CN : stored))
    return language->name;
  return TableDataMgr::GetSingleLanguageTableDataByDeviceLanguage(request.language)->name;
}

/// A text id in that language; a finished text as it stands.
std::string Wording(const Json& entry, const std::string& name, const std::string& language) {
  const Json* id = entry.Find(name + "_id");
  if (!id) return entry[name].IsString() ? entry[name].AsString() : "";
  const auto found = Texts().find(id->AsInt());
  return found != Texts().end() ? found->second->textDic.ValueOr(language) : "";
}

/// An announcement that offers a gift code has other words for a player who has used it: "redeemed_content".
bool HasUsedItsCode(const Json& entry, const std::optional<User>& user) {
  const Json* code = entry.Find("gift_code");
  return code && code->IsString() && user && GiftCodes::Received(*user, Strings::ToUpper(code->AsString()));
}

/// Each announcement in the language of the player who asks, as far as the server knows it.
Json GetAnnouncements(const WebRequest& request) {
  const std::optional<User> user = Asker(request);
  const std::string language = LanguageOf(user, request);
  Json::Array list;
  for (const Json& entry : Announcements().IsArray() ? Announcements().AsArray() : Json::Array{}) {
    const std::string content = HasUsedItsCode(entry, user) ? "redeemed_content" : "content";
    list.push_back(
        Json::Object{{"title", Wording(entry, "title", language)}, {"content", Wording(entry, content, language)}});
  }
  return Json::Object{{"list", list}};
}

/// Kept as text ids, so that it can be given in the language of whoever asks.
void PostWelcome() {
  Announcements().Add(Json::Object{{"title_id", static_cast<int64_t>(kWelcomeTitle)},
                                   {"content_id", static_cast<int64_t>(kWelcomeContent)},
                                   {"gift_code", std::string(GiftCodes::kWelcome)},
                                   {"redeemed_content_id", static_cast<int64_t>(kWelcomeContentRedeemed)}});
}

WebAnswer GetResource(const WebRequest& request) {
  const auto file = Files::Inside(ResourceFolder(), request.path.substr(kResourcePath.size()));
  if (!file) return {.status = WebAnswer::kNotFound};
  // Sent from the file by the worker that serves the download.
  return {.contentType = "application/octet-stream", .file = file->string()};
}

/// Takes {"content", "start_time"}, or null to withdraw the notice, and tells those who are playing.
Json SetEmergency(const Json& notice) {
  VersionChanges().Set("announcement", notice);
  network::EmergencyAnnouncementResponse push;
  if (notice.IsObject()) {
    push.mutable_announcement()->set_content(notice["content"].AsString());
    push.mutable_announcement()->set_starttime(notice["start_time"].AsInt64());
  }
  for (const User& user : Users::Online()) user.Push(cmd::EmergencyAnnouncementResponse, push);
  return {};
}

}  // namespace

SERVER_FEATURE(Launch) {
  OnNewWorld(PostWelcome);
  OnWebApi("GET", "/api/v1/tool/check-version/", CheckVersion);
  OnWebApi("GET", "/api/v1/tool/announcement", GetAnnouncements);
  OnWeb("GET", Format("{0}*", kResourcePath), GetResource);

  OnControl("version", [](const Json& changes) { return VersionChanges() = changes; });
  OnControl("announcements", [](const Json& list) { return Announcements() = list; });
  OnControl("emergency", SetEmergency);
}
