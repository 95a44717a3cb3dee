// The bar of a creature that collects or pollutes, and of a central harvest.
#pragma once

#include "game/hud/bars/world_bar.h"

class ProgressBar : public WorldBar {
 public:
  /// `timerInterval` is the timer's whole length in seconds.
  void Initialize(int timerId, float timerInterval);
  void Initialize(int timerId, float timerInterval, std::string_view sortingLayer, int baseOrder);
  void Clear() { timerId_ = 0; }

 protected:
  void OnUpdate() override;

 private:
  int timerId_ = 0;
  float timerInterval_ = 0;
};

namespace PoolMgr {

Loan<ProgressBar> GetOneProgressBar();
/// These two have no countdown.
Loan<ProgressBar> GetOneCollectBar();
inline Loan<ProgressBar> GetOnePolluteBar() { return GetOneCollectBar(); }
/// Does nothing for an empty handle.
void RecycleProgressBar(Handle<ProgressBar> bar);
void RecycleAllProgressBar();

}  // namespace PoolMgr
