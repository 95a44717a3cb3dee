// The calls into the phone's native layer.
#pragma once

#include <string>

namespace QVNativeBridge {

std::string GetAppVersion();
/// Tells this device from every other.
std::string GetEquipmentTag();
/// The model and the operating system.
std::string GetDeviceInfo();
std::string GetDeviceCountry();
std::string GetDeviceLanguage();

/// False when the native layer has no such dialog.
bool ShowNativeQuitDialog();
void RestartApplication();

void RestorePurchase();

}  // namespace QVNativeBridge
