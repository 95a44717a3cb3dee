// The chat.
#pragma once

#include "data.pb.h"
#include "ui/ui_base.h"

class ChatUICtrl : public UIBase {
 public:
  void OnShow(data::ChatChannel channel);
};
