/*
 * Shows a count as a share of its maximum, with a short slide below the maximum and a jump to full
 * from there on.
 */
#include "game/hud/bars/weather_change_device_progressbar.h"

#include "game/hud/hud_util.h"

REGISTER_COMPONENT(WeatherChangeDeviceProgressbar)

void WeatherChangeDeviceProgressbar::Refresh(int taskCount, int maxCount) {
  constexpr float kSlideSeconds = 0.2f;
  // When both counts are 0 the bar is full.
  taskCount < maxCount ? SetValue(Hud::Share(taskCount, maxCount), kSlideSeconds, 1) : SetValue(1, 1);
}
