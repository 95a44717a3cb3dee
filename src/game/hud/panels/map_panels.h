// The panels over an object of the map that sell something, or ask to use a weather charm.
#pragma once

#include "game/hud/panels/map_popup.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "resources/view_pool.h"
#include "tables/article.h"

/// Also closes on a long press, and when the map is left.
class OfferPanel : public MapPopup {
 protected:
  void Present(int id, const std::string& description, Loan<MapObject> object);
  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<Image> iconImage;
  Handle<Label> desText;
  BINDINGS(OfferPanel, iconImage, desText)
};

class BuyResourceInGameCtrl : public OfferPanel {
 public:
  /// `diamonds` stand in for what the player lacks of the price.
  using Completion = std::function<void(bool bought, int diamonds, Loan<MapObject> param)>;

  /// Drops the completion.
  void InitUI(int id, int rewardId, Article costItem, const std::string& desStr, int timer, Loan<MapObject> param);

  /// Runs once for each filling.
  Completion Event_InteractionComplete;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Dismiss() override { Finish(false, 0); }
  void Finish(bool bought, int diamonds);

  int timer_ = 0;

  Handle<Label> timeText;
  Handle<BuyNumericalValueButton> buyNumericalValueButton;
  BINDINGS(BuyResourceInGameCtrl, timeText, buyNumericalValueButton)
};

class PrayForRainInGameCtrl : public OfferPanel {
 public:
  /// Drops the completion.
  void InitUI(const std::string& desStr, Loan<MapObject> param);

  std::function<void(bool confirmed, Loan<MapObject> param)> Event_InteractionComplete;

 private:
  void OnAwake() override;
  void Dismiss() override { Finish(false); }
  void Finish(bool confirmed);

  Handle<Button> sureButton;
  Handle<Label> sureText;
  BINDINGS(PrayForRainInGameCtrl, sureButton, sureText)
};

/// The price of upgrading an object.
class UpgradeFlowerViewCtrl : public MapPopup {
 public:
  /// Drops the listeners.
  void InitUI(Article costItem, Loan<MapObject> param);

  /// Whether the player holds the price, the object, and the diamonds that stand in for the rest.
  Event<bool, Loan<MapObject>, int> Event_UpgradeFlowerComplete;

 private:
  void OnAwake() override;
  void Dismiss() override { Event_BuyNumericalValueButtonClickHandler(false, 0); }
  void Event_BuyNumericalValueButtonClickHandler(bool result, int costDiamond);

  Handle<Image> costWaterImage;
  Handle<BuyNumericalValueButton> buyNumericalValueButton;
  BINDINGS(UpgradeFlowerViewCtrl, costWaterImage, buyNumericalValueButton)
};

inline ViewPool<BuyResourceInGameCtrl> PoolMgr_BuyResourceInGameCtrl{"BuyResourceInGameCtrl"};
inline ViewPool<PrayForRainInGameCtrl> PoolMgr_PrayForRainInGameCtrl{"PrayForRainInGameCtrl"};
inline ViewPool<UpgradeFlowerViewCtrl> PoolMgr_UpgradeFlowerViewCtrl{"UpgradeFlowerViewCtrl"};

// These take a panel from its pool, and put it on the map at that place.
Loan<BuyResourceInGameCtrl> GetBuySpecialBallViewCtrl(Vec3 position);
Loan<PrayForRainInGameCtrl> GetPrayForRainInGameCtrl(Vec3 position);
Loan<UpgradeFlowerViewCtrl> GetUpgradeFlowerViewCtrl(Vec3 position);
