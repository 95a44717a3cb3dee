// The encrypted store of what a device and each account on it remember between runs. Main thread only.
// Every change is written at once. An entry that is damaged, or was copied from another key, reads as missing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "tables/records/account_records.h"

/// The developers' choice of servers, by index of their presets.
struct DebugAccountConfig {
  int gameServer = 0;
  int resourceServer = 0;
  bool accountmentToggle = false;
};
DECLARE_JSON_FORM(DebugAccountConfig);

namespace PlayerProfile {

// Entries are stored under these members' names, so their spelling stays.

enum class NoAccountKey { PlayerAccountData, Version, DebugAccountConfig };

enum class HaveAccountKey {
  MuseumUnlockAnimationData,
  SettingData,
  InitGuildRecruitTime,
  InitGuildRecommendTime,
  MailCacheData,
  ObjectTip,
  BlindBoxTip,
  CombatRecord,
  ChapterFreeRewardList,
  ChapterDiamondRewardList,
  TaskTrackIndex,
  MergeTip,
  LevelUpTip,
  BeAttackTip,
  CustomizeActivityRedDotCheck,
  LotteryExtraTip,
  GameAnlysis,
  BeAttacked,
  Birthday,
};

/// The account model tells whose entries are meant. Without a source the user id is 0.
void SetUserIdSource(std::function<int()> source);
/// The member's name and the current user id.
std::string GetHaveAccountKey(HaveAccountKey key);

// Any key

void SaveStringValue(const std::string& key, const std::string& finalValue);
void SaveIntValue(const std::string& key, int value);
void SaveLongValue(const std::string& key, std::int64_t value);
void SaveBoolValue(const std::string& key, bool value);
/// Empty when missing.
std::string LoadStringValue(const std::string& key);
/// These store the default when the entry is missing.
int LoadIntValue(const std::string& key, int defaultValue = 0);
std::int64_t LoadLongValue(const std::string& key, std::int64_t defaultValue = 0);
bool LoadBoolValue(const std::string& key, bool defaultValue = false);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
/// Also the preferences that are not this store's.
void DeleteAll();

// The stored form

std::string EncryptString(const std::string& text);
std::optional<std::string> DecryptString(const std::string& text);
std::string CombineEncryptKeyAndValue(const std::string& key, const std::string& val);
std::optional<std::pair<std::string, std::string>> SplitDecryptKeyAndValue(const std::string& stored);

/// Where the settings and the battle model store their data, with `SaveSettingData` and `SaveCombatRecord`.
extern Event<> onSaveAll;
void SaveAll();
/// Deletes the current account's entries.
void DeleteAccountAssociation();

// Entries of the device

void SaveAccountData(const PlayerAccountData& account);
PlayerAccountData LoadAccountData();
void DeleteAccountData();
void SaveVersion(const std::string& version);
std::string LoadVersion();
void SaveAccountConfig(const DebugAccountConfig& config);
DebugAccountConfig LoadAccountConfig();
void SaveLevelUpTipData(const std::string& tip);
std::string LoadLevelUpTipData();
void DeletLevelUpTipData();
void SaveBeAttackTipData(std::int64_t time);
std::int64_t LoadBeAttackTipData();
void DeletBeAttackTipData();

// Entries of the current account

void SaveSettingData(int bits);
int GetSettingData();
void SaveGuildRecruitTime(std::int64_t time);
std::int64_t LoadGuildRecruitTime();
void SaveGuildCommendCountry(int country);
int LoadGuildRecommendCountry();
void SaveMailData(const std::string& cache);
std::string LoadMailData();
void SaveKeyObjectTip(const std::string& record);
std::string LoadKeyObjectTip();
void SaveKeyBlindBoxTip(int count);
int LoadKeyBlindBoxTip();
void SaveCombatRecord(const std::vector<std::string>& watchedIds);
std::vector<std::string> LoadCombatRecord();
void SaveChapterSettlementFreeRewardListData(const std::string& json);
std::string LoadChapterSettlementFreeRewardListData();
void SaveChapterSettlementDiamondRewardListData(const std::string& json);
std::string LoadChapterSettlementDiamondRewardListData();
void SaveTaskTrackIndex(int index);
/// 1 at first.
int LoadTaskTrackIndex();
void SaveMergeTipData(int count);
int GetMergeTipData();
/// What was last read or saved, without asking the store again.
int MergeTip();
void SaveCustomizeActivityRedDotCheckData(const std::string& check);
std::string LoadCustomizeActivityRedDotCheckData();
void DeletCustomizeActivityRedDotCheckData();
void SaveLotteryExtraTip(bool shown);
bool LoadLotteryExtraTip();
void DeleteLotteryExtraTip();
void SaveFirstGameAnlysis(const std::vector<int>& sentEventIds);
std::vector<int> LoadFirstGameAnlysis();
void SaveBeAttackedData(std::int64_t time);
std::int64_t LoadBeAttackedData();
void DeletBeAttackedData();

}  // namespace PlayerProfile
