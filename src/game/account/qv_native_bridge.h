// The calls into the phone's native layer. Their results reach `QVNativeReceiver` in a later frame.
#pragma once

#include <string>

namespace QVNativeBridge {

/// Prepares the store. A release build logs nothing afterwards.
void EnterGame(int uid, int level, const std::string& playerName, const std::string& serverHost,
               const std::string& allProductIdentifier, bool isSandbox);
void RestartApplication();
/// False when the native layer has no such dialog.
bool ShowNativeQuitDialog();
/// False where the device has no store page to rate the game on.
bool GotoRate();

std::string GetAppVersion();
/// Tells this device from every other.
std::string GetEquipmentTag();
/// The model and the operating system.
std::string GetDeviceInfo();
std::string GetDeviceCountry();
std::string GetDeviceLanguage();
/// The insets as "left,top,right,bottom"; empty when there are none.
std::string GetAndroidScreenSafeArea();

void LoginSilently(int platform);
void LoginIntent(int platform);
void Logout(int platform);

// A ticket's id is that of its order.
void Purchase(const std::string& userId, const std::string& ticketId, const std::string& productIdentifier);
/// Asks for the tickets that have not been settled.
void RestorePurchase();
void ContinueTicket(const std::string& ticketId);
void DeleteTicket(const std::string& ticketId);
void FinishTicket(const std::string& ticketId);
void ClearTickets();

/// Key and value are empty for an event without a parameter.
void MobileAnalyticsEvent(const std::string& eventName, const std::string& key, const std::string& value);
std::string GetAnalyticsAppKey();
std::string GetAnalyticsChannelId();

}  // namespace QVNativeBridge
