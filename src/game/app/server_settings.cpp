/*
 * Load fills the namespace's globals from a single JSON asset. The preset labels are fixed here,
 * and the asset supplies the addresses, which are matched to the presets by position. A web preset
 * without an address takes the one the caller passed.
 */
#include "game/app/server_settings.h"

#include "base/json_form.h"
#include "engine/assets/assets.h"

JSON_FORM(LogUploadSettings, endpoint, bucket, accessKeyId, accessKeySecret);

namespace ServerSettings {

std::string packageName;
std::string analyticsAppKey;
std::array<ServerPreset, 4> Web_Server_List{{{"外网测试服"}, {"内网测试服"}, {"QA测试服"}, {"正式服"}}};
std::array<ServerPreset, 7> Asset_Server_List{
    {{"版本资源服"}, {"测试资源服"}, {"正式资源服"}, {"开发机1"}, {"开发机2"}, {"开发机3"}, {"开发机4"}}};
LogUploadSettings logUpload;
std::string chatFilterRuleAddress;
std::string translateHost;

namespace {

void ReadAddresses(std::span<ServerPreset> presets, const Json& addresses) {
  // Position decides, so the list needs at least one entry per preset, and the order of the labels
  // must match the asset.
  for (size_t i = 0; i < presets.size(); ++i) presets[i].server = addresses.AsArray().at(i).AsString();
}

}  // namespace

void Load(const std::string& server) {
  const Json settings = Json::Parse(Assets::Read("servers").value_or(""));
  packageName = settings["packageName"].AsString();
  analyticsAppKey = settings["analyticsAppKey"].AsString();
  ReadAddresses(Web_Server_List, settings["web"]);
  // The version preset is skipped: the asset's entry 0 goes to preset 1, entry 5 to preset 6.
  ReadAddresses(std::span(Asset_Server_List).subspan(kVersionAssetServer + 1), settings["assets"]);
  logUpload = FromJsonValue<LogUploadSettings>(settings["logUpload"]);
  if (const Json* chat = settings.Find("chat")) {
    chatFilterRuleAddress = (*chat)["filterRules"].AsString();
    translateHost = (*chat)["translateHost"].AsString();
  }

  for (ServerPreset& preset : Web_Server_List) {
    // Filled in before the trimming, so the caller's address loses its trailing slashes too.
    if (preset.server.empty()) preset.server = server;
    while (preset.server.ends_with('/')) preset.server.pop_back();
  }
}

}  // namespace ServerSettings
