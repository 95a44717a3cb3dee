// Reports another player.
#pragma once

#include "data.pb.h"
#include "ui/ui_base.h"

class ReportUICtrl : public UIBase {
 public:
  // Passed by reference: copy the player if needed after this call.
  void OnShow(const data::PlayerData& player);
};
