// The details of one kind of monster.
#pragma once

#include "ui/ui_base.h"

struct MapObjectTableData;

class MonsterMsgUICtrl : public UIBase {
 public:
  void OnShow(Ref<const MapObjectTableData> row);
  void DisableDirectionButton();

  /// Runs after a purchase.
  Action callback;
};
