// The screen of the companion's house, with a tab each for its name and satiety, its skins and its emotions.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/companion/house_emotion_tab.h"
#include "game/companion/house_info_tab.h"
#include "game/companion/house_skin_tab.h"
#include "ui/ui_base.h"

enum class VuziUIType { VuziInfo, VuziSkin, VuziEmotion };

/// The widgets of the house screen: a toggle for each tab, and the tabs. The window itself pops its panel in and
/// closes by its close button.
class VuziHouseView : public BindableView {
 public:
  Handle<Toggle> houseBuyButton, emotionButton, vuziInfoButton;
  Handle<VuziHouseUI_HouseBuyInterface> houseBuyInterface;
  Handle<VuziHouseUI_EmotionInterface> emotionInterface;
  Handle<VuziHouseUI_VuziInfoInterface> vuziInfoInterface;
  BINDINGS(VuziHouseView, houseBuyButton, emotionButton, vuziInfoButton, houseBuyInterface, emotionInterface,
           vuziInfoInterface)
};

class VuziHouseUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// After showing: the first tab, and the companion that all of them are about.
  void SetMapObject(VuziUIType tab, Loan<MapObject> vuzi);

 private:
  void OnCloseButtonClick() override;
  void ShowTab(VuziUIType tab);
  // A tab shows as its toggle goes on; the group turns the others off.
  void VuziInfoToggleValueChanged(bool on);
  void HouseBuyToggleValueChanged(bool on);
  void EmotionToggleValueChanged(bool on);
  Toggle& ToggleOf(VuziUIType tab) const;

  Handle<VuziHouseView> view;
  Loan<MapObject> vuzi_;
  BINDINGS(VuziHouseUICtrl, view)
};
