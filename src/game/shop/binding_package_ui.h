// The gift centre's panel of the account-binding gift: sign-in buttons, the binding, and the claim of the reward.
#pragma once

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "game/account/third_party_info.h"
#include "game/shop/gift_ui_model.h"
#include "ui/bindable_view.h"

// One reward cell; Fill writes its icon and count and hides the cell when there is no reward for
// it.
class BindingPackageItem : public BindableView {
 public:
  Handle<Image> icon;
  Handle<Label> count;
  BINDINGS(BindingPackageItem, icon, count)
};

class BindingPackageUI : public BindableView {
 public:
  /// The binding entry last listed.
  static inline Ref<GiftActivityData> data;

  // Redraws from the model's state; the entry passed in is not read.
  void Show(Ref<GiftActivityData> entry);
  void RefreshUI();
  void ThirdPartyLogin(data::PlatformType platform);

 private:
  void OnAwake() override;
  void Fill(const std::vector<Handle<BindingPackageItem>>& cells, float firstScale, float restScale);

  Handle<Label> bindingPackageTileText, bingingPackageDesText, rewardText1, rewardText2, getRecieveButtonText;
  Handle<Node> notYieldBind, hasBoundPanel;
  Handle<Button> signByFacebookButton, signByAppleButton, signByGoogleButton, getRecieveButton;
  // rewardList1 holds the cells filled while the account is unbound, rewardList2 those filled once
  // it is bound.
  std::vector<Handle<BindingPackageItem>> rewardList1, rewardList2;
  // While true, ThirdPartyLogin answers a further sign-in press with a tip instead of starting
  // another login.
  bool binding = false;
  // What the last successful platform login returned.
  ThirdPartyInfo currentThirdPartyInfo;
  BINDINGS(BindingPackageUI, bindingPackageTileText, bingingPackageDesText, rewardText1, rewardText2,
           getRecieveButtonText, notYieldBind, hasBoundPanel, signByFacebookButton, signByAppleButton,
           signByGoogleButton, getRecieveButton, rewardList1, rewardList2)
};
