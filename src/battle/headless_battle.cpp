#include "battle/headless_battle.h"

#include <algorithm>

#include "battle/defence_field.h"
#include "battle/logic_battle_system.h"

namespace {

/// Feeds the deployments to the simulation as a replay does, and keeps the count of each card.
class HeadlessHost : public BattleHost {
 public:
  HeadlessHost(const AttackArmy& army, const std::vector<Deployment>& deployments)
      : deployments_(deployments), left_(army.size()) {
    std::ranges::transform(army, left_.begin(), &ArmyCard::count);
  }

  void Attach(LogicBattleSystem& battle) { battle_ = &battle; }

 private:
  void HandleDeployments(std::int64_t battleMs) override {
    for (; next_ < deployments_.size() && deployments_[next_].timeMs == battleMs; ++next_) {
      const Deployment& deployment = deployments_[next_];
      DeployUnit(*battle_, deployment.monsterId, deployment.reinforcement, deployment.position);
      if (deployment.card >= 0 && deployment.card < std::ssize(left_)) --left_[deployment.card];
    }
  }

  /// As in the game: a card in hand, or a unit of a dragged card that waits for its time.
  bool HasUnitsToDeploy() const override {
    return next_ < deployments_.size() || std::ranges::any_of(left_, [](int left) { return left > 0; });
  }

  const std::vector<Deployment>& deployments_;
  std::vector<int> left_;
  std::size_t next_ = 0;
  LogicBattleSystem* battle_ = nullptr;
};

}  // namespace

BattleSetup SetupOf(BattleType type, const DefenceField& field, const data::DefensiveData& map,
                    std::int64_t matchTime) {
  return SetupOf(type, field, static_cast<int>(map.monsterid()), matchTime);
}

BattleSetup SetupOf(BattleType type, const DefenceField& field, int reinforceId, std::int64_t matchTime) {
  return {.type = type, .defenders = field.Defenders(), .reinforceId = reinforceId, .matchTime = matchTime};
}

Ref<LogicMapObject> DeployUnit(LogicBattleSystem& battle, int monsterId, bool reinforcement, Vec2 position) {
  // The garrisons come out with the first attacker, so that they do so at the same time in every run of the battle.
  if (!battle.Calculating()) battle.StartCompute();
  const auto type = reinforcement ? data::FightObjectTypeAttackerReinforce : data::FightObjectTypeAttackerMonster;
  return battle.Spawn(monsterId, /*attacker=*/true, type, position);
}

BattleOutcome OutcomeOf(const LogicBattleSystem& battle) {
  const LogicBattleSystemData& totals = battle.BattleData();
  BattleOutcome outcome{.stars = totals.StarRating(),
                        .destructionRate = totals.destructRate,
                        .baseCampFell = totals.basecampDestructed,
                        .plundered = BattleResults::GetPlunderedMaterial(battle.Units().defenderList),
                        .lootedGold = totals.lootedGold,
                        .defenderUsedReinforcement = totals.defensiveUsedReinforce,
                        .endMs = battle.BattleTimerMS()};
  for (const auto& unit : battle.Units().defenderList) {
    if (unit->objectType != data::FightObjectTypeDefenderBuilding || !unit->IsDead()) continue;
    outcome.fallen.push_back({.id = unit->id,
                              .onlyId = unit->onlyId,
                              .cell = unit->runtimeData.bottomGrid,
                              .building = unit->CountsAsBuilding()});
  }
  return outcome;
}

BattleOutcome RunBattle(const BattleSetup& setup, const AttackArmy& army, const std::vector<Deployment>& deployments,
                        std::int64_t endMs) {
  HeadlessHost host(army, deployments);
  LogicBattleSystem battle(host);
  host.Attach(battle);
  battle.PrepareCombatData(setup);
  std::vector<Ref<LogicBulletBase>> flying;
  for (bool over = false; !over;) {
    // A quit between two steps ends the battle in the next one, after its deployments.
    if (battle.BattleTimerMS() >= endMs) battle.Quit();
    over = battle.Step();
    // Nobody shows the frames. Spent bullets are handed back as the game's views do, or every step would pass them.
    battle.DrainFrames([&](const BattleFrameData& frame) {
      flying.insert(flying.end(), frame.addBullets.begin(), frame.addBullets.end());
    });
    std::erase_if(flying, [&](const Ref<LogicBulletBase>& bullet) {
      const bool spent = bullet->isUsed;
      if (spent) battle.RecycleLogicBullet(bullet);
      return spent;
    });
  }
  return OutcomeOf(battle);
}
