// One of the companion's emotions.
#pragma once

#include <string>

#include "base/ref.h"

struct PetsEmoticonTableData;
struct Sprite;

/// Holds the pictures of the emotions and the skins.
inline constexpr char kVuziAtlas[] = "VuziAtals_New";

struct VuziEmotionData {
  Ref<const PetsEmoticonTableData> TableData;
  bool isSelectd = false;  ///< Marked in the house screen.

  bool IsUnlock() const;
  /// How it is unlocked.
  std::string GetDes() const;
  std::string IconSpriteName() const;
  Ref<Sprite> Icon() const;
};
