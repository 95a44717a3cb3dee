/*
 * Maps named entries to keys of the encrypted store and their values to text, numbers or JSON.
 * Bare makes a device-wide key from the enum member's name, Own adds the current user id, and the
 * save, load and delete functions hand that key to the general ones. When the account's line is
 * damaged or lost, LoadAccountData looks for a single user id in the remaining keys and the local
 * databases. SetUserIdSource has to be called before account entries are used, or they are filed
 * under user 0.
 */
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <set>

#include "base/debug.h"
#include "base/json_form.h"
#include "base/strings.h"
#include "framework/log_files.h"
#include "framework/player_profile.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/preferences.h"

JSON_FORM(DebugAccountConfig, gameServer, resourceServer, accountmentToggle)

namespace PlayerProfile {

// These lists supply the names for enum_to_string and enum_from_string. A new member must be added
// here as well as in the header; otherwise Bare gives it the fallback name, which it would share
// with any other member left out.
BOOST_DESCRIBE_ENUM(NoAccountKey, PlayerAccountData, Version, DebugAccountConfig)
BOOST_DESCRIBE_ENUM(HaveAccountKey, MuseumUnlockAnimationData, SettingData, InitGuildRecruitTime,
                    InitGuildRecommendTime, MailCacheData, ObjectTip, BlindBoxTip, CombatRecord, ChapterFreeRewardList,
                    ChapterDiamondRewardList, TaskTrackIndex, MergeTip, LevelUpTip, BeAttackTip,
                    CustomizeActivityRedDotCheck, LotteryExtraTip, GameAnlysis, BeAttacked, Birthday)

namespace {

using Key = HaveAccountKey;

// Asked anew each time a key is built, so the entries follow a change of account without further
// calls.
std::function<int()> userIdSource;
// Holds no value until the first read or save of the run, which tells MergeTip whether the store
// must be asked.
std::optional<int> mergeTip;

/// Without a user id, and so shared by all accounts.
template <class Enum>
std::string Bare(Enum key) {
  return boost::describe::enum_to_string(key, "");
}

std::string Own(Key key) { return GetHaveAccountKey(key); }

/// An empty record for an empty text, and, after `onFault`, for one that cannot be read.
template <class Record>
Record ReadRecord(const std::string& text, const std::function<void(const std::string& why)>& onFault) {
  try {
    // The optional leaves room for a text that holds no record, such as a JSON null, which then
    // gives a default one without calling onFault.
    if (!text.empty()) return FromJson<std::optional<Record>>(text).value_or(Record{});
  } catch (const JsonError& error) {
    onFault(error.what());
  }
  return {};
}

/// The user ids that the entries of each account name.
void AddUsersOfEntries(std::set<int>& users) {
  for (const std::string& stored : Preferences::Keys()) {
    const std::string key = DecryptString(stored).value_or("");
    // Splits at the last '_', the reverse of GetHaveAccountKey. "MergeTip_42" yields user 42,
    // while a device key such as "Version" has no '_' and is passed over.
    const size_t split = key.rfind('_');
    Key member{};
    if (split == std::string::npos || !boost::describe::enum_from_string(key.substr(0, split).c_str(), member)) {
      continue;
    }
    // User 0 is the id used without a source, so it does not count as an account.
    if (const std::optional<int> user = Strings::Parse<int>(key.substr(split + 1)); user && *user > 0) {
      users.insert(*user);
    }
  }
}

/// The user ids of the local databases, "DB/{id}/{id}_Map.db", less the one that stands in before a login.
void AddUsersOfDatabases(std::set<int>& users) {
  constexpr int kUserBeforeLogin = 10001;
  for (const Files::Path& file : Files::ListTree(Folders::Data() / "DB", "*_Map.db")) {
    const std::string folder = file.parent_path().filename().string();
    const std::optional<int> user = Strings::Parse<int>(folder);
    // The file name must repeat its folder: "DB/42/42_Map.db" yields user 42, but "DB/42/7_Map.db"
    // yields nobody.
    if (user && *user > 0 && *user != kUserBeforeLogin && file.filename().string() == folder + "_Map.db") {
      users.insert(*user);
    }
  }
}

/// A damaged preference file may lose the account's line alone. When what the device still keeps names one user
/// only, that is the account, and the sign-in asks for a new token for it; otherwise the device starts a new one.
std::optional<int> SurvivingUser() {
  // A set, so an account found both in the entries and among the databases counts once, and two
  // sources that agree still leave a single candidate.
  std::set<int> users;
  AddUsersOfEntries(users);
  AddUsersOfDatabases(users);
  if (users.size() == 1) return *users.begin();
  // Only an ambiguous result is logged here; finding no user at all returns quietly.
  if (!users.empty()) Debug::LogWarning(Format("本地存有{0}个账号的数据，无法确定丢失的账号", users.size()));
  return std::nullopt;
}

}  // namespace

void SetUserIdSource(std::function<int()> source) { userIdSource = std::move(source); }

std::string GetHaveAccountKey(HaveAccountKey key) {
  // For user 42, SettingData becomes "SettingData_42". AddUsersOfEntries takes this form apart
  // again, so both must change together.
  return Format("{0}_{1}", Bare(key), userIdSource ? userIdSource() : 0);
}

void DeleteAccountAssociation() {
  // Relies on the enum's values running from 0 without gaps and on Birthday being last; a member
  // added after it would be left out. The keys carry the current user id, so call this while the
  // source still gives the account to be cleared.
  for (int member = 0; member <= static_cast<int>(Key::Birthday); ++member) {
    // DeleteKey saves the preferences each time, so the check spares a save for every entry that
    // is absent.
    if (const std::string key = Own(static_cast<Key>(member)); HasKey(key)) DeleteKey(key);
  }
}

void SaveAccountData(const PlayerAccountData& account) {
  SaveStringValue(Bare(NoAccountKey::PlayerAccountData), ToJson(account));
}

PlayerAccountData LoadAccountData() {
  const std::string key = Bare(NoAccountKey::PlayerAccountData);
  const std::string text = LoadStringValue(key);
  // The line can hold a token, so only its masked form is logged.
  Debug::Log("从偏好中获取账号数据为：" + Debug::WithoutSecrets(text));
  if (text.empty()) Debug::Log("获取账号数据为空");
  // A logout deletes the line on purpose; only a line that was damaged, or lost with others, is looked for.
  if (text.empty() && (HasKey(key) || Preferences::LostEntries() > 0)) {
    if (const std::optional<int> user = SurvivingUser()) {
      Debug::LogWarning(Format("账号数据已损坏，从本地数据中找回了账号{0}", *user));
      // Only the user id is filled in; the other members keep their defaults. Nothing is written
      // back, so the next load searches again until SaveAccountData stores a line.
      return PlayerAccountData{.userId = *user};
    }
  }
  // A line that decrypts but holds unreadable JSON comes this way too: it is logged and gives a
  // default record, without a search for the user.
  return ReadRecord<PlayerAccountData>(
      text, [](const std::string& why) { Debug::Log("获取的账号数据在反序列化时出现异常：" + why); });
}

void DeleteAccountData() { DeleteKey(Bare(NoAccountKey::PlayerAccountData)); }

void SaveVersion(const std::string& version) { SaveStringValue(Bare(NoAccountKey::Version), version); }
std::string LoadVersion() { return LoadStringValue(Bare(NoAccountKey::Version)); }

void SaveAccountConfig(const DebugAccountConfig& config) {
  SaveStringValue(Bare(NoAccountKey::DebugAccountConfig), ToJson(config));
}

DebugAccountConfig LoadAccountConfig() {
  const std::string key = Bare(NoAccountKey::DebugAccountConfig);
  // An unreadable configuration is deleted, so the next load finds no entry and gives the
  // defaults. Capturing key by reference is enough, since the callback runs only during this call.
  return ReadRecord<DebugAccountConfig>(LoadStringValue(key), [&key](const std::string&) { DeleteKey(key); });
}

// Built with Bare although the member belongs to HaveAccountKey: all accounts on the device share
// the entry, and DeleteAccountAssociation does not reach it.
void SaveLevelUpTipData(const std::string& tip) { SaveStringValue(Bare(Key::LevelUpTip), tip); }
std::string LoadLevelUpTipData() { return LoadStringValue(Bare(Key::LevelUpTip)); }
void DeletLevelUpTipData() { DeleteKey(Bare(Key::LevelUpTip)); }

void SaveBeAttackTipData(std::int64_t time) { SaveLongValue(Bare(Key::BeAttackTip), time); }
// Reading a missing time also stores 0, so a load after DeletBeAttackTipData brings the entry
// back.
std::int64_t LoadBeAttackTipData() { return LoadLongValue(Bare(Key::BeAttackTip)); }
void DeletBeAttackTipData() { DeleteKey(Bare(Key::BeAttackTip)); }

void SaveSettingData(int bits) { SaveIntValue(Own(Key::SettingData), bits); }
int GetSettingData() { return LoadIntValue(Own(Key::SettingData)); }

void SaveGuildRecruitTime(std::int64_t time) { SaveLongValue(Own(Key::InitGuildRecruitTime), time); }
std::int64_t LoadGuildRecruitTime() { return LoadLongValue(Own(Key::InitGuildRecruitTime)); }

// The country is kept under InitGuildRecommendTime; using another member would lose what devices
// already hold.
void SaveGuildCommendCountry(int country) { SaveIntValue(Own(Key::InitGuildRecommendTime), country); }
int LoadGuildRecommendCountry() { return LoadIntValue(Own(Key::InitGuildRecommendTime)); }

void SaveMailData(const std::string& cache) { SaveStringValue(Own(Key::MailCacheData), cache); }
std::string LoadMailData() { return LoadStringValue(Own(Key::MailCacheData)); }

void SaveKeyObjectTip(const std::string& record) { SaveStringValue(Own(Key::ObjectTip), record); }
std::string LoadKeyObjectTip() { return LoadStringValue(Own(Key::ObjectTip)); }

void SaveKeyBlindBoxTip(int count) { SaveIntValue(Own(Key::BlindBoxTip), count); }
int LoadKeyBlindBoxTip() { return LoadIntValue(Own(Key::BlindBoxTip)); }

void SaveCombatRecord(const std::vector<std::string>& watchedIds) {
  SaveStringValue(Own(Key::CombatRecord), ToJson(watchedIds));
}

std::vector<std::string> LoadCombatRecord() {
  // An unreadable record is logged and read as an empty list, but stays in the store until the
  // next SaveCombatRecord.
  return ReadRecord<std::vector<std::string>>(LoadStringValue(Own(Key::CombatRecord)), [](const std::string& why) {
    Debug::LogError("从缓存中读取战斗记录数据时异常：" + why);
  });
}

void SaveChapterSettlementFreeRewardListData(const std::string& json) {
  // The text is stored as given; neither saving nor loading parses it, unlike the combat record.
  SaveStringValue(Own(Key::ChapterFreeRewardList), json);
}
std::string LoadChapterSettlementFreeRewardListData() { return LoadStringValue(Own(Key::ChapterFreeRewardList)); }

void SaveChapterSettlementDiamondRewardListData(const std::string& json) {
  SaveStringValue(Own(Key::ChapterDiamondRewardList), json);
}
std::string LoadChapterSettlementDiamondRewardListData() { return LoadStringValue(Own(Key::ChapterDiamondRewardList)); }

void SaveTaskTrackIndex(int index) { SaveIntValue(Own(Key::TaskTrackIndex), index); }
int LoadTaskTrackIndex() { return LoadIntValue(Own(Key::TaskTrackIndex), 1); }

void SaveMergeTipData(int count) {
  mergeTip = count;
  SaveIntValue(Own(Key::MergeTip), count);
}
// The emplace refreshes the cached count and returns it in one step, so this call reads the store
// even when a count is already held.
int GetMergeTipData() { return mergeTip.emplace(LoadIntValue(Own(Key::MergeTip))); }
int MergeTip() { return mergeTip ? *mergeTip : GetMergeTipData(); }

void SaveCustomizeActivityRedDotCheckData(const std::string& check) {
  SaveStringValue(Own(Key::CustomizeActivityRedDotCheck), check);
}
std::string LoadCustomizeActivityRedDotCheckData() { return LoadStringValue(Own(Key::CustomizeActivityRedDotCheck)); }
void DeletCustomizeActivityRedDotCheckData() { DeleteKey(Own(Key::CustomizeActivityRedDotCheck)); }

void SaveLotteryExtraTip(bool shown) { SaveBoolValue(Own(Key::LotteryExtraTip), shown); }
bool LoadLotteryExtraTip() { return LoadBoolValue(Own(Key::LotteryExtraTip)); }
void DeleteLotteryExtraTip() { DeleteKey(Own(Key::LotteryExtraTip)); }

void SaveFirstGameAnlysis(const std::vector<int>& sentEventIds) {
  SaveStringValue(Own(Key::GameAnlysis), ToJson(sentEventIds));
}
std::vector<int> LoadFirstGameAnlysis() {
  // Missing and unreadable text alike end as an empty list, and no reason is reported here.
  return TryFromJson<std::vector<int>>(LoadStringValue(Own(Key::GameAnlysis))).value_or(std::vector<int>{});
}

// Kept for each account, unlike the BeAttackTip time, which the whole device shares.
void SaveBeAttackedData(std::int64_t time) { SaveLongValue(Own(Key::BeAttacked), time); }
std::int64_t LoadBeAttackedData() { return LoadLongValue(Own(Key::BeAttacked)); }
void DeletBeAttackedData() { DeleteKey(Own(Key::BeAttacked)); }

}  // namespace PlayerProfile
