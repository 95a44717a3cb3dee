// The cipher and the typed values; the named entries are in player_profile_entries.cpp.
#include "framework/player_profile.h"

#include "base/debug.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/preferences.h"

namespace PlayerProfile {
namespace {

// Entry names and values both depend on this pair. After a change to either, existing entries are
// neither found by name nor readable.
constexpr std::string_view DES_KEY = VUZI_DES_KEY;
constexpr std::string_view DES_IV = VUZI_DES_IV;
static_assert(DES_KEY.size() == 8 && DES_IV.size() == 8, "VUZI_DES_KEY and VUZI_DES_IV need 8 ASCII characters each");

constexpr char kSeparator = '@';

/// A full disk is reported, and the game goes on with what it holds in memory.
void Flush() { Debug::Contain(Preferences::Save); }

template <class Number>
Number LoadNumber(const std::string& key, Number defaultValue) {
  // Missing, damaged and non-numeric text all end here the same way: the default is written over
  // the entry, so HasKey finds it afterwards.
  if (const std::optional<Number> stored = Strings::Parse<Number>(LoadStringValue(key))) return *stored;
  SaveLongValue(key, defaultValue);
  return defaultValue;
}

}  // namespace

Event<> onSaveAll;

// With a fixed key and IV the same text encrypts to the same result each time. Lookups rely on
// that, because entry names are stored encrypted too.
std::string EncryptString(const std::string& text) {
  return Crypto::ToBase64(Crypto::DesEncrypt(text, DES_KEY, DES_IV));
}

std::optional<std::string> DecryptString(const std::string& text) {
  const std::optional<std::string> cipher = Crypto::FromBase64(text);
  return cipher ? Crypto::DesDecrypt(*cipher, DES_KEY, DES_IV) : std::nullopt;
}

std::string CombineEncryptKeyAndValue(const std::string& key, const std::string& val) {
  return EncryptString(key + kSeparator + val);
}

std::optional<std::pair<std::string, std::string>> SplitDecryptKeyAndValue(const std::string& stored) {
  const std::string plain = DecryptString(stored).value_or("");
  // The first separator decides, so a value may contain '@' but a key may not: "a@b@c" splits into
  // "a" and "b@c", and a key "a@b" would never match on loading.
  const std::size_t separator = plain.find(kSeparator);
  if (separator == std::string::npos) return std::nullopt;
  return std::pair(plain.substr(0, separator), plain.substr(separator + 1));
}

void SaveStringValue(const std::string& key, const std::string& finalValue) {
  // The key goes in twice, as the entry's name and inside its value, so that LoadStringValue can
  // check that the two belong together.
  Preferences::SetString(EncryptString(key), CombineEncryptKeyAndValue(key, finalValue));
  Flush();
}

void SaveIntValue(const std::string& key, int value) { SaveLongValue(key, value); }
void SaveLongValue(const std::string& key, std::int64_t value) { SaveStringValue(key, std::to_string(value)); }
void SaveBoolValue(const std::string& key, bool value) { SaveIntValue(key, value ? 1 : 0); }

std::string LoadStringValue(const std::string& key) {
  const std::optional<std::string> stored = Preferences::GetString(EncryptString(key));
  if (!stored) return "";
  // A value moved over from another entry decrypts well but carries the other key's name, and this
  // comparison rejects it.
  if (const auto entry = SplitDecryptKeyAndValue(*stored); entry && entry->first == key) return entry->second;
  Debug::LogError("The preference " + key + " is damaged and reads as missing");
  return "";
}

int LoadIntValue(const std::string& key, int defaultValue) { return LoadNumber(key, defaultValue); }
std::int64_t LoadLongValue(const std::string& key, std::int64_t defaultValue) { return LoadNumber(key, defaultValue); }
// Only a stored 1 reads as true; any other number is false.
bool LoadBoolValue(const std::string& key, bool defaultValue) { return LoadIntValue(key, defaultValue ? 1 : 0) == 1; }

bool HasKey(const std::string& key) { return Preferences::HasKey(EncryptString(key)); }

void DeleteKey(const std::string& key) {
  Preferences::DeleteKey(EncryptString(key));
  Flush();
}

void DeleteAll() {
  Preferences::DeleteAll();
  Flush();
}

void SaveAll() {
  // Listeners store their data first, so the save that follows includes whatever they set.
  onSaveAll.Raise();
  Flush();
}

}  // namespace PlayerProfile
