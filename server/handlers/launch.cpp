// What a client asks the web server before it signs in: the version check, announcements and updated resources.

#include "base/format.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "server/core/gateway.h"
#include "server/feature.h"

namespace {

constexpr int kPackageId = 1;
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

void PostWelcome() {
  Announcements().Add(Json::Object{
      {"title", "Welcome to the isle"},
      {"content",
       "Merge three of a kind to make something better, heal the land and raise your monsters.\n\n"
       "A small present is waiting: enter the gift code <b>WELCOME</b> in the settings."},
  });
}

WebAnswer GetResource(const WebRequest& request) {
  const auto file = Files::Inside(ResourceFolder(), request.path.substr(kResourcePath.size()));
  const auto bytes = file ? Files::TryRead(*file) : std::nullopt;
  if (!bytes) return {.status = WebAnswer::kNotFound};
  return {.body = *bytes, .contentType = "application/octet-stream"};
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
  OnWebApi("GET", "/api/v1/tool/announcement",
           [](const WebRequest&) -> Json { return Json::Object{{"list", Announcements()}}; });
  OnWeb("GET", Format("{0}*", kResourcePath), GetResource);

  OnControl("version", [](const Json& changes) { return VersionChanges() = changes; });
  OnControl("announcements", [](const Json& list) { return Announcements() = list; });
  OnControl("emergency", SetEmergency);
}
