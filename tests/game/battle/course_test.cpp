// Stored replays and the server's judgement fight battles again from their deployments, so a battle's whole course,
// step by step, may change only with the tables and the maps, never with the code: a faster search of a walk must
// find the very same walk. Each fight below folds every step into a digest, which the table holds as the battle
// code fought it before.
#include <gmock/gmock.h>

#include <bit>

#include "base/json.h"
#include "battle/cell_search.h"
#include "battle/defence_field.h"
#include "battle/headless_battle.h"
#include "battle/logic_battle_system.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "schema/records.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"

namespace {

/// Folds values into a running FNV-1a hash.
class Digest {
 public:
  void Add(std::int64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash_ = (hash_ ^ (static_cast<std::uint64_t>(value) >> (8 * byte) & 0xff)) * 0x100000001B3;
    }
  }
  void Add(float value) { Add(std::int64_t{std::bit_cast<std::int32_t>(value)}); }
  void Add(double value) { Add(std::bit_cast<std::int64_t>(value)); }
  void Add(Vec2 point) {
    Add(point.x);
    Add(point.y);
  }
  void Add(const Ref<LogicMapObject>& unit) { Add(std::int64_t{unit ? unit->index : -1}); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325;
};

/// Feeds deployments as the server's judge and a replay do (`RunBattle`), and folds all that each step did and left
/// into the digest: every unit's state and walk, the frames that the presentation is given, and what the host is told.
class DigestHost : public BattleHost {
 public:
  DigestHost(const AttackArmy& army, const std::vector<Deployment>& deployments)
      : deployments_(deployments), left_(army.size()) {
    std::ranges::transform(army, left_.begin(), &ArmyCard::count);
  }

  std::uint64_t Fight(const BattleSetup& setup, std::int64_t endMs) {
    battle_.PrepareCombatData(setup);
    std::vector<Ref<LogicBulletBase>> flying;
    for (bool over = false; !over;) {
      if (battle_.BattleTimerMS() >= endMs) battle_.Quit();
      over = battle_.Step();
      digest_.Add(battle_.BattleTimerMS());
      battle_.DrainFrames([&](const BattleFrameData& frame) {
        AddFrame(frame);
        flying.insert(flying.end(), frame.addBullets.begin(), frame.addBullets.end());
      });
      std::erase_if(flying, [&](const Ref<LogicBulletBase>& bullet) {
        AddBullet(*bullet);
        const bool spent = bullet->isUsed;
        if (spent) battle_.RecycleLogicBullet(bullet);
        return spent;
      });
      AddUnits();
    }
    const BattleOutcome outcome = OutcomeOf(battle_);
    for (const std::int64_t value :
         {std::int64_t{outcome.stars}, std::int64_t{outcome.baseCampFell}, std::int64_t{outcome.lootedGold},
          std::int64_t{outcome.defenderUsedReinforcement}, outcome.endMs}) {
      digest_.Add(value);
    }
    digest_.Add(outcome.destructionRate);
    for (const FallenDefender& fallen : outcome.fallen) digest_.Add(std::int64_t{fallen.onlyId});
    for (const auto& [cell, gold] : outcome.plundered) digest_.Add(std::int64_t{cell} * 1'000'000 + gold);
    return digest_.Value();
  }

 private:
  void HandleDeployments(std::int64_t battleMs) override {
    for (; next_ < deployments_.size() && deployments_[next_].timeMs == battleMs; ++next_) {
      const Deployment& deployment = deployments_[next_];
      DeployUnit(battle_, deployment.monsterId, deployment.reinforcement, deployment.position);
      if (deployment.card >= 0 && deployment.card < std::ssize(left_)) --left_[deployment.card];
    }
  }
  bool HasUnitsToDeploy() const override {
    return next_ < deployments_.size() || std::ranges::any_of(left_, [](int left) { return left > 0; });
  }
  void OnAttack(const LogicMapObject& unit) override { digest_.Add(std::int64_t{unit.index}); }
  void HandleCombatUnitDead(const LogicMapObject& unit) override { digest_.Add(std::int64_t{-unit.index}); }
  void OnResourcesDropChanged() override { digest_.Add(std::int64_t{battle_.BattleData().lootedGold}); }
  void OnDestructionRateChanged() override { digest_.Add(battle_.BattleData().destructRate); }

  void AddFrame(const BattleFrameData& frame) {
    for (const UnitList* added : {&frame.addAttackerUnits, &frame.addDefenderUnits}) {
      for (const auto& unit : *added) digest_.Add(unit);
    }
    for (const StatusChange& change : frame.statusChangedUnits) {
      digest_.Add(change.unit);
      digest_.Add(std::int64_t{static_cast<int>(change.previous) * 100 + static_cast<int>(change.next)});
    }
    for (const auto& skill : frame.addSkills) {
      digest_.Add(std::int64_t{skill->uniqueId});
      digest_.Add(skill->releaser);
      digest_.Add(skill->calculatePosition);
    }
    digest_.Add(std::int64_t{frame.isEnd});
  }

  void AddBullet(const LogicBulletBase& bullet) {
    digest_.Add(std::int64_t{bullet.uniqueId});
    digest_.Add(bullet.shooter);
    digest_.Add(bullet.victim);
    digest_.Add(std::int64_t{bullet.damage});
    digest_.Add(bullet.startPosition);
    digest_.Add(bullet.targetPosition);
    digest_.Add(bullet.timer);
  }

  void AddUnits() {
    for (const UnitList* side : {&battle_.Units().attackerList, &battle_.Units().defenderList}) {
      for (const auto& unit : *side) {
        const BattleUnitRuntimeData& state = unit->runtimeData;
        for (const std::int64_t value :
             {std::int64_t{unit->index}, std::int64_t{state.hp}, std::int64_t{static_cast<int>(state.currentStatus)},
              std::int64_t{state.pointGrid.x}, std::int64_t{state.pointGrid.y}, std::int64_t{state.attackedNumber},
              state.attackTimer, state.attackWaitTimer, std::int64_t{state.plunderGold}}) {
          digest_.Add(value);
        }
        digest_.Add(state.calculatePos);
        const LogicOnceAttackRelate* relation = battle_.GetOnceAttackRelateByAttacker(*unit);
        if (!relation) continue;
        digest_.Add(relation->mainTarget);
        for (const Vec2 waypoint : relation->pathList) digest_.Add(waypoint);
        digest_.Add(static_cast<std::int64_t>(relation->nextWaypoint));
        for (const auto& victim : relation->secondaryTagret) digest_.Add(victim);
      }
    }
    digest_.Add(std::int64_t{battle_.ClientRandom().Previous()});
  }

  const std::vector<Deployment>& deployments_;
  std::vector<int> left_;
  std::size_t next_ = 0;
  LogicBattleSystem battle_{*this};
  Digest digest_;
};

/// The camps of the starter content: a new player's defence map, and the maps of the fight levels.
struct Camp {
  std::string name;
  BattleSetup setup;
  std::unique_ptr<DefenceField> field;
  Point keep;
};

/// A fight on one camp, its deployments drawn from a seed; with no seed, the crowd's raid of the bench (one unit
/// landed as far from the keep as may be, quitting after 6 s) or a siege of 35 units landed there at once.
struct Case {
  const char* camp;
  std::uint32_t seed;
  std::uint64_t digest;
};
constexpr std::uint32_t kCrowdRaid = 0, kSiege = 1;

constexpr Case kCases[] = {
    {"camp", kCrowdRaid, 1044099695526336733u}, {"camp", kSiege, 188313123882100231u},
    {"camp", 11, 2324780556118338171u},         {"camp", 12, 4937467850905550810u},
    {"camp", 13, 3464762293868710054u},         {"1001", 21, 6917933046915409154u},
    {"1002", 22, 13207172997227727004u},        {"1003", 23, 15042893326747516001u},
    {"1004", 24, 14865849051704440663u},        {"1005", 25, 2956864563365579920u},
    {"1006", 26, 9911830863290547908u},         {"1007", 27, 6506695388688153150u},
    {"1008", 28, 1771033668610604160u},         {"1009", 29, 10677395387637895225u},
    {"1009", 30, 11842335295868455523u},        {"1010", 31, 10748166642240434730u},
    {"1010", 32, 12237585376605860260u},        {"1010", kSiege, 7686269213162103587u},
};

/// Walks searched on each camp, their ends drawn from a seed.
struct Searches {
  const char* camp;
  std::uint64_t digest;
};

constexpr Searches kSearches[] = {
    {"camp", 12118427284591043534u}, {"1001", 6669121077844974375u},  {"1002", 16371550838088677048u},
    {"1003", 9500729082916969251u},  {"1004", 9094861538501082537u},  {"1005", 17336271071441288895u},
    {"1006", 14336039676803373832u}, {"1007", 3725108562634692848u},  {"1008", 485575720649883912u},
    {"1009", 9328271439802706332u},  {"1010", 17888729704979453786u},
};

class Course : public testing::Test {
 protected:
  ~Course() override {
    TableDataMgr::Event_OnLoadOneTableData.Remove(provider_);
    TableDataMgr::UnloadAllTableData();
  }

  static MapDataCache ReadMap(const std::string& name) {
    return TryFromJson<MapDataCache>(Files::Read(Folders::Assets() / "Map" / (name + ".json"))).value();
  }

  Camp Lay(const std::string& name) {
    Camp camp{.name = name};
    if (name == "camp") {
      const auto record =
          Schema::Parse<data::DefensiveData>(Files::Read(Folders::Assets() / "Seed" / "Defensive_Camp_server")).value();
      camp.field = std::make_unique<DefenceField>(DefenceField::ReadTemplate().value(), &record);
      camp.setup = SetupOf(BattleType::Match, *camp.field, record, kMatchTime);
    } else {
      camp.field = std::make_unique<DefenceField>(ReadMap(name), nullptr);
      camp.setup = {.type = BattleType::PVE, .defenders = camp.field->Defenders(), .remainGold = 500};
    }
    for (const DefendingObject& defender : camp.setup.defenders) {
      const auto row = TableDataMgr::GetSingleMapObjectTableData(defender.id);
      if (row->defensiveType == static_cast<int>(CombatUnitEnum::Basecamp)) camp.keep = defender.staticPos;
    }
    return camp;
  }

  /// The cell where a tap may land that is farthest from the keep, on the camp's map.
  static Point FarCell(const Camp& camp) {
    const auto squaredDistance = [](Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    Point far = camp.keep;
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 100; ++y) {
        const Point cell{x, y};
        if (camp.field->Contains(cell) && !camp.field->IsForbidden(cell) &&
            squaredDistance(cell, camp.keep) > squaredDistance(far, camp.keep)) {
          far = cell;
        }
      }
    }
    return far;
  }

  /// Some kinds of monster, a few units of each landed here and there, some off the map, at times in whole steps; the
  /// attacker quits at some moment or waits for the end.
  std::uint64_t FightDrawn(const Camp& camp, std::uint32_t seed) {
    SimpleRandom random(seed);
    std::vector<int> monsters;
    for (const auto& row : TableDataMgr::GetAllMonsterTableData()) monsters.push_back(row->id);
    std::ranges::sort(monsters);
    AttackArmy army;
    for (int kinds = random.Next(1, 4); std::ssize(army) < kinds;) {
      const int id = monsters[random.Next(0, static_cast<int>(monsters.size()) - 1)];
      if (std::ranges::find(army, id, &ArmyCard::monsterId) == army.end()) army.push_back(ArmyCard::Of(id));
    }
    std::vector<Deployment> deployments;
    std::int64_t timeMs = 0;
    for (int card = 0; card < std::ssize(army); ++card) {
      for (int unit = random.Next(1, std::max(army[card].count, 1)); unit > 0; --unit) {
        Point cell{random.Next(-4, 60), random.Next(-4, 60)};
        while (camp.field->IsForbidden(cell)) cell = cell + Point::kWest;
        timeMs += BattleTime::kComputeDeltaMillisecond * random.Next(0, 60);
        deployments.push_back({.timeMs = timeMs,
                               .card = card,
                               .monsterId = army[card].monsterId,
                               .position = BattleSpace::GetTheCenterPositionByGrid(cell)});
      }
    }
    const std::int64_t endMs = random.Next(0, 2) == 0 ? BattleTime::kComputeDeltaMillisecond * random.Next(100, 3000)
                                                      : BattleTime::kMaxBattleTime;
    return DigestHost(army, deployments).Fight(camp.setup, endMs);
  }

  std::uint64_t FightFromAfar(const Camp& camp, int monsterId, int units, std::int64_t endMs) {
    const AttackArmy army(units == 1 ? 1 : 6, ArmyCard::Of(monsterId));
    std::vector<Deployment> deployments;
    for (int unit = 0; unit < units; ++unit) {
      deployments.push_back({.card = unit / std::max(army[0].count, 1),
                             .monsterId = monsterId,
                             .position = BattleSpace::GetTheCenterPositionByGrid(FarCell(camp))});
    }
    return DigestHost(army, deployments).Fight(camp.setup, endMs);
  }

  std::uint64_t FightCase(const Case& fight) {
    const Camp camp = Lay(fight.camp);
    if (fight.seed == kCrowdRaid) return FightFromAfar(camp, kRaider, 1, 6000);
    if (fight.seed == kSiege) return FightFromAfar(camp, kForestElder, 35, BattleTime::kMaxBattleTime);
    return FightDrawn(camp, fight.seed);
  }

  /// Walks of monsters of every kind from cells on the map and beside it, to cells or to a defender, some of whose
  /// walls are worn, one search after another as a battle makes them, each made again, also once a wall on it has
  /// taken a blow: each path and its cost.
  std::uint64_t SearchDrawn(const Camp& camp) {
    BattleHost host;
    LogicBattleSystem battle(host);
    battle.PrepareCombatData(camp.setup);
    const BattleUnits& units = battle.Units();
    SimpleRandom random(7);
    for (const auto& unit : units.defenderList) {
      if (unit->Is(CombatUnitEnum::Wall) && random.Next() >> 31)
        unit->runtimeData.hp = random.Next(1, unit->runtimeData.hp);
    }
    std::vector<int> monsters;
    for (const auto& row : TableDataMgr::GetAllMonsterTableData()) monsters.push_back(row->id);
    std::ranges::sort(monsters);
    const auto anywhere = [&] {
      return BattleSpace::GetTheCenterPositionByGrid({random.Next(-6, 56), random.Next(-6, 56)});
    };
    CellSearch search;
    std::vector<Point> path;
    Digest digest;
    for (int i = 0; i < kSearchesOnACamp; ++i) {
      const Ref<LogicMapObject> attacker = MakeRef<LogicMapObject>(
          monsters[random.Next(0, static_cast<int>(monsters.size()) - 1)], LogicMapObject::kAttackerIndexOffset + i);
      attacker->PlaceAt(anywhere());
      // The generator's lowest bit only alternates.
      const LogicMapObject* victim =
          random.Next() >> 31 ? units.defenderList[random.Next(0, std::ssize(units.defenderList) - 1)].Get() : nullptr;
      const Vec2 end = victim ? victim->Position() : anywhere();
      // Each walk is searched again as it was, and then once more after a blow to the first wall on it.
      for (int again = 0; again < 3; ++again) {
        digest.Add(search.GetTheTargetPath(units, *attacker, end, victim, path));
        for (const Point cell : path) digest.Add(std::int64_t{cell.x} * 1000 + cell.y);
        const auto walled = std::ranges::find_if(path, [&](Point cell) { return units.WallAt(cell) != nullptr; });
        if (again == 1 && walled != path.end()) {
          LogicMapObject& wall = *units.WallAt(*walled);
          battle.OnVictimBloodLoss(*attacker, wall, wall.runtimeData.hp / 2);
        }
      }
    }
    return digest.Value();
  }

  static constexpr int kSearchesOnACamp = 100;
  static constexpr std::int64_t kMatchTime = 1'800'000'000;
  static constexpr int kRaider = 520302, kForestElder = 520308;

 private:
  int provider_ = TableDataMgr::Event_OnLoadOneTableData.Add(
      [](const std::string& name) { return Files::Read(Folders::Assets() / "Table" / (name + ".json")); });
};

TEST_F(Course, EveryFightGoesStepForStepAsBefore) {
  for (const Case& fight : kCases) {
    EXPECT_EQ(FightCase(fight), fight.digest) << fight.camp << " " << fight.seed;
  }
}

TEST_F(Course, EverySearchFindsTheWalkThatItFoundBefore) {
  for (const Searches& searches : kSearches) {
    EXPECT_EQ(SearchDrawn(Lay(searches.camp)), searches.digest) << searches.camp;
  }
}

}  // namespace
