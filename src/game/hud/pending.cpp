/*
 * Defines members of many HUD types with bodies that leave their arguments unused. The void ones
 * change nothing, the handle getters give an empty handle, and the two panel getters still take a
 * panel from its pool. Registrations stand among them, beside the types they name.
 */
#include "base/pending.h"
#include "game/hud/base_camp_ui_ctrl.h"
#include "game/hud/biological_recovery_model.h"
#include "game/hud/blind_box_generate_components.h"
#include "game/hud/buy_numerical_value_button.h"
#include "game/hud/dead_land_purification_component.h"
#include "game/hud/dead_land_tip_component.h"
#include "game/hud/defensive_scene_ui_ctrl.h"
#include "game/hud/fight_seallock_tip_component.h"
#include "game/hud/map_loading_ui_ctrl.h"
#include "game/hud/map_panels.h"
#include "game/hud/output_receive_item.h"
#include "game/hud/pre_collect_gold_bar_component.h"
#include "game/hud/progress_bar.h"
#include "game/hud/seallock_tip_component.h"
#include "game/hud/sprite_slider.h"
#include "game/hud/timer_progress_bars.h"
#include "game/hud/weather_change_device_progressbar.h"

// None of these four keeps a timer, a range or a value, so their order does not matter and nothing
// has to be undone afterwards.
PENDING void SpriteSlider::Init(bool showText, std::string_view layerName, int layerIndex, int der) {}
PENDING void SpriteSlider::SetTimer(int timer, float maxValue, int der) {}
PENDING void SpriteSlider::SetTimer(const TimeFormData& timeFormData, float maxValue, int der) {}
PENDING void SpriteSlider::SetValue(float progress, int der) {}
REGISTER_COMPONENT(SpriteSlider)

PENDING void BaseTimerProgressBar::Refresh(const TimeFormData& timer, float totalTime, int der) {}
PENDING void BaseTimerProgressBar::RefreshBarState(bool full) {}
PENDING void BaseTimerProgressBar::UpdateBar() {}
// Has no effect on the bar, however often it is called and whether or not Refresh came first.
PENDING void BaseTimerProgressBar::Clear() {}
// Only these two names are registered here, not BaseTimerProgressBar.
REGISTER_COMPONENT(ProductionBar)
REGISTER_COMPONENT(SurvivalProgressbar)

PENDING void WeatherChangeDeviceProgressbar::Refresh(int taskCount, int maxCount) {}
REGISTER_COMPONENT(WeatherChangeDeviceProgressbar)

PENDING void OutputReceiveItem::Init(int rewardId) {}
PENDING void OutputReceiveItem::InitSpriteSlider(Handle<MapObject> mapObject) {}
REGISTER_COMPONENT(OutputReceiveItem)

PENDING void PoolMgr::RecycleProgressBar(Handle<ProgressBar> bar) {}

PENDING void BlindBoxGenerateComponents::PlayEffect(const TipFlyMessage&) {}
PENDING void BlindBoxGenerateComponents::SetLayer(std::string, int) {}
// Empty at each call, so a caller that tests the handle takes its branch for no camp UI.
PENDING Handle<BaseCampUICtrl> BaseCampUICtrl::Instance() { return {}; }
PENDING Handle<Button> BaseCampUICtrl::LotteryButton() const { return {}; }
PENDING void BuyNumericalValueButton::InitData(int, int, bool) {}
REGISTER_COMPONENT(BuyNumericalValueButton)
PENDING void BiologicalRecoveryModel::RemoveAllMonster() {}

// Neither the slider's presence nor the progress is remembered, so a later call can't build on an
// earlier one.
PENDING void MapLoadingUICtrl::SetInfo(bool needSlider) {}
PENDING void MapLoadingUICtrl::SetMapLoadValue(float progress) {}

PENDING void DeadLandTipComponent::ShowSliderComponent(int min, int now, int max, Point point, bool showText) {}
PENDING void DeadLandTipComponent::ClearDeadLandTip() {}
// Draws nothing, so the sorting layer and base order have no bearing, and ClearDeadLandTip has
// nothing to take down.
PENDING void DeadLandTipComponent::Show(int min, int now, int max, std::string_view sortingLayer, int baseOrder,
                                        bool showText) {}

PENDING void DeadLandPurificationComponent::ClearDeadLandTip() {}

PENDING void SeallockTipComponent::ClearAllSeallockTipComponent() {}

PENDING void FightSeallockTipComponent::ClearAllSeallockTipComponent() {}

PENDING void BiologicalRecoveryModel::DisableBiologicalModel() {}

// The loan comes by value and is not kept, so it ends with the call. The popup's subject and any
// completion set earlier stay as they were.
PENDING void BuyResourceInGameCtrl::InitUI(int, int, Article, const std::string&, int, Loan<MapObject>) {}
PENDING void PrayForRainInGameCtrl::InitUI(const std::string&, Loan<MapObject>) {}
// The position is not used: the panel comes with whatever transform the pool gives it, and placing
// it is left to the caller.
PENDING Loan<BuyResourceInGameCtrl> GetBuySpecialBallViewCtrl(Vec3) { return PoolMgr_BuyResourceInGameCtrl.Get(); }
PENDING Loan<PrayForRainInGameCtrl> GetPrayForRainInGameCtrl(Vec3) { return PoolMgr_PrayForRainInGameCtrl.Get(); }
REGISTER_COMPONENT(BuyResourceInGameCtrl)
REGISTER_COMPONENT(PrayForRainInGameCtrl)

PENDING void DefensiveSceneUICtrl::ShowMenu(Loan<MapObject>, SemicircleComponentType) {}
PENDING void DefensiveSceneUICtrl::HideMenu() {}

PENDING void SeallockTipComponent::Show(Ref<const MapUnlockTableData>, Vec3) {}
// The answer is the same for any argument and does not depend on an earlier Show, so a caller that
// asks first will go on as if no such tip stood there.
PENDING bool SeallockTipComponent::AlreadyExists(int) { return false; }
PENDING void SeallockTipComponent::AutoUnlockSeallock() {}

PENDING void DeadLandPurificationComponent::ShowSliderComponent(Ref<const DeadLandTableData>, Point) {}
PENDING void DeadLandPurificationComponent::Show(Ref<const DeadLandTableData>) {}

PENDING void PreCollectGoldBarComponent::Clear() {}

PENDING void BaseCampUICtrl::PlayLotteryEffect() {}
PENDING Handle<Node> BaseCampUICtrl::VuziTipTransform() const { return {}; }

// Empty like BaseCampUICtrl::Instance, so a test of the handle fails here too, and LotteryButton
// gives no button to listen to.
PENDING Handle<DefensiveSceneUICtrl> DefensiveSceneUICtrl::Instance() { return {}; }
PENDING Handle<Button> DefensiveSceneUICtrl::LotteryButton() const { return {}; }
PENDING void DefensiveSceneUICtrl::PlayLotteryEffect() {}
