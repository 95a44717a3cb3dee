// The player's switches and language, and the account services of the settings screen.
#pragma once

#include <set>
#include <string>

#include "base/event.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "data.pb.h"

struct LanguageTableData;

/// The values are the bits of the packed form.
enum class SwitchSettingEnum {
  Music = 1,
  Sound = 2,
  FrameRate = 4,
  AudoCollect = 8,  ///< Only the super month card allows switching it off.
  Overlapping = 16,
  ClickConfirm = 32,
  Notice_Physical = 64,
  Notice_Hangup = 128,
  Notice_Activity = 256,
  Notice_Season = 512,
  Lottery_Animation = 1024,
  No_Five_Nerge_Tip = 2048,
};

namespace SettingModel {

/// Reads the stored settings, before the login.
void InitializeSettingData();
void InitializeDefaultSetting();

bool IsOn(SwitchSettingEnum setting);
/// Takes effect at once, on this client.
void UpdateSwitch(SwitchSettingEnum setting, bool on);
/// `UpdateSwitch`, and tells the server.
void ChangeSwitch(SwitchSettingEnum setting, bool on);
int GetIndexOfSwitchSetting(SwitchSettingEnum setting);
/// Applies the frame rate.
void RefeshGameSetting();

inline Event<> Event_ChangeLanguage;
/// Empty between a logout and the next launch.
Ref<const LanguageTableData> CurrentLanguage();
void SettingLanguage(Ref<const LanguageTableData> language);

/// The language's id in the lower 16 bits, and the switches above it.
int SerializeSetting();
/// An unknown language becomes the device's.
void DeserializeSetting(int packed);
void SendSetting();

/// The outside platforms that are bound to the account.
std::set<data::PlatformType> BondHashSet();
void BindThirdParty(data::PlatformType platform);

/// The first change is free. The caller has checked that the player can pay.
void ModifyName(const std::string& name);

// gift_codes.cpp

/// Redeems a gift code.
void RequestExhcange(const std::string& code);
/// The code that the player has typed into the gift-code dialog.
inline void GetTheExchangeCode(const std::string& code) { RequestExhcange(code); }

// camera_memory.cpp

/// Sets the limits of the camera, and restores the view that is remembered for the map.
void MapInfoSetting(Vec3 position, float minSize, const Rect& viewRect, float maxSize, float runTime);
/// Remembers the view of the map that is being left.
void SaveMapCamera(int oldMapIndex, int newMapIndex);

}  // namespace SettingModel
