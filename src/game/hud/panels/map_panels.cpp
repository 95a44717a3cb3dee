/*
 * Puts three panels on the map from their pools and carries the player's answer back to whoever
 * opened them. A getter places the panel, InitUI fills it and ties it to a map object, and a press
 * of its button or a dismissal ends in one handler that releases the object, recycles the panel
 * and reports last. InitUI drops whoever listened before, so a caller attaches its completion or
 * listener after InitUI.
 */
#include "game/hud/panels/map_panels.h"

#include "framework/com_util/number_texts.h"
#include "game/app/game_mgr.h"
#include "game/hud/hud_util.h"
#include "game/map/input/gesture_base_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BuyResourceInGameCtrl)
REGISTER_COMPONENT(PrayForRainInGameCtrl)
REGISTER_COMPONENT(UpgradeFlowerViewCtrl)

namespace {

constexpr float kScaleOnMap = 0.01f;
constexpr float kCameraSeconds = 0.2f;

struct Prayer {
  const char* icon;
  TextId caption;
};

/// Each weather has a shrine, which asks a price, and with the next id a charm, which does not.
std::optional<Prayer> PrayerOf(int id) {
  // The order must follow the ids, two to an entry: offsets 0 and 1 from the first id give rain, 2
  // and 3 wind, 4 and 5 night. Offset 3, for example, is 3 / 2 = 1, the wind.
  constexpr Prayer kPrayers[] = {
      {"icon_pray_for_rain", 221000018}, {"icon_pray_for_wind", 221000017}, {"icon_pray_for_night", 221000019}};
  if (id < ObjectId::PREFECT_PRAYING_DEVICE_RAIN || id > ObjectId::PRAYING_DEVICE_BROKEN_NIGHT) return {};
  return kPrayers[(id - ObjectId::PREFECT_PRAYING_DEVICE_RAIN) / 2];
}

enum class Rotation { Reset, Keep };

template <class Panel>
Loan<Panel> PutOnMap(ViewPool<Panel>& pool, Vec3 position, Rotation rotation = Rotation::Reset) {
  // A pooled panel may still have the transform of its last use, so scale and position are set at
  // each taking, and rotation too unless the caller keeps it.
  const Loan<Panel> panel = pool.Get();
  Node& node = panel->GetNode();
  if (rotation == Rotation::Reset) node.SetRotation(Vec3(0));
  node.SetLocalScale(kScaleOnMap);
  node.SetPosition(position);
  return panel;
}

}  // namespace

void OfferPanel::Present(int id, const std::string& description, Loan<MapObject> object) {
  const std::optional<Prayer> prayer = PrayerOf(id);
  Hud::ShowCampSprite(*iconImage, prayer ? prayer->icon : "icon_special_ball");
  desText->SetText(description);
  // The object's place is read here, before the loan is moved into OpenOn and `object` is left
  // empty.
  ScreenGestureTool::MoveCamera(object->topTransform->Position(), kCameraSeconds);
  OpenOn(std::move(object));
}

void OfferPanel::OnEnable() {
  MapPopup::OnEnable();
  GestureBaseMgr::Event_LongPress.Add(this, [this] { Dismiss(); });
  GameMgr::OnGameStateLeave.Add(this, [this] { Dismiss(); });
}

void OfferPanel::OnDisable() {
  MapPopup::OnDisable();
  // Removal goes by owner, since the lambdas added in OnEnable could not be named again. Without
  // it a panel shown twice would be dismissed twice by one press.
  GestureBaseMgr::Event_LongPress.RemoveAll(this);
  GameMgr::OnGameStateLeave.RemoveAll(this);
}

void BuyResourceInGameCtrl::OnAwake() {
  buyNumericalValueButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(this, &BuyResourceInGameCtrl::Finish);
}

void BuyResourceInGameCtrl::InitUI(int id, int /*rewardId*/, Article costItem, const std::string& desStr, int timer,
                                   Loan<MapObject> param) {
  Event_InteractionComplete = nullptr;
  timer_ = timer;
  buyNumericalValueButton->InitData(costItem.id, costItem.count, true);
  Present(id, desStr, std::move(param));
  // Sets the countdown at once, so that a reused panel does not show the time of its last filling
  // until the next update.
  OnUpdate();
}

void BuyResourceInGameCtrl::OnUpdate() {
  const std::optional<float> seconds = Hud::RemainingSeconds(timer_);
  // The label's parent is switched, so whatever else hangs under it comes and goes with the time.
  timeText->GetNode().Parent()->SetActive(seconds.has_value());
  if (seconds) timeText->SetText(ComUtil::GetTimeStr2(*seconds));
}

void BuyResourceInGameCtrl::Finish(bool bought, int diamonds) {
  // Completion and object are both taken out before the panel goes back to its pool, as OnDisable
  // releases the object too and would leave nothing to report. The completion runs last, when it
  // may already take and fill this same panel again.
  const Completion completion = std::exchange(Event_InteractionComplete, nullptr);
  const Loan<MapObject> object = Release();
  PoolMgr_BuyResourceInGameCtrl.RecycleOne(this);
  if (completion && object) completion(bought, diamonds, object);
}

void PrayForRainInGameCtrl::OnAwake() {
  sureButton->onClick.Add(this, [this] { Finish(true); });
}

void PrayForRainInGameCtrl::InitUI(const std::string& desStr, Loan<MapObject> param) {
  Event_InteractionComplete = nullptr;
  // Read before `param` is moved into Present.
  const int id = param->Data()->Id();
  if (const std::optional<Prayer> prayer = PrayerOf(id)) TextExpansion::SetText(sureText, prayer->caption);
  Present(id, desStr, std::move(param));
}

void PrayForRainInGameCtrl::Finish(bool confirmed) {
  const auto completion = std::exchange(Event_InteractionComplete, nullptr);
  const Loan<MapObject> object = Release();
  PoolMgr_PrayForRainInGameCtrl.RecycleOne(this);
  if (completion && object) completion(confirmed, object);
}

void UpgradeFlowerViewCtrl::OnAwake() {
  buyNumericalValueButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, &UpgradeFlowerViewCtrl::Event_BuyNumericalValueButtonClickHandler);
}

void UpgradeFlowerViewCtrl::InitUI(Article costItem, Loan<MapObject> param) {
  Event_UpgradeFlowerComplete.Clear();
  costWaterImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(costItem.id));
  buyNumericalValueButton->InitData(costItem.id, costItem.count, true);
  OpenOn(std::move(param));
}

void UpgradeFlowerViewCtrl::Event_BuyNumericalValueButtonClickHandler(bool result, int costDiamond) {
  const Loan<MapObject> object = Release();
  PoolMgr_UpgradeFlowerViewCtrl.RecycleOne(this);
  // Raised even when no object was held, unlike the completions of the other two panels, so a
  // listener has to allow for an empty loan. The listeners stay until the next InitUI clears them.
  Event_UpgradeFlowerComplete.Raise(result, object, costDiamond);
}

Loan<BuyResourceInGameCtrl> GetBuySpecialBallViewCtrl(Vec3 position) {
  return PutOnMap(PoolMgr_BuyResourceInGameCtrl, position);
}

Loan<PrayForRainInGameCtrl> GetPrayForRainInGameCtrl(Vec3 position) {
  return PutOnMap(PoolMgr_PrayForRainInGameCtrl, position);
}

Loan<UpgradeFlowerViewCtrl> GetUpgradeFlowerViewCtrl(Vec3 position) {
  return PutOnMap(PoolMgr_UpgradeFlowerViewCtrl, position, Rotation::Keep);
}
