/*
 * Forwards the game's requests to the native services and reads device facts, keeping no state of
 * its own. Tickets, sign-ins and the quit dialog go to Native(), event reports go to Analytics(),
 * and model, system, country, language and insets come from Device::Facts(). Purchase and sign-in
 * calls return nothing, so a caller has to wait for the message that follows.
 */
#include "game/account/qv_native_bridge.h"

#include "base/debug.h"
#include "engine/application.h"
#include "framework/game_config.h"
#include "game/app/server_settings.h"
#include "platform/device.h"
#include "platform/services/services.h"

namespace QVNativeBridge {

using Services::Native;

void EnterGame(int uid, int level, const std::string& playerName, const std::string& serverHost,
               const std::string& allProductIdentifier, bool isSandbox) {
  Native().EnterGame({uid, level, playerName, serverHost, allProductIdentifier, isSandbox});
  // Comes after the native call, so that the store's preparation can still be logged in a
  // published build.
  if (GameConfig::IsPublish()) Debug::DisableLogOutput = true;
}

void RestartApplication() { Application::Restart(); }
bool ShowNativeQuitDialog() { return Native().ShowQuitDialog(); }
bool GotoRate() { return Native().GotoRate(); }

std::string GetAppVersion() { return Native().AppVersion(); }
std::string GetEquipmentTag() {
  // The advertising id and the device id take the last two of four fixed places.
  return Format("|{0}|{1}|{2}|{3}|", "", "", Native().AdvertisingId(), Native().DeviceId());
}
std::string GetDeviceInfo() { return Device::Facts().model + "-" + Device::Facts().operatingSystem; }
std::string GetDeviceCountry() { return Device::Facts().country; }
std::string GetDeviceLanguage() { return Device::Facts().language; }

std::string GetAndroidScreenSafeArea() {
  // The binding goes by position, as left, right, top, bottom, while the text swaps the middle
  // two: a top inset of 80 alone gives "0,80,0,0".
  const auto [left, right, top, bottom] = Device::Facts().safeArea;
  return left || top || right || bottom ? Format("{0},{1},{2},{3}", left, top, right, bottom) : "";
}

void LoginSilently(int platform) { Native().LoginSilently(platform); }
void LoginIntent(int platform) { Native().LoginIntent(platform); }
void Logout(int platform) { Native().Logout(platform); }

void Purchase(const std::string& userId, const std::string& ticketId, const std::string& productIdentifier) {
  Native().Purchase(userId, ticketId, productIdentifier);
}

void RestorePurchase() { Native().ResumePurchase(); }
void ContinueTicket(const std::string& ticketId) { Native().ContinueTicket(ticketId); }
void DeleteTicket(const std::string& ticketId) { Native().DeleteTicket(ticketId); }
// A finished ticket and a dropped one end in the same native call.
void FinishTicket(const std::string& ticketId) { Native().DeleteTicket(ticketId); }
void ClearTickets() { Native().ClearTickets(); }

void MobileAnalyticsEvent(const std::string& eventName, const std::string& key, const std::string& value) {
  AnalyticsRecord record{AnalyticsRecord::Receiver::MobileAnalytics, "event", eventName, {}};
  // A value that comes without a key is dropped.
  if (!key.empty()) record.parameters[key] = value;
  Services::Analytics().Report(std::move(record));
}

std::string GetAnalyticsAppKey() { return ServerSettings::analyticsAppKey; }
std::string GetAnalyticsChannelId() { return "New测试"; }

}  // namespace QVNativeBridge
