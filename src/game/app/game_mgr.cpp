/*
 * Holds the two connections, the synchronised clock and the app version, and sorts the device into
 * phone or tablet. Each time answer sets the clock and starts the timer for the next request, so
 * the hourly cycle feeds itself once `ResetTime` has been called.
 */
#include "game/app/game_mgr.h"

#include "base/debug.h"
#include "engine/application.h"
#include "engine/render/screen.h"
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "net/net_mgr.h"
#include "platform/device.h"

namespace GameMgr {
namespace {

constexpr float kResynchronizeSeconds = 3600;
constexpr float kTabletInches = 7;

std::string currentVersion;

void RequestTime() {
  GameNetMgr().Send(cmd::GetTimeRequest, OnReply<network::ServerTimeResponse>(
                                             [](const auto& time) { ResetTime(time.timestamp(), time.offset()); }));
}

}  // namespace

// Neither is ever destroyed: at the end of the process, the sockets' own service may have gone before them.

NetMgr& GameNetMgr() {
  static NetMgr& connection = *new NetMgr;
  return connection;
}

NetMgr& ChatNetMgr() {
  static NetMgr& connection = *new NetMgr;
  return connection;
}

void ResetTime(std::int64_t timestamp, int offset) {
  // Logged before the clock is set, so the client's time in this line is the old one, and the gap
  // to the server's can be read off.
  Debug::Log(Format("更新时间,客户端当前时间戳：{0},服务端当前时间戳：{1};时区偏移：{2}",
                    TimerMgr::TimestampMillisecond(), timestamp, offset));
  TimerMgr::ResetSeverTimestamp(timestamp, offset);
  TimerMgr::StartOneTimerWithSecond(kResynchronizeSeconds, RequestTime, true);
}

const std::string& CurrentVersion() { return currentVersion; }
void SetCurrentVersion(std::string version) { currentVersion = std::move(version); }

void ResetVersion(std::string version) {
  // Stored first, because the next line moves the string away.
  PlayerProfile::SaveVersion(version);
  SetCurrentVersion(std::move(version));
}

data::EquipmentType GetEquipmentType() {
  // Pixels divided by dots per inch give inches: 1080 by 2400 at 400 is about 2632 / 400 = 6.6, a
  // phone.
  const float diagonal = glm::length(Screen::Size()) / Device::Facts().dotsPerInch;
  return diagonal >= kTabletInches ? data::AndroidPad : data::AndroidPhone;
}

void Quit() { Application::Quit(); }

}  // namespace GameMgr
