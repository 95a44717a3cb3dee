/*
 * Gives bodies to functions of the settings, purchase, analytics, ads and third-party code in one
 * place. Many of them accept a call and do nothing, or return a fixed answer, so a call that
 * returns normally does not show that anything took place. A few do work: device facts are read
 * from the platform layer, a restart is passed to the application, and the map setup moves the
 * camera.
 */
#include "base/pending.h"
#include "game/account/analytics/analytics_sdk_mgr.h"
#include "game/account/analytics/attribution_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/map/input/screen_gesture_tool.h"

#include "engine/application.h"
#include "game/account/ads/ads_balloon_ui_ctrl.h"
#include "game/account/ads/ads_box_ui_ctrl.h"
#include "game/account/ads/adversting_model.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/month_card_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/third_party_avatar_mgr.h"
#include "game/account/third_party_mgr.h"
#include "platform/device.h"

PENDING std::string QVNativeBridge::GetAppVersion() { return "1.0.0"; }
// `PlayerModel::UpdateAccountData` stores this as the equipment id of an account that has none. It
// has to be non-empty, or the account would count as lacking one at every such update.
PENDING std::string QVNativeBridge::GetEquipmentTag() { return "||||desktop|"; }
PENDING std::string QVNativeBridge::GetDeviceInfo() {
  return Device::Facts().model + "-" + Device::Facts().operatingSystem;
}
PENDING std::string QVNativeBridge::GetDeviceCountry() { return Device::Facts().country; }
PENDING std::string QVNativeBridge::GetDeviceLanguage() { return Device::Facts().language; }
PENDING bool QVNativeBridge::ShowNativeQuitDialog() { return false; }
PENDING void QVNativeBridge::RestartApplication() { Application::Restart(); }

PENDING void ThirdPartyMgr::Initialize() {}
// The result is a reference, so the empty info is a static that outlives the call; all callers
// share the same object.
PENDING const ThirdPartyInfo& ThirdPartyMgr::CurrentInfo() {
  static const ThirdPartyInfo none;
  return none;
}
// Neither callback is called, so the caller hears of no success and no failure.
PENDING void ThirdPartyMgr::LoginIntent(data::PlatformType, SuccessCallback, FailureCallback) {}
PENDING void ThirdPartyMgr::Logout(data::PlatformType) {}

PENDING void GameAnalysisMgr::StartAttribution() {}
PENDING void GameAnalysisMgr::Initialize() {}
// The repair window reports each chosen row through this overload. Like the overloads below, it
// has no effect, so callers need no check before reporting.
PENDING void GameAnalysisMgr::GameAnalysisMethod(int) {}
PENDING void GameAnalysisMgr::GameAnalysisMethod(int, int) {}
PENDING void GameAnalysisMgr::GameAnalysisMethod(int, float) {}
PENDING void GameAnalysisMgr::GameAnalysisMethod(int, const std::string&) {}
PENDING void GameAnalysisMgr::GameAnalysisMethod(int, const std::string&, int) {}
PENDING void GameAnalysisMgr::GameAnalysisMethod(int, const std::string&, const std::string&) {}

// Automatic collecting is the one setting that reads as on. The answer depends on the argument
// alone and not on anything stored.
PENDING bool SettingModel::IsOn(SwitchSettingEnum setting) { return setting == SwitchSettingEnum::AudoCollect; }

PENDING void SettingModel::InitializeSettingData() {}
// The set is returned by value and is empty, so a loop over it runs zero times.
PENDING std::set<data::PlatformType> SettingModel::BondHashSet() { return {}; }

PENDING void AdverstingModel::LoadSwitch(bool adSwitch) {}

// A purchase never counts as being under way, whatever was called before.
PENDING bool PurchaseModel::IsPurchasing() { return false; }
PENDING ServerCallback PurchaseModel::VerifyOrderCallBack() { return {}; }

PENDING void ThirdPartyAvatarMgr::ClearCachedAvatar() {}

PENDING void AnalyticsSdkMgr::Initialization() {}
PENDING void AnalyticsSdkMgr::OnEvent(std::string_view name) {}

PENDING void AttributionMgr::SendAttributionEventRepeat(std::string_view token) {}

PENDING void PurchaseModel::InitPurchaseModel() {}

PENDING void QVNativeBridge::RestorePurchase() {}

// The sizes and the view rectangle are handed on, while `position` and `runTime` have no
// influence: the camera goes at once to scale 8.8 and to x 1, y 13, whatever the caller passes.
PENDING void SettingModel::MapInfoSetting(Vec3 position, float minSize, const Rect& viewRect, float maxSize,
                                          float runTime) {
  ScreenGestureTool::Init(minSize, viewRect, maxSize);
  ScreenGestureTool::ScaleCameraInstant(8.8f);
  ScreenGestureTool::MoveCameraInstant({1, 13, ScreenGestureTool::kCameraDepth});
}

PENDING void AdsBoxUICtrl::OnShow(Loan<MapObject>) {}

PENDING void AdsBalloonUICtrl::OnShow(Loan<MapObject>) {}

PENDING void ThirdPartyAvatarMgr::GetThirdPartyAvatar(const std::string&,
                                                      std::function<void(const std::string&, Ref<Sprite>)>) {}
// Empty braces make a bool false.
PENDING bool MonthCardModel::HasSuperCard() { return {}; }
PENDING void PurchaseModel::Purchase(recharge::RechargeItemType type, int value, int productId) {}
