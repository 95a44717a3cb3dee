// The mail's page of the records screen: the template `MailInterface`.
#pragma once

#include "ui/bindable_view.h"

class MailInterface : public BindableView {
 public:
  void Show();
  void Hide();
};
