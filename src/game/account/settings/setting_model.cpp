/*
 * Holds the switches as one int, with the language in `L10Mgr`, and moves both between the
 * profile, the server and the running game. A stored or received value goes through `Apply`, which
 * replaces the whole state; a single change goes through `ChangeSwitch`, which applies it and then
 * sends the packed whole. `RegisterSettingModel` hooks loading, reconnection and logout into
 * `ModelMgr`. The platforms bound to the account are kept here too, but outside the packed form.
 */
#include "game/account/settings/setting_model.h"

#include <bit>

#include "engine/application.h"
#include "framework/player_profile.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/map/manager/map_mgr.h"
#include "game/shop/binding_package_model.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"
#include "storage/cache_rows.h"
#include "tables/table_data_mgr.h"

namespace SettingModel {
namespace {

using enum SwitchSettingEnum;

constexpr int kLanguageBits = 16;
constexpr int kLanguageMask = (1 << kLanguageBits) - 1;
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;
constexpr int kRenamedEvent = 12002;

constexpr int BitsOf(std::same_as<SwitchSettingEnum> auto... settings) { return (static_cast<int>(settings) | ...); }

// One less than twice the highest bit: 2048 * 2 - 1 = 4095, twelve ones. A switch added above it
// must take its place here, or `DeserializeSetting` masks its bit away.
constexpr int kEverySwitch = BitsOf(No_Five_Nerge_Tip) * 2 - 1;
// 4095 without 16, 32, 1024 and 2048 leaves 975.
constexpr int kDefaultSwitches =
    kEverySwitch & ~BitsOf(Overlapping, ClickConfirm, Lottery_Animation, No_Five_Nerge_Tip);

/// The state of every switch, one bit each, as in the packed form.
int SwitchDic = kDefaultSwitches;
std::set<data::PlatformType> bondHashSet;

/// 0 stands for no settings.
void Apply(int packed) {
  packed != 0 ? DeserializeSetting(packed) : InitializeDefaultSetting();
  RefeshGameSetting();
}

void UseLanguage(const Ref<const LanguageTableData>& language) {
  if (language != CurrentLanguage()) SettingLanguage(language);
}

void StopMusic() {
  SoundMgr::StopGameBG();
  for (const SDEnum ambience : {Sounds::kRain, Sounds::kWind, Sounds::kNight}) SoundMgr::StopGameVoice(ambience);
}

// Bit n of the reply stands for the platform with the value n: 6 is binary 110, so platforms 1 and
// 2. The loop only adds to the set, which must therefore be cleared before another account's
// reply.
void OnBoundPlatforms(const network::GetBindPlatTypeDataResponse& reply) {
  for (int platform = data::PlatformType_MIN; platform <= data::PlatformType_MAX; ++platform) {
    if (!data::PlatformType_IsValid(platform) || (reply.data() >> platform & 1) == 0) continue;
    bondHashSet.insert(static_cast<data::PlatformType>(platform));
    BindingPackageModel::Initialization();
  }
}

void Load(const network::GetLoginDataResponse& serverData) {
  Apply(serverData.game().setting().switch_());
  GameMgr::GameNetMgr().Send(cmd::GetBindPlatformDataRequest,
                             OnReply<network::GetBindPlatTypeDataResponse>(OnBoundPlatforms));
}

void Save() {
  // After a logout there is no language, and `SerializeSetting` dereferences it without a check;
  // the save is then skipped.
  if (CurrentLanguage()) PlayerProfile::SaveSettingData(SerializeSetting());
}

// Enforces the super card's rule once a card has run out: the next map load turns `AudoCollect` on
// again and tells the server.
void CheckMonthCard() {
  if (!MonthCardModel::HasSuperCard() && !IsOn(AudoCollect)) ChangeSwitch(AudoCollect, true);
}

void Initialize() {
  // Functions rather than values, so that each call reads the current bit.
  SoundMgr::Context().musicOn = [] { return IsOn(Music); };
  SoundMgr::Context().soundOn = [] { return IsOn(Sound); };
  PlayerProfile::onSaveAll.Add(Save);
  MapMgr::OnMapLoadFinish.Add(CheckMonthCard);
  GameMgr::Event_MapIndexChange.Add(SaveMapCamera);
}

void Logout() {
  bondHashSet.clear();
  SwitchDic = kDefaultSwitches;
  L10Mgr::SetCurrentLanguage({});
}

}  // namespace

void InitializeSettingData() { Apply(PlayerProfile::GetSettingData()); }

void InitializeDefaultSetting() {
  SwitchDic = kDefaultSwitches;
  UseLanguage(L10Mgr::GetDeviceLanguageData());
}

bool IsOn(SwitchSettingEnum setting) { return (SwitchDic & BitsOf(setting)) != 0; }

void UpdateSwitch(SwitchSettingEnum setting, bool on) {
  // The bit changes first, because the music callback and `RefeshGameSetting` look at it through
  // `IsOn` and must find the new state.
  SwitchDic = on ? SwitchDic | BitsOf(setting) : SwitchDic & ~BitsOf(setting);
  if (setting == Music && on) SoundMgr::PlayGameBGM();
  if (setting == Music && !on) StopMusic();
  if (setting == Sound && !on) SoundMgr::StopVioce(SoundPlayType::SINGLR);
  if (setting == FrameRate) RefeshGameSetting();
}

void ChangeSwitch(SwitchSettingEnum setting, bool on) {
  UpdateSwitch(setting, on);
  SendSetting();
}

int GetIndexOfSwitchSetting(SwitchSettingEnum setting) { return std::countr_zero(static_cast<unsigned>(setting)); }
void RefeshGameSetting() { Application::SetTargetFrameRate(IsOn(FrameRate) ? kHighFrameRate : kLowFrameRate); }

Ref<const LanguageTableData> CurrentLanguage() { return L10Mgr::CurrentLanguage(); }

void SettingLanguage(Ref<const LanguageTableData> language) {
  L10Mgr::SetCurrentLanguage(std::move(language));
  TextExpansion::ChangeTextLanguage();
  Event_ChangeLanguage.Raise();
}

// Switches 975 with language id 10 give 975 * 65536 + 10 = 63897610. There must be a current
// language.
int SerializeSetting() { return SwitchDic << kLanguageBits | (CurrentLanguage()->id & kLanguageMask); }

void DeserializeSetting(int packed) {
  SwitchDic = packed >> kLanguageBits & kEverySwitch;
  const auto language = TableDataMgr::TryGetSingleLanguageTableData(packed & kLanguageMask);
  UseLanguage(language ? language : L10Mgr::GetDeviceLanguageData());
}

void SendSetting() {
  network::UpdateGameSettingEvent event;
  event.set_switch_(SerializeSetting());
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateGameSetting, event);
}

std::set<data::PlatformType> BondHashSet() { return bondHashSet; }

void BindThirdParty(data::PlatformType platform) {
  bondHashSet.insert(platform);
  BindingPackageModel::Event_BoundHashChange.Raise(platform);
}

void ModifyName(const std::string& name) {
  // Worked out once, before the name changes, so that the supplies, the analytics event and the
  // server message carry the same price.
  const int price = PlayerModel::GameData().ModifiedNameCount() > 0 ? PlayerModel::ModifyNameDiamond() : 0;
  if (price != 0) ComUtil::ModifySupplies(data::VariableDiamond, -price);
  GameAnalysisMgr::GameAnalysisMethod(kRenamedEvent, price);
  PlayerModel::ModifyName(name);
  network::UpdateNicknameEvent event;
  event.set_nickname(name);
  event.set_diamond(price);
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateNickname, event);
}

}  // namespace SettingModel

void RegisterSettingModel() {
  using namespace SettingModel;
  ModelMgr::RegisterModel({.Initialize = Initialize,
                           .LoadGameDataFromLocal = [] { SqliteMgr_SceneVideoCamera::LoadTable(); },
                           .LoadGameDataFromServer = Load});
  // A reconnection runs `Load` again, which only adds platforms, hence the clearing at the
  // disconnect.
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = [] { bondHashSet.clear(); }, .OnManualReconnection = Load});
  ModelMgr::RegisterLogout({.Logout = Logout});
}
