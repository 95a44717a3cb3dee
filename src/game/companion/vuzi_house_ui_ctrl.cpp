#include "game/companion/vuzi_house_ui_ctrl.h"

#include "game/map/view/map_object.h"

REGISTER_COMPONENT(VuziHouseUICtrl)

using enum VuziUIType;

void VuziHouseUICtrl::OnCreate() {
  for (const VuziUIType tab : {VuziInfo, VuziSkin, VuziEmotion}) {
    ToggleOf(tab).onValueChanged.Add(this, [this, tab](bool on) {
      if (on) ShowTab(tab);
    });
  }
}

void VuziHouseUICtrl::SetMapObject(VuziUIType tab, Loan<MapObject> vuzi) {
  vuzi_ = vuzi;
  houseBuyInterface->SetMapObject(vuzi);
  ToggleOf(tab).SetIsOnWithoutNotify(true);
  ShowTab(tab);
}

void VuziHouseUICtrl::OnCloseButtonClick() {
  houseBuyInterface->DisposeSkinReplace();
  Close();
}

void VuziHouseUICtrl::ShowTab(VuziUIType tab) {
  if (!vuzi_) return;
  vuziInfoInterface->SetActive(tab == VuziInfo);
  houseBuyInterface->SetActive(tab == VuziSkin);
  emotionInterface->SetActive(tab == VuziEmotion);
  switch (tab) {
    case VuziInfo:
      return vuziInfoInterface->Show(*vuzi_);
    case VuziSkin:
      return houseBuyInterface->Show();
    case VuziEmotion:
      return emotionInterface->Show();
  }
}

Toggle& VuziHouseUICtrl::ToggleOf(VuziUIType tab) const {
  return *std::array{vuziInfoButton, houseBuyButton, emotionButton}[static_cast<int>(tab)];
}
