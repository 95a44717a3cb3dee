/*
 * Keeps the settings in a map in memory and stores them as lines of Base64. Every access goes
 * through one function that loads the file on first use and again when the data folder has
 * changed. Setters and deletions touch the map alone; they reach the disk only with Save, which
 * writes the whole file anew.
 */
#include "platform/preferences.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

#include "base/debug.h"
#include "base/format.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace Preferences {
namespace {

using Entries = std::map<std::string, std::string>;

// An entry is a line: key and value in Base64 around this sign. A damaged line loses that entry alone.
constexpr char kSeparator = ':';

Files::Path File() { return Folders::Data() / "preferences"; }

int damaged = 0;  // lines of the file as it was last read

Entries Parse(const std::string& text) {
  Entries entries;
  damaged = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Base64 has no colon, so the first one is the separator whatever the key contains:
    // "YQ==:Yg==" reads as key "a" with value "b".
    const size_t split = line.find(kSeparator);
    const auto key = split == line.npos ? std::nullopt : Crypto::FromBase64(line.substr(0, split));
    const auto value = split == line.npos ? std::nullopt : Crypto::FromBase64(line.substr(split + 1));
    if (key && value) {
      // Of two lines with the same key the later holds.
      entries[*key] = *value;
    } else {
      ++damaged;
    }
  }
  if (damaged > 0) Debug::LogWarning(Format("偏好文件中有{0}行已损坏，这些设置已丢弃", damaged));
  return entries;
}

Entries& Current() {
  static Entries entries;
  static Files::Path loadedFrom;
  // `loadedFrom` starts empty, so the first call loads. Changes not yet saved are dropped when the
  // path changes.
  if (const Files::Path file = File(); file != loadedFrom) {
    damaged = 0;
    entries = Files::Exists(file) ? Parse(Files::Read(file)) : Entries{};
    // Set last, so that a read that throws is tried again at the next call.
    loadedFrom = file;
  }
  return entries;
}

}  // namespace

bool HasKey(const std::string& key) { return Current().contains(key); }

std::optional<std::string> GetString(const std::string& key) {
  const Entries& entries = Current();
  const auto found = entries.find(key);
  return found == entries.end() ? std::nullopt : std::optional(found->second);
}

void SetString(const std::string& key, std::string value) { Current()[key] = std::move(value); }

int GetInt(const std::string& key, int fallback) {
  const std::string text = GetString(key).value_or("");
  int value = fallback;
  // On failure `value` is left alone, so a missing key, "abc" or a number too large for an int
  // gives the fallback. Parsing stops at the first other character: "12px" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void DeleteKey(const std::string& key) { Current().erase(key); }

void DeleteAll() { Current().clear(); }

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : Current()) keys.push_back(key);
  return keys;
}

int LostEntries() {
  // Makes sure that the file has been read before its damaged lines are reported.
  Current();
  return damaged;
}

void Save() {
  std::string text;
  // Only entries that were understood are written, so damaged lines vanish from the file with the
  // first successful save.
  for (const auto& [key, value] : Current()) {
    text += Crypto::ToBase64(key) + kSeparator + Crypto::ToBase64(value) + '\n';
  }
  try {
    Files::Write(File(), text);
  } catch (const std::filesystem::filesystem_error& failure) {
    // The settings stay in memory for this run; a folder that cannot be written is told of once.
    static bool told = false;
    if (!std::exchange(told, true))
      Debug::LogWarning(std::string("偏好文件无法保存，本次的设置不会保留：") + failure.what());
  }
}

}  // namespace Preferences
