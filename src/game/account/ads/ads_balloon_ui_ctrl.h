// Offers the video that opens an advertising balloon.
#pragma once

#include "game/account/ads/ads_offer_window.h"

class MapObject;

class AdsBalloonUICtrl : public AdsOfferWindow {
 public:
  void OnShow(Loan<MapObject> balloon);

 private:
  data::VideoAdType Kind() const override { return data::VideoAdTypeBalloon; }

  BINDINGS(AdsBalloonUICtrl, watchButton, rewardCells)
};
