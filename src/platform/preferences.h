// A flat map of texts that lasts between runs, in one file of the data folder. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace Preferences {

bool HasKey(const std::string& key);
std::optional<std::string> GetString(const std::string& key);
void SetString(const std::string& key, std::string value);
int GetInt(const std::string& key, int fallback = 0);
void SetInt(const std::string& key, int value);
void DeleteKey(const std::string& key);
void DeleteAll();

/// Writes the changes to the device. Throws when it cannot.
void Save();

}  // namespace Preferences
