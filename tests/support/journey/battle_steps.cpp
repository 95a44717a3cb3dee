#include "support/journey/battle_steps.h"

#include "base/format.h"
#include "game/battle/battle_system.h"
#include "game/battle/simulation/logic_battle_system.h"

std::string BattleOutcome() {
  using namespace BattleSystem;
  std::string text =
      Format("{0} ms, {1} gold, {2} stars;", BattleTimerMS(), BattleData().lootedGold, BattleData().StarRating());
  for (const BattleSide* side : {&Logic().Units().attackers, &Logic().Units().defenders}) {
    for (const auto& unit : side->all) {
      text += fmt::format(" {} {} hp at {},{} hits {}", unit->name, unit->runtimeData.hp, unit->Position().x,
                          unit->Position().y, Logic().Results().GetLogicMapObjectVerifyData(*unit).ByteSizeLong());
    }
  }
  return text;
}
