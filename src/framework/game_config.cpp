/*
 * Loads the build's configuration on the first question and answers later ones from memory.
 */
#include "framework/game_config.h"

#include "base/debug.h"
#include "base/json.h"
#include "engine/assets/asset_source.h"
#include "platform/folders.h"

namespace GameConfig {
namespace {

std::optional<GameConfigData> data;

GameConfigData ReadConfig() {
  // Straight from the pack: a hot update must not change the kind of build.
  const std::string text = AssetPack(Folders::Assets()).Read("config", {}).value_or("");
  Debug::Log("读取本地游戏配置：" + text);
  if (const auto config = TryFromJson<GameConfigData>(text)) return *config;
  Debug::LogError("The asset config is missing or malformed");
  // This fallback is stored like a real configuration, so a failed read is not tried again unless
  // `Override` clears it. The build timestamp is then empty.
  return {"", static_cast<int>(ProjectSuffixType::release)};
}

}  // namespace

const GameConfigData& Config() {
  if (!data) data = ReadConfig();
  return *data;
}

// Replaces the stored value, even before any read has taken place.
void Override(std::optional<GameConfigData> config) { data = std::move(config); }

ProjectSuffixType SuffixType() { return static_cast<ProjectSuffixType>(Config().projectSuffixType); }

}  // namespace GameConfig
