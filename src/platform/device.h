// What the game asks about the device it runs on, in desktop form.
#pragma once

#include <functional>
#include <string>

#include "base/geometry.h"

enum class NetworkReachability { NotReachable, CarrierData, LocalAreaNetwork };

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

/// How many pixels a notch or a rounded corner takes from each edge of the screen.
struct SafeAreaInsets {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct DeviceFacts {
  /// A desktop always reaches a server of its own, so a lost network shows only as a failed connection.
  NetworkReachability reachability = NetworkReachability::LocalAreaNetwork;
  float dotsPerInch = 96;
  /// As the phone's native layer reports them; a desktop has none.
  SafeAreaInsets safeArea;
  /// Which way a screen at least as wide as it is high is turned.
  ScreenOrientation landscape = ScreenOrientation::LandscapeLeft;
  std::string model;
  std::string operatingSystem;
  std::string language;  ///< As "en" or "zh".
  std::string country;   ///< As "US"; empty when the system does not say.
  int memoryMegabytes = 0;
};

namespace Device {

/// Read from the system on first use. The window sets the dots per inch, and a test sets what it likes.
DeviceFacts& Facts();

/// The day as the device's language and country write a date in short, as "12/29/26" or "2026/12/29".
std::string ShortDate(int year, int month, int day);

/// The screen service. A desktop window is safe to its edges: the whole rectangle of a window of that size, in pixels
/// from its bottom left.
Rect SafeArea(Vec2 window);
/// A window higher than it is wide stands upright; any other is turned as `Facts` says.
ScreenOrientation Orientation(Vec2 window);

/// Shows an http or https address in the browser. Anything else is refused, since addresses come from servers.
bool OpenUrl(const std::string& url);
/// Replaces the browser, which answers whether it showed the page; an empty function brings it back.
void SetBrowser(std::function<bool(const std::string& url)> browser);

}  // namespace Device
