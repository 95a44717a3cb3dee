// The formation editor.
#pragma once

#include "ui/ui_base.h"

class EditFormationUICtrl : public UIBase {
 public:
  void OnShow(bool resumes);
};
