// Which kind of build this is, as the built-in asset "config" says.
#pragma once

#include <optional>
#include <string>

#include "tables/records/config_records.h"

enum class ProjectSuffixType { dev = 1, testflight = 2, release = 3, video = 4, experience = 5 };

namespace GameConfig {

/// Read on first use. Without a readable asset the build counts as a release, which opens no developer controls.
const GameConfigData& Config();
/// For tests; nothing makes the next question read the asset again.
void Override(std::optional<GameConfigData> config);

ProjectSuffixType SuffixType();
inline const std::string& BuildTimestamp() { return Config().buildTimestamp; }

inline bool DebugEnabled() { return SuffixType() == ProjectSuffixType::dev; }
inline bool IsTestFlight() { return SuffixType() == ProjectSuffixType::testflight; }
inline bool IsPublish() { return SuffixType() == ProjectSuffixType::release; }
inline bool IsMaterial() { return SuffixType() == ProjectSuffixType::video; }
inline bool IsExperience() { return SuffixType() == ProjectSuffixType::experience; }
inline bool IsSandbox() { return !IsPublish(); }
/// The client follows the Android rules wherever the two phones differ.
constexpr bool IsAndroid() { return true; }

}  // namespace GameConfig
