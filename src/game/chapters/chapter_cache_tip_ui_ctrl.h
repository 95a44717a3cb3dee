// Asks whether to give up the chapter that was begun on another device.
#pragma once

#include "ui/ui_base.h"

class ChapterCacheTipUICtrl : public UIBase {
 public:
  void RefreshUI(Action confirm, Action cancel);
};
