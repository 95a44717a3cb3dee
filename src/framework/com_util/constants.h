// Colours, placeholder texts and units that the whole interface shares.
#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"

namespace ComUtil {

/// The device's language code; set at start-up.
inline std::string DEVICE_LANGUAGE;

/// Stands in a label until its real text is set.
inline constexpr char NoText[] = "noText";
inline constexpr char NullText[] = "";

/// Transparent white and transparent black.
inline constexpr Color ColorA = Colors::kWhite.WithAlpha(0);
inline constexpr Color ColorA_Black = Colors::kClear;
/// Of a price that the player cannot afford.
inline constexpr Color InsufficientSuppliesColor = Color::FromHex(0xE3574D);
inline constexpr Color GreyColor = Color::FromHex(0x857c69);

/// How far back, in milliseconds, the chat looks for a repeated message.
inline constexpr std::int64_t CHAT_REPEAT_MSG_CHECK_RANGE = 1800000;
/// The unit of interface tweens: one frame of thirty a second.
inline constexpr float FT = 0.03333f;

constexpr Color GetRarityColor(int rarity) {
  constexpr int kFirstColored = 2;
  constexpr Color kGreenToGold[] = {Color::FromBytes(103, 209, 18), Color::FromBytes(30, 199, 255),
                                    Color::FromBytes(248, 97, 254), Color::FromBytes(254, 238, 97)};
  constexpr Color kOffWhite = Color::FromBytes(253, 250, 236);
  const bool colored = rarity >= kFirstColored && rarity - kFirstColored < std::ssize(kGreenToGold);
  return colored ? kGreenToGold[rarity - kFirstColored] : kOffWhite;
}

}  // namespace ComUtil
