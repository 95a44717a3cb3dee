// The player's settings.
#pragma once

/// The values are the bits of the packed form.
enum class SwitchSettingEnum { Overlapping = 16, ClickConfirm = 32 };

namespace SettingModel {

bool IsOn(SwitchSettingEnum setting);

}  // namespace SettingModel
