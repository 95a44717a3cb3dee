// Offers the video that opens an advertising box, and shows which of the day's stages is next.
#pragma once

#include "game/account/ads/ads_offer_window.h"

class MapObject;

class AdsBoxUICtrl : public AdsOfferWindow {
 public:
  void OnShow(Loan<MapObject> box);

 private:
  data::VideoAdType Kind() const override { return data::VideoAdTypeBox; }

  std::vector<Handle<Image>> stageMasks;
  BINDINGS(AdsBoxUICtrl, watchButton, rewardCells, stageMasks)
};
