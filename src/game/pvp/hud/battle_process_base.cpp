/*
 * Keeps a panel's gold counters, destruction rate and army row in step with the battle. Both gold
 * figures derive from the one looted amount in the battle data; the reconnaissance writes them at
 * once, while later drops make them count.
 */
#include "game/pvp/hud/battle_process_base.h"

#include "battle/battle_records.h"
#include "framework/com_util/number_texts.h"
#include "game/battle/battle_system.h"

namespace {

constexpr float kCountSeconds = 0.5f;

int LootedGold() { return BattleSystem::BattleData().lootedGold; }
// With 1000 at stake and 300 looted, 700 is left.
int GoldLeft() { return BattleSystem::BattleData().maxGold - LootedGold(); }

}  // namespace

void BattleProcess_Base::WriteGold(const Handle<Label>& label, int& shown, int gold) {
  shown = gold;
  if (label) label->SetText(ComUtil::ConvertIntToString_Space(gold));
}

void BattleProcess_Base::CountGold(const Handle<Label>& label, int& shown, Tween& tween, int gold) {
  if (!label) return;
  // The old count writes `shown` too and would fight the new one. Stopped at 140 on its way to
  // 200, a change to 260 counts on from 140.
  tween.Kill();
  // The callback holds `shown`, a member of the panel, by reference, so the tween must not outlive
  // the panel.
  tween = Tweens::Value(shown, gold, kCountSeconds, [label, &shown](float value) {
            WriteGold(label, shown, std::lround(value));
          }).SetTarget(label);
}

void BattleProcess_Base::Initialize() {
  if (baseArmyFormation) baseArmyFormation->Initialize();
}

void BattleProcess_Base::ShowReconnoiter() {
  // A count still running would overwrite the figures below at its next step.
  baseDefenerGoldTween.Kill();
  baseAttackerGoldTween.Kill();
  WriteGold(baseDefenerGold, baseTempDefenerGold, GoldLeft());
  WriteGold(baseAttackerGold, baseTempAttackerGold, LootedGold());
  if (baseDestructRate) baseDestructRate->ShowReconnoiter();
  if (baseArmyFormation) baseArmyFormation->ShowReconnoiter();
}

void BattleProcess_Base::ShowProcess() {
  if (baseDestructRate) baseDestructRate->ShowProcess();
  if (baseArmyFormation) baseArmyFormation->ShowProcess();
}

void BattleProcess_Base::OnDestructionRateChanged() {
  if (baseDestructRate) baseDestructRate->Refresh();
}

void BattleProcess_Base::OnResourcesDropChanged() {
  RefreshAttackerGold();
  RefreshDefenerGold();
}

void BattleProcess_Base::RefreshAttackerGold() {
  CountGold(baseAttackerGold, baseTempAttackerGold, baseAttackerGoldTween, LootedGold());
}

void BattleProcess_Base::RefreshDefenerGold() {
  CountGold(baseDefenerGold, baseTempDefenerGold, baseDefenerGoldTween, GoldLeft());
}

void BattleProcess_Base::OnMonsterLineup() {
  if (baseArmyFormation) baseArmyFormation->RefreshCombatUnit();
}

void BattleProcess_Base::OnRecoveringFinish() {
  if (baseArmyFormation) baseArmyFormation->RefreshCombatUnit();
}
