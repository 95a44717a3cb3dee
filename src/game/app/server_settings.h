// The addresses and credentials of a build, from the asset "servers" (content/config/servers.json).
#pragma once

#include <array>
#include <string>
#include <utility>

struct ServerPreset {
  std::string name;    ///< A label for the debug menu.
  std::string server;  ///< A base address.
};

struct LogUploadSettings {
  std::string endpoint;  ///< Empty: the web server's stand-in for the storage.
  std::string bucket;
  std::string accessKeyId;
  std::string accessKeySecret;  ///< Never logged.
};

namespace ServerSettings {

inline constexpr int kProductionWebServer = 3;
/// Stands for the address in the version check's answer.
inline constexpr int kVersionAssetServer = 0;

/// By which the web server knows the application.
extern std::string packageName;
extern std::string analyticsAppKey;
extern std::array<ServerPreset, 4> Web_Server_List;
extern std::array<ServerPreset, 7> Asset_Server_List;
extern LogUploadSettings logUpload;
/// The folder that holds the chat's filter rules; empty: the web server's.
extern std::string chatFilterRuleAddress;
/// The machine-translation host, where "{0}" stands for its last label; empty: the web server's stand-in.
extern std::string translateHost;

/// A stored choice that names no preset stands for the first one.
inline int PresetIndex(int stored, size_t count) { return stored >= 0 && std::cmp_less(stored, count) ? stored : 0; }

/// `server` stands in for each web preset that has no address.
void Load(const std::string& server);

}  // namespace ServerSettings
