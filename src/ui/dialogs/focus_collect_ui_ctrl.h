// A question with two answers, on the ordinary layer of screens.
#pragma once

#include "ui/dialogs/question_dialog.h"

class FocusCollectUICtrl : public QuestionDialog {
 public:
  Response Event_FocusCollectResponse;

 private:
  Response& ResponseHook() override { return Event_FocusCollectResponse; }
};
