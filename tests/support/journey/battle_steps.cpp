/*
 * Drives a battle through the player's clock and reads its state straight from the battle's own
 * objects. Entering a match asks the server as the attacker, hands the answer to the battle model,
 * and then waits for the preparation stage. The outcome is plain text, so two battles can be
 * compared as strings.
 */
#include "support/journey/battle_steps.h"

#include "base/format.h"
#include "battle/logic_battle_system.h"
#include "engine/canvas/rect_transform.h"
#include "game/map/manager/map_mgr.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "support/server/test_server.h"

using namespace std::chrono_literals;
using namespace BattleSystem;

void WaitFor(Player& player, BattleProgress progress) {
  // The stage alone is not enough, as the map may still be loading when it is reached.
  player.WaitUntil([=] { return CurrentProgress() == progress && !MapMgr::loadingMap; }, 200s);
}

Vec2 CardPoint(int index) {
  Node& card = Hud().currentProcess->baseArmyFormation->combatUnitList[index]->GetNode();
  return card.GetComponent<RectTransform>()->ScreenRect().Center();
}

void EnterAMatchAgainst(Player& player, const TestUser& attacker, const TestUser& defender) {
  network::OrientationMatchEvent event;
  event.set_attackerid(attacker.Id());
  event.set_defenderid(defender.Id());
  // The match must be known to the model before EnterTheMatch starts it.
  BattleModel::MatchPlayer(attacker.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, event));
  BattleModel::EnterTheMatch(BattleType::Match);
  WaitFor(player, BattleProgress::Reconnoiter);
  player.RunFor(2s);
}

std::string BattleOutcome() {
  std::string text =
      Format("{0} ms, {1} gold, {2} stars;", BattleTimerMS(), BattleData().lootedGold, BattleData().StarRating());
  // Attackers come first, each side in list order, so equal texts also need equal unit order. The
  // last number is the byte size of the unit's verify data.
  for (const UnitList* side : {&Logic().Units().attackerList, &Logic().Units().defenderList}) {
    for (const auto& unit : *side) {
      text += fmt::format(" {} {} hp at {},{} hits {}", unit->name, unit->runtimeData.hp, unit->Position().x,
                          unit->Position().y, Logic().Results().GetLogicMapObjectVerifyData(*unit).ByteSizeLong());
    }
  }
  return text;
}
