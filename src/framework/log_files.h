// The log folder, with one file for each run of the game, and what must stay out of those files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Debug {

/// "Log" in the data folder.
std::filesystem::path LogFolder();

/// Deletes the oldest log files until fewer than `logCacheCount` remain, then begins this run's file.
void Init(int logCacheCount);
/// Stops writing to that file. `Scene::Reset` does so too.
void CloseLogFile();

/// Creates the folder that would hold the file.
void EnsurePathExist(const std::filesystem::path& filePath);

/// A JSON text with its tokens, sign-in identities and redemption codes masked. Of any other text, only the length.
std::string WithoutSecrets(std::string_view json);

}  // namespace Debug
