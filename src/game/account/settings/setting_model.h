// The player's settings.
#pragma once

#include <set>
#include "base/event.h"
#include "base/geometry.h"
#include "data.pb.h"

/// The values are the bits of the packed form.
enum class SwitchSettingEnum { AudoCollect = 8, Overlapping = 16, ClickConfirm = 32 };

namespace SettingModel {

bool IsOn(SwitchSettingEnum setting);
/// Reads the stored settings, before the login.
void InitializeSettingData();
/// The outside platforms that are bound to the account.
std::set<data::PlatformType> BondHashSet();

/// Sets the limits of the camera, and restores the view that is remembered for the map.
void MapInfoSetting(Vec3 position, float minSize, const Rect& viewRect, float maxSize, float runTime);
inline Event<> Event_ChangeLanguage;

}  // namespace SettingModel
