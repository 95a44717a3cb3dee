// A flat map of texts that lasts between runs, in one file of the data folder. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Preferences {

bool HasKey(const std::string& key);
std::optional<std::string> GetString(const std::string& key);
void SetString(const std::string& key, std::string value);
int GetInt(const std::string& key, int fallback = 0);
void SetInt(const std::string& key, int value);
void DeleteKey(const std::string& key);
void DeleteAll();
/// Every key, in no order that means anything.
std::vector<std::string> Keys();
/// How many lines of the file were damaged, and so lost, when it was read.
int LostEntries();

/// Writes the changes to the device. Throws when it cannot.
void Save();

}  // namespace Preferences
