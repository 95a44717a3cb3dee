// The bar over the nest while monsters recover. Its button opens the nest's screen.
#pragma once

#include "game/hud/bars/progress_bar.h"

class SleepingBar : public ProgressBar {
 public:
  /// Takes the sorting of the nest, and goes one layer in front of it.
  void Initialize(int timerId, std::string_view sortingLayer, int sortingOrder);

 private:
  void OnAwake() override;

  Handle<Button> trigger;
  BINDINGS(SleepingBar, trigger)
};
