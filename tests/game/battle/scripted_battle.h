// A battle without a scene, on the starter tables, for tests and for the benchmark.
#pragma once

#include <bit>

#include "battle/attack_army.h"
#include "battle/logic_battle_system.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "tables/table_data_mgr.h"

// Hosts its own battle system and plays a scripted attack on a scripted defence. A test fills the
// setup with Build and the queue with Deploy, calls Start, and then calls Step until ended is set.
// While it steps, the battle calls back into this object, which spawns the units that are due and
// records deaths with their times. After each step the finished frames are drained, and the
// bullets they brought are held until they are spent. Table data is read from the assets through a
// provider that is registered for the lifetime of the object.
class ScriptedBattle : public BattleHost {
 public:
  static constexpr int kKeep = 400101, kArrowTower = 410101, kMortar = 410201, kPrismTower = 410301,
                       kTideTower = 410401, kSnare = 420201, kSentry = 430101, kWall = 450101, kGuildHall = 460101,
                       kMine = 470101;
  static constexpr int kBrawler = 520303, kReviver = 520306, kSplitter = 520505, kSplasher = 520105, kBomber = 520204,
                       kSummoner = 520404;

  ~ScriptedBattle() override {
    // The provider list and the loaded tables are static and outlive this object, so both are
    // cleared for the next fixture, which registers a provider of its own.
    TableDataMgr::Event_OnLoadOneTableData.Remove(provider_);
    TableDataMgr::UnloadAllTableData();
  }

  // The reference points into the vector of defenders, and another Build may reallocate it, so
  // finish any change to the returned object before building again.
  DefendingObject& Build(int id, Point cell) {
    const Vec2 center = BattleSpace::GetTheCenterPositionByGrid(cell);
    return setup.defenders.emplace_back(
        DefendingObject{.id = id,
                        .logicPoint = cell,
                        .staticPos = cell,
                        .logicPosition = BattleSpace::ConvertCalculatePositionToActualPosition(center)});
  }

  void BuildWallRing(Point center, int radius) {
    for (int x = -radius; x <= radius; ++x) {
      for (int y = -radius; y <= radius; ++y) {
        // Keeps the cells whose larger offset equals the radius, which is the outline of a square:
        // radius 5 gives 40 walls, 8 for each unit of radius.
        if (std::max(std::abs(x), std::abs(y)) == radius) Build(kWall, center + Point{x, y});
      }
    }
  }

  // Call in order of time, with times that the battle clock hits exactly, since the queue is
  // consumed from the front by equality.
  void Deploy(int id, Point cell, std::int64_t atMs = 0) {
    deployments_.push_back({atMs, data::PVPJoinBattle, id, BattleSpace::GetTheCenterPositionByGrid(cell)});
  }

  /// 200 attackers against 60 buildings, 256 walls and 40 defending monsters.
  void SetUpSiege() {
    constexpr int kBuildings[] = {kArrowTower, kMine, kMortar, kSentry, kPrismTower, kTideTower};
    constexpr int kArmy[] = {kBrawler, kReviver, kSplitter, kSplasher, kBomber, kSummoner};
    constexpr Point kCenter{26, 26};
    Build(kKeep, kCenter);
    for (int i = 1; i < 60; ++i) {
      // Fills a grid of eight columns, four cells apart, from 12 to 40 both ways. For i = 10 this
      // is a prism tower at {20, 16}. The wall rings run along 10, 15, 21, 31, 37 and 42, so none
      // of these cells falls on a wall.
      DefendingObject& building = Build(kBuildings[i % 6], {12 + i % 8 * 4, 12 + i / 8 * 4});
      if (building.id == kSentry) building.sentinelCreatureId = kBrawler;
    }
    for (const int radius : {5, 11, 16}) BuildWallRing(kCenter, radius);
    for (int i = 0; i < 200; ++i) {
      // Spreads the units over 8 to 44 without a repeat within 37 consecutive units, as 7 and 37
      // share no factor. Each side gets 50 units in turn, outside the outermost ring: i = 10 is a
      // bomber at {7, 41}.
      const int along = 8 + i * 7 % 37;
      const Point sides[] = {{7, along}, {45, along}, {along, 7}, {along, 45}};
      Deploy(kArmy[i % 6], sides[i / 50], i * BattleTime::kLineupInterval);
    }
  }

  void Start() {
    battle.PrepareCombatData(setup);
    deaths.clear();
    // Only the cursor goes back; the queue is kept, so a second Start plays the same deployments
    // again from the first.
    deployed_ = 0;
    ended = false;
    battle.StartCompute();
  }

  /// Takes the finished frames as the presentation would.
  void Present() {
    battle.DrainFrames([this](const BattleFrameData& frame) {
      bullets_.insert(bullets_.end(), frame.addBullets.begin(), frame.addBullets.end());
      // One call may drain several frames, so the flag is accumulated and a later frame cannot
      // clear it.
      ended |= frame.isEnd;
    });
    std::erase_if(bullets_, [this](const Ref<LogicBulletBase>& bullet) {
      // The flag is read before recycling, so the answer to erase_if does not depend on what
      // recycling does to the bullet. Erasing it at once means that it is recycled only once.
      const bool spent = bullet->isUsed;
      if (spent) battle.RecycleLogicBullet(bullet);
      return spent;
    });
  }

  void Step() {
    battle.Step();
    Present();
  }

  /// Folds the state of every unit into a running hash.
  std::uint64_t Hash(std::uint64_t hash) const {
    for (const UnitList* side : {&battle.Units().activeAttackerList, &battle.Units().activeDefenderList}) {
      for (const auto& unit : *side) {
        const BattleUnitRuntimeData& state = unit->runtimeData;
        // Positions enter by their bits, so even the smallest drift in a float changes the hash.
        // Feed the result of one step into the next call to cover a whole course.
        for (const int value : {unit->index, state.hp, static_cast<int>(state.currentStatus),
                                std::bit_cast<int>(state.calculatePos.x), std::bit_cast<int>(state.calculatePos.y)}) {
          hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x100000001B3;
        }
      }
    }
    return hash;
  }

  /// The deployments as a report names them, with a card for each kind of monster that holds just enough units.
  std::pair<AttackArmy, std::vector<Deployment>> AsReported() const {
    AttackArmy army;
    std::vector<Deployment> deployments;
    for (const BattleReplayData& unit : deployments_) {
      auto card = std::ranges::find(army, unit.spawnId, &ArmyCard::monsterId);
      // Cards are numbered by the first appearance of their monster. In the siege the brawler gets
      // card 0 and the reviver card 1, with 34 units each, and the other four kinds get 33 each.
      if (card == army.end()) card = army.insert(army.end(), {.monsterId = unit.spawnId});
      ++card->count;
      deployments.push_back({.timeMs = unit.timer,
                             .card = static_cast<int>(card - army.begin()),
                             .monsterId = unit.spawnId,
                             .position = unit.spawnPos});
    }
    return {army, deployments};
  }

  BattleSetup setup{.type = BattleType::PVE};
  LogicBattleSystem battle{*this};
  float speed = 1;
  bool ended = false;
  std::vector<std::pair<int, std::int64_t>> deaths;  ///< The table id, and the battle time.

 private:
  float TimeScale() const override { return speed; }
  bool HasUnitsToDeploy() const override { return deployed_ < deployments_.size(); }
  void HandleCombatUnitDead(const LogicMapObject& unit) override {
    deaths.emplace_back(unit.id, battle.BattleTimerMS());
  }
  void HandleDeployments(std::int64_t battleMs) override {
    // Units with equal times spawn in one call, in the order of the queue. A unit whose time is
    // never met exactly stays at the front and holds back those behind it: with 1000 queued before
    // 500, the second would never spawn.
    for (; HasUnitsToDeploy() && deployments_[deployed_].timer == battleMs; ++deployed_) {
      const BattleReplayData& next = deployments_[deployed_];
      battle.Spawn(next.spawnId, true, data::FightObjectTypeAttackerMonster, next.spawnPos);
    }
  }

  std::vector<BattleReplayData> deployments_;
  std::size_t deployed_ = 0;
  std::vector<Ref<LogicBulletBase>> bullets_;
  int provider_ = TableDataMgr::Event_OnLoadOneTableData.Add(
      [](const std::string& name) { return Files::Read(Folders::Assets() / "Table" / (name + ".json")); });
};
