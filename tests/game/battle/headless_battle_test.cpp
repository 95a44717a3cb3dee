// The battle as the server runs it: in one call, from the defence map's data, the army and the deployments.
#include <gmock/gmock.h>

#include "battle/defence_field.h"
#include "battle/headless_battle.h"
#include "game/battle/scripted_battle.h"
#include "schema/records.h"
#include "tables/records/map_template.h"

using testing::Contains;
using testing::Each;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

namespace {

// Checks RunBattle, which fights a whole battle in one call, against the same battle stepped
// through by hand, and checks the rules that decide which deployments are accepted. Both fixtures
// inherit ScriptedBattle, which serves the tables and holds the setup and the scripted queue. The
// army and deployments given to RunBattle are either derived from that queue or written out in the
// test. The rule is tried on a plain field of land first, then on the shipped defence map, where
// the cells around the buildings matter.
class HeadlessBattle : public testing::Test, public ScriptedBattle {
 protected:
  void ArmTheSiege() {
    SetUpSiege();
    // AsReported reads the queue that SetUpSiege fills, so it has to come second; before it, both
    // results would be empty.
    std::tie(army, deployments) = AsReported();
  }

  AttackArmy army;
  std::vector<Deployment> deployments;
};

TEST_F(HeadlessBattle, GivesWhatTheSteppedBattleGivesAndTheSameEveryTime) {
  ArmTheSiege();
  const BattleOutcome outcome = RunBattle(setup, army, deployments, BattleTime::kMaxBattleTime);
  // The second run gets the very same inputs, so any state that the first run left behind and that
  // affects a battle would show up as a difference here.
  EXPECT_EQ(RunBattle(setup, army, deployments, BattleTime::kMaxBattleTime), outcome);

  // The stepped battle uses the same setup and the queue from which the army and deployments were
  // derived. The loop has no step limit: it stops only when a drained frame reports the end.
  for (Start(); !ended;) Step();
  EXPECT_EQ(OutcomeOf(battle), outcome);
  // Two battles in which nothing happened would compare equal too, so the siege must also have
  // achieved something.
  EXPECT_GT(outcome.stars, 0);
  EXPECT_THAT(outcome.fallen, Contains(Field(&FallenDefender::id, kKeep)));
  EXPECT_TRUE(outcome.baseCampFell);
}

TEST_F(HeadlessBattle, AQuitEndsTheBattleInTheStepOfItsTimeAfterItsDeployments) {
  Build(kKeep, {30, 10});
  army = {{.monsterId = kBrawler, .count = 2}};
  // The second unit is due at 1000 ms, exactly when the attacker quits, which puts a deployment
  // and the quit in one step. The keep is 25 columns away, so no star and no fallen defender are
  // expected.
  deployments = {{.timeMs = 0, .monsterId = kBrawler, .position = BattleSpace::GetTheCenterPositionByGrid({5, 10})},
                 {.timeMs = 1000, .monsterId = kBrawler, .position = BattleSpace::GetTheCenterPositionByGrid({5, 9})}};
  const BattleOutcome outcome = RunBattle(setup, army, deployments, 1000);
  EXPECT_EQ(outcome.endMs, 1000);
  EXPECT_EQ(outcome.stars, 0);
  EXPECT_THAT(outcome.fallen, IsEmpty());
}

TEST_F(HeadlessBattle, TheRuleRefusesWhatTheArmyCannotDo) {
  // A field of land all over, as every battle's map has: a tap reaches no further than the land shown.
  std::vector<DefenceField::LaidCell> land;
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 40; ++y) land.push_back({.cell = {x, y}, .land = true});
  }
  const DefenceField field(40, 40, land);
  army = {ArmyCard::Of(kBomber, true), ArmyCard::Of(kBrawler)};
  const auto at = [](Point cell) { return BattleSpace::GetTheCenterPositionByGrid(cell); };
  // Valid in every respect: card 1 is the brawler's, 100 ms is before the end at 1000 ms, and the
  // cell lies within the 40 by 40 land.
  const Deployment fine{.timeMs = 100, .card = 1, .monsterId = kBrawler, .position = at({5, 5})};
  using enum DeploymentRule::Fault;
  // The army has cards 0 and 1, so 2 is just past the end and -1 just before the start. Card 0 was
  // made with its reinforcement flag set, so a bomber without the flag does not match it, although
  // the monster is the same.
  const std::vector<std::pair<Deployment, DeploymentRule::Fault>> cases{
      {fine, None},
      {{.card = 2, .monsterId = kBrawler}, NoSuchCard},
      {{.card = -1, .monsterId = kBrawler}, NoSuchCard},
      {{.card = 1, .monsterId = kBomber}, OtherMonster},
      {{.card = 0, .monsterId = kBomber, .reinforcement = false}, OtherMonster},
      {{.timeMs = 2000, .card = 1, .monsterId = kBrawler}, TooLate},
  };
  for (const auto& [deployment, fault] : cases) {
    EXPECT_EQ(DeploymentRule::Check(field, army, {deployment}, 1000).fault, fault) << deployment.card;
  }
  // Equal times are in order; only a step back in time, such as 100 ms followed by 80 ms below, is
  // refused.
  EXPECT_EQ(DeploymentRule::Check(field, army, {fine, fine}, 1000).fault, None);
  Deployment earlier = fine;
  earlier.timeMs = 80;
  EXPECT_EQ(DeploymentRule::Check(field, army, {fine, earlier}, 1000).fault, OutOfOrder);
  // One unit more than the card holds. With a count of 3, the deployments at indices 0 to 2 use it
  // up and the one at index 3 is refused, so the reported index equals the count.
  const std::vector<Deployment> tooMany(army[1].count + 1, fine);
  const DeploymentRule::Verdict spent = DeploymentRule::Check(field, army, tooMany, 1000);
  EXPECT_EQ(spent.fault, CardSpent);
  EXPECT_EQ(spent.index, static_cast<std::size_t>(army[1].count));
}

/// The shipped defence map with the record that a new player's defence starts from.
class DefenceMap : public testing::Test, public ScriptedBattle {
 protected:
  DefenceMap()
      : map(DefenceField::ReadTemplate().value()),
        record(Schema::Parse<data::DefensiveData>(Files::Read(Folders::Assets() / "Seed" / "Defensive_Camp_server"))
                   .value()),
        field(map, &record) {}

  // Members are initialised in the order of their declaration, and the field is built from the map
  // and the record, so it must stay last.
  MapDataCache map;
  data::DefensiveData record;
  DefenceField field;
};

TEST_F(DefenceMap, LaysTheDefendersInTheOrderOfTheirCellsAndKeepsAttackersOffTheirRing) {
  const std::vector<DefendingObject>& defenders = field.Defenders();
  ASSERT_THAT(defenders, Not(IsEmpty()));
  // The key sorts by x and then by y while y stays within 0 to 999: {12, 6} gives 12006, which
  // comes before {13, 0} with 13000.
  EXPECT_TRUE(std::ranges::is_sorted(defenders, {},
                                     [](const DefendingObject& d) { return d.staticPos.x * 1000 + d.staticPos.y; }));
  EXPECT_THAT(defenders, Each(Field(&DefendingObject::onlyId, Not(0))));

  // The base camp's cells and the ring around them refuse a deployment; a point off the map does not.
  const auto camp = std::ranges::find_if(defenders, [](const DefendingObject& d) {
    return TableDataMgr::GetSingleMapObjectTableData(d.id)->defensiveType == static_cast<int>(CombatUnitEnum::Basecamp);
  });
  ASSERT_NE(camp, defenders.end());
  EXPECT_FALSE(DeploymentRule::AllowsPoint(field, camp->logicPosition));
  for (const Point step : Point::kNeighbour) EXPECT_TRUE(field.IsForbidden(camp->staticPos + step));
  EXPECT_TRUE(DeploymentRule::AllowsPoint(field, {-100, -100}));
}

TEST_F(DefenceMap, AScatteredUnitMayLandInTheRingButNoFurtherThanTheScatter) {
  // A forbidden cell beside an allowed one: the allowed cell's corner is within the scatter, its far side is not.
  for (const Point cell : field.ForbiddenCells()) {
    // The first forbidden cell whose western neighbour is allowed is enough, and the test returns
    // after checking it. The failure after the loop keeps a map without such a pair from passing
    // unchecked.
    const Point outside = cell + Point::kWest;
    if (field.IsForbidden(outside)) continue;
    const Vec2 edge = BattleSpace::GetTheBottomPositionByGrid(cell) + Vec2(-0.75f, 0.75f);  // between the two
    const Vec2 inward = Vec2(BattleSpace::kHalfGridWidth, BattleSpace::kHalfGridHeight) / 2.1213203f;
    // The same direction is followed from the edge into the forbidden cell, so the limit of the
    // scatter must lie between 0.7 and 0.8 of the inward vector.
    EXPECT_TRUE(DeploymentRule::AllowsPosition(field, edge + inward * 0.7f));
    EXPECT_FALSE(DeploymentRule::AllowsPosition(field, edge + inward * 0.8f));
    return;
  }
  FAIL() << "No forbidden cell with an allowed one to its west";
}

}  // namespace
