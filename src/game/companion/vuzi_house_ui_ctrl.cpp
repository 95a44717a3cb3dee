/*
 * Switches the house screen between its tabs. Both a toggle that goes on and SetMapObject lead to
 * ShowTab, which activates one panel, hides the others and fills the one shown. SetMapObject has
 * to come first, because ShowTab does nothing without a companion.
 */
#include "game/companion/vuzi_house_ui_ctrl.h"

#include "game/map/view/map_object.h"

REGISTER_COMPONENT(VuziHouseUICtrl)
REGISTER_COMPONENT(VuziHouseView)

using enum VuziUIType;

void VuziHouseUICtrl::OnCreate() {
  view->vuziInfoButton->onValueChanged.Add(this, &VuziHouseUICtrl::VuziInfoToggleValueChanged);
  view->houseBuyButton->onValueChanged.Add(this, &VuziHouseUICtrl::HouseBuyToggleValueChanged);
  view->emotionButton->onValueChanged.Add(this, &VuziHouseUICtrl::EmotionToggleValueChanged);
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
  view->houseBuyInterface->SetMapObject(vuzi);
  // Set without notifying, or the toggle's listener would call ShowTab as well and the tab would
  // be filled twice.
  ToggleOf(tab).SetIsOnWithoutNotify(true);
  ShowTab(tab);
}

void VuziHouseUICtrl::OnCloseButtonClick() {
  view->houseBuyInterface->DisposeSkinReplace();
  Close();
}

void VuziHouseUICtrl::ShowTab(VuziUIType tab) {
  if (!vuzi_) return;
  view->vuziInfoInterface->SetActive(tab == VuziInfo);
  view->houseBuyInterface->SetActive(tab == VuziSkin);
  view->emotionInterface->SetActive(tab == VuziEmotion);
  switch (tab) {
    case VuziInfo:
      return view->vuziInfoInterface->Show(*vuzi_);
    case VuziSkin:
      return view->houseBuyInterface->Show();
    case VuziEmotion:
      return view->emotionInterface->Show();
  }
}

Toggle& VuziHouseUICtrl::ToggleOf(VuziUIType tab) const {
  // The array follows the order of VuziUIType: VuziSkin has the value 1 and picks houseBuyButton.
  // A change to the enum's order needs the same change here.
  return *std::array{view->vuziInfoButton, view->houseBuyButton, view->emotionButton}[static_cast<int>(tab)];
}
