// Asks for a confirmation, above all ordinary screens.
#pragma once

#include "ui/dialogs/question_dialog.h"

class ConfirmUICtrl : public QuestionDialog {
 public:
  Response Event_ConfirmUIResponse;

 private:
  Response& ResponseHook() override { return Event_ConfirmUIResponse; }
};
