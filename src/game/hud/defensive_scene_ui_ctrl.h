// The HUD of the defence map.
#pragma once

#include "ui/ui_base.h"

class MapObject;
enum class SemicircleComponentType;

class DefensiveSceneUICtrl : public UIBase {
 public:
  /// The menu of actions for a tapped object.
  void ShowMenu(Loan<MapObject> object, SemicircleComponentType entries);
  void HideMenu();

  /// Empty until the screen has been created.
  static Handle<DefensiveSceneUICtrl> Instance();
  Handle<Button> LotteryButton() const;
  void PlayLotteryEffect();
};
