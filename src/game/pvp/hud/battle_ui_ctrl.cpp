#include "game/pvp/hud/battle_ui_ctrl.h"

#include "game/battle/battle_system.h"
#include "game/hud/tips.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(BattleUICtrl)

void BattleUICtrl::OnCreate() {
  for (const auto& panel : battleProcessList) panel->Initialize();
  normalSettlement->Initialize();
  replaySettlement->Initialize();
  TransformExpansion::SetUIAnimation(replaySettlement, mask);
}

void BattleUICtrl::ShowReconnoiter() {
  mask->SetActive(false);
  normalSettlement->SetActive(false);
  replaySettlement->SetActive(false);
  battleProcess->SetActive(true);
  if (const auto panel = MatchingProcess()) currentProcess = panel;
  ShowMatchingProcess(&BattleProcess_Base::ShowReconnoiter);
}

void BattleUICtrl::ShowProcess() { ShowMatchingProcess(&BattleProcess_Base::ShowProcess); }

void BattleUICtrl::StartSettlement() {
  for (const auto& panel : battleProcessList) panel->SetActive(false);
  // The fight's toasts end with it: one of its last moments would otherwise lie over the result panel as it opens. One
  // that the settlement itself brings stays.
  AnimMgr::TakeBackToasts();
}

void BattleUICtrl::ShowSettlement(const network::RequestEndFightResponse* fightResponse) {
  battleProcess->SetActive(false);
  mask->SetActive(true);
  if (IsReplay(BattleSystem::CurrentType())) {
    replaySettlement->SetActive(true);
    replaySettlement->ShowSettlement();
  } else {
    mask->SetAlpha(UIAnimation::INIT_MASK_MAX_ALPHA);
    normalSettlement->SetActive(true);
    normalSettlement->ShowSettlement(fightResponse);
  }
}

void BattleUICtrl::OnMonsterLineup() {
  if (const auto panel = MatchingProcess()) panel->OnMonsterLineup();
}

void BattleUICtrl::OnRecoveringFinish() {
  if (const auto panel = MatchingProcess()) panel->OnRecoveringFinish();
}

void BattleUICtrl::OnDestructionRateChanged() {
  if (const auto panel = MatchingProcess()) panel->OnDestructionRateChanged();
}

void BattleUICtrl::OnResourcesDropChanged() {
  if (const auto panel = MatchingProcess()) panel->OnResourcesDropChanged();
}

Handle<BattleProcess_Base> BattleUICtrl::MatchingProcess() const {
  for (const auto& panel : battleProcessList) {
    if (panel->Type() == BattleSystem::CurrentType()) return panel;
  }
  return nullptr;
}

/// A panel that is shown already stays so, since a finger may be on one of its cards.
void BattleUICtrl::ShowMatchingProcess(void (BattleProcess_Base::*show)()) {
  const auto matching = MatchingProcess();
  for (const auto& panel : battleProcessList) panel->SetActive(panel == matching);
  if (matching) std::invoke(show, *matching);
}
