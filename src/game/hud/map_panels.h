// Panels that float over a map object and ask for a price or a confirmation. Each goes back to its pool by itself.
#pragma once

#include "resources/view_pool.h"
#include "tables/article.h"

class MapObject;

class BuyResourceInGameCtrl : public Component {
 public:
  /// `diamonds` stand in for what the player lacks of the price.
  using Completion = std::function<void(bool bought, int diamonds, Loan<MapObject> param)>;

  /// Drops the completion.
  void InitUI(int id, int rewardId, Article costItem, const std::string& desStr, int timer, Loan<MapObject> param);

  Completion Event_InteractionComplete;
};

class PrayForRainInGameCtrl : public Component {
 public:
  /// Drops the completion.
  void InitUI(const std::string& desStr, Loan<MapObject> param);

  std::function<void(bool confirmed, Loan<MapObject> param)> Event_InteractionComplete;
};

inline ViewPool<BuyResourceInGameCtrl> PoolMgr_BuyResourceInGameCtrl{"BuyResourceInGameCtrl"};
inline ViewPool<PrayForRainInGameCtrl> PoolMgr_PrayForRainInGameCtrl{"PrayForRainInGameCtrl"};

/// These take a panel from its pool, and put it on the map at that place.
Loan<BuyResourceInGameCtrl> GetBuySpecialBallViewCtrl(Vec3 position);
Loan<PrayForRainInGameCtrl> GetPrayForRainInGameCtrl(Vec3 position);
