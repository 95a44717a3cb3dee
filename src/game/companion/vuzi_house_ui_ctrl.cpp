#include "game/companion/vuzi_house_ui_ctrl.h"

#include "game/map/view/map_object.h"

REGISTER_COMPONENT(VuziHouseUICtrl)

using enum VuziUIType;

void VuziHouseUICtrl::OnCreate() {
  vuziInfoButton->onValueChanged.Add(this, &VuziHouseUICtrl::VuziInfoToggleValueChanged);
  houseBuyButton->onValueChanged.Add(this, &VuziHouseUICtrl::HouseBuyToggleValueChanged);
  emotionButton->onValueChanged.Add(this, &VuziHouseUICtrl::EmotionToggleValueChanged);
}

void VuziHouseUICtrl::VuziInfoToggleValueChanged(bool on) {
  if (on) ShowTab(VuziInfo);
}

void VuziHouseUICtrl::HouseBuyToggleValueChanged(bool on) {
  if (on) ShowTab(VuziSkin);
}

void VuziHouseUICtrl::EmotionToggleValueChanged(bool on) {
  if (on) ShowTab(VuziEmotion);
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
