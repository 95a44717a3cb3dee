// The house screen's tab in which skins are bought and chosen.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "game/companion/skin_model.h"
#include "ui/kd_scroll_view.h"

class VuziHouseUI_HouseBuyItem : public KDScrollViewItem {
 public:
  Event<VuziHouseUI_HouseBuyItem&> Event_VuziSkinBuy;
  Event<VuziHouseUI_HouseBuyItem&> Event_VuziSkinSelect;

  const Ref<SkinModel_Data>& Data() const { return data_; }
  void Show(Ref<SkinModel_Data> skin, bool isSelect);
  void SlideIn();
  void PlaySelect();
  void PlayDeselect();

 private:
  void OnAwake() override;
  void OnUseButtonClick();
  void ShowMark(bool selected);

  Handle<Node> itemOutline, skinBeSelected, skinBeSelectedBG, skinBeSelectedIcon;
  Handle<Image> skinIcon;
  Handle<Label> skinNmaeText, skinDesText, SkinBuyPriceText;
  Handle<Button> skinKuangButton, skinBuyButton;
  Ref<SkinModel_Data> data_;
  Tween markAnimation_;
  BINDINGS(VuziHouseUI_HouseBuyItem, itemOutline, skinBeSelected, skinBeSelectedBG, skinBeSelectedIcon, skinIcon,
           skinNmaeText, skinDesText, SkinBuyPriceText, skinKuangButton, skinBuyButton)
};

class VuziHouseUI_HouseBuyInterface : public BindableView {
 public:
  void SetMapObject(Loan<MapObject> wearer);
  /// Starts from the skin that the wearer shows: a choice that was not applied is forgotten.
  void Show();
  /// Reports the chosen skin and puts it on, if it is another one.
  void DisposeSkinReplace();

 private:
  void OnAwake() override;
  void FillList();
  void EventVuziHouseSelectHandler(VuziHouseUI_HouseBuyItem& cell);
  void EventVuziHouseBuyHandler(VuziHouseUI_HouseBuyItem& cell);

  Handle<KDScrollView> kDScrollView;
  Loan<MapObject> wearer_;
  std::vector<Ref<SkinModel_Data>> skinDatas_;  ///< The wearer's, as the tab was last shown.
  Ref<SkinModel_Data> curSelectData_;           ///< Chosen in the tab, and put on when the screen closes.
  BINDINGS(VuziHouseUI_HouseBuyInterface, kDScrollView)
};
