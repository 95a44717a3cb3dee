// The launch sequence: from a cold start, a lost connection, a logout or a repair to a signed-in player with every
// model loaded. Each step starts the next, or waits for an answer of a server or of the player.
#pragma once

#include <string>

#include "base/event.h"
#include "game/app/launch/launch_progress.h"
#include "network.pb.h"

namespace LaunchMgr {

// Paths on the web server.
inline constexpr char Address_VersionControl[] = "/api/v1/tool/check-version/";
inline constexpr char Address_Announcement[] = "/api/v1/tool/announcement";
inline constexpr char Address_Token[] = "/api/v1/auth/login";
inline constexpr char Address_Token_Debug[] = "/api/v1/auth/get-token";
inline constexpr char Address_BindThirdParty[] = "/api/v1/auth/bind";

extern Event<LaunchProgress> Event_OnLaunchProgressChanged;
LaunchProgress CurrentProgress();

// As the last version check has named them.
const std::string& WebServerAddress();
const std::string& GameServerAddress();
const std::string& ChatServerAddress();

// The answers of this launch. Both are blank until they have arrived.
const network::GetVersionControlResponse& VersionData();
const network::GetAnnouncementResponse& AnnouncementData();

/// The timer that ends when the emergency announcement starts.
int EmergencyAnnouncementTimer();
/// Sets that timer anew; a push first replaces or withdraws the announcement.
void ResetEmergencyAnnouncement(const network::EmergencyAnnouncementResponse* push = nullptr);

struct HostAndPort {
  std::string host;
  int port = 0;
};
/// Blank, with an error, unless the text has the form "host:port".
HostAndPort ParseURL(const std::string& url);

// The steps that others start.

/// Once, in the scene "Loading".
void Initialize();
/// Starts a run, and abandons the one before.
void VerifyLocalResources();
void ConnectGameServer();
/// The game connection was lost while it was being made.
void ConnectGameServerFailed();
/// Goes on after the real-name screen.
void CompareDevice();

}  // namespace LaunchMgr
