/*
 * Works out the gold that each building holds at the start, then counts loot and destruction as
 * buildings are hit and fall. Prepare picks the source of the gold by battle type, and StoreGold
 * enters it in the building and the totals. Later drops go through LootDownTo, which lowers a
 * building's gold and adds the difference to the loot. Hits are logged by the victim's index and
 * turned into protobuf records on request.
 */
#include "battle/battle_results.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/debug.h"
#include "base/strings.h"
#include "tables/table_data_mgr.h"

namespace {

// Cell (12, 7) gives 12007; keys stay distinct while y lies between 0 and 999.
int CellKey(const LogicMapObject& unit) { return unit.runtimeData.bottomGrid.x * 1000 + unit.runtimeData.bottomGrid.y; }
bool HoldsGold(const LogicMapObject& unit) { return unit.staticData.isGoldMine || unit.Is(CombatUnitEnum::Basecamp); }
int CoinReward(const LogicMapObject& camp) { return TableDataMgr::GetSingleHouseTableData(camp.id)->coinReward; }
// The table holds the rate in ten-thousandths: 2000 means 0.2.
float GetPlunderPercent() { return ConstValue(GameConst::kPlunderRate) / 10000.f; }

int PlunderableGold(const DefendingObject& mine, std::int64_t matchTime) {
  const float gold = GoldDugUp(mine.id, mine.fixedOutPutAmount, mine.fixedOutPutTimeStamp, matchTime);
  const int loot = PlunderableShare(gold);
  Debug::Log(
      Format("最大产出：{0}；客户端记录数量：{1}；",
             TableDataMgr::GetSingleTimeEventTableData(mine.id)->outputCount->max, mine.fixedOutPutAmount) +
      Format("客户端记录时间戳：{0}；匹配下发时间：{1} ；", mine.fixedOutPutTimeStamp, matchTime) +
      Format("{0}中的矿井金币：{1}；掠夺系数：{2}；可掠夺金币：{3}", mine.name, gold, GetPlunderPercent(), loot));
  return loot;
}

data::FightObjectData ConvertLogicMapObjectToFightObjectData(const LogicMapObject& unit) {
  data::FightObjectData record;
  record.set_id(unit.id);
  if (!unit.IsAttacker()) record.set_onlyid(unit.onlyId);
  record.set_type(unit.objectType);
  return record;
}

data::Position ToRecord(Vec2 position) {
  data::Position record;
  // Seven significant digits do not carry every float exactly, so a position read back may differ
  // in its last bits.
  record.set_x(fmt::format("{:.7g}", position.x));
  record.set_y(fmt::format("{:.7g}", position.y));
  return record;
}

}  // namespace

// What the mine has charged by the match, less what was already missing from its stock. With a
// maximum of 1000, a stock of 800 and 25 of 100 seconds to go, that is 1000 * 0.75 - 200 = 550.
float GoldDugUp(int mineId, int stock, std::int64_t fullAtMs, std::int64_t matchTime) {
  const auto row = TableDataMgr::TryGetSingleTimeEventTableData(mineId);
  if (!row) return 0;  // still a ruin
  const float most = row->outputCount->max;
  const auto chargeMs = static_cast<float>(row->chargeTime * kMsPerSecond);
  // The match time comes in seconds, the other in milliseconds. A mine that is already full has
  // nothing to go, and so yields its whole stock.
  const auto msToGo = static_cast<float>(std::max<std::int64_t>(fullAtMs - matchTime * kMsPerSecond, 0));
  const float charged = chargeMs > 0 ? (chargeMs - msToGo) / chargeMs : 1;
  // More time to go than a full charge takes makes the charged part negative; the result then
  // stops at 0.
  return std::max(most * charged - (most - static_cast<float>(stock)), 0.f);
}

// Rounds down: 557 gold at a rate of 0.2 gives 111.
int PlunderableShare(float gold) { return FloorToInt(GetPlunderPercent() * gold); }

// Adds to the totals without resetting them, so it must run once, on fresh results, before any hit
// is counted.
void BattleResults::Prepare(const BattleSetup& setup, const UnitList& defenders) {
  if (setup.type == BattleType::None) return;
  UnitList buildings;
  std::ranges::copy_if(defenders, std::back_inserter(buildings), &LogicMapObject::CountsAsBuilding);
  for (const auto& building : buildings) totals.maxHp += building->runtimeData.hp;

  if (setup.type == BattleType::PVE) {
    PrepareBattleData_PVE(setup, buildings);
  } else if (IsReplay(setup.type)) {
    PrepareBattleData_Reply(setup, buildings);
  } else {
    PrepareBattleData_PVP(setup, buildings);
  }
}

void BattleResults::PrepareBattleData_PVE(const BattleSetup& setup, const UnitList& buildings) {
  const auto weightOf = [](const LogicMapObject& mine) {
    return TruncToInt(TableDataMgr::GetSingleTimeEventTableData(mine.id)->outputCount->min);
  };
  UnitList mines;
  int totalWeight = 0;
  for (const auto& building : buildings) {
    if (building->staticData.isGoldMine) {
      mines.push_back(building);
      totalWeight += weightOf(*building);
    } else if (building->Is(CombatUnitEnum::Basecamp) && !setup.campDestroyed) {
      StoreGold(*building, CoinReward(*building));
    }
  }

  // The level's remaining gold is shared among the mines; the last takes what rounding left over.
  int left = setup.remainGold;
  for (const auto& mine : mines) {
    // With 100 gold and three equal weights the shares are 33, 33 and 34. If all weights are 0,
    // the divisor of 1 avoids a division by zero and the last mine gets everything.
    const float part = static_cast<float>(weightOf(*mine)) / std::max(totalWeight, 1);
    const int share = mine == mines.back() ? left : FloorToInt(part * setup.remainGold);
    StoreGold(*mine, share);
    left -= share;
  }
  // Nothing is left once a mine took the remainder. In a level without mines the whole remaining
  // gold still counts towards the maximum, though no building holds it.
  totals.maxGold += left;
}

void BattleResults::PrepareBattleData_PVP(const BattleSetup& setup, const UnitList& buildings) {
  for (const auto& building : buildings) {
    // The buildings are a filtered list, so the unit's own index, not its place in this list,
    // finds its entry in the setup.
    const DefendingObject& object = setup.defenders[building->index];
    if (building->staticData.isGoldMine) {
      StoreGold(*building, PlunderableGold(object, setup.matchTime));
    } else if (building->Is(CombatUnitEnum::Basecamp)) {
      const int gold = CoinReward(*building);
      StoreGold(*building, gold);
      Debug::Log(Format("{0}中的大本营金币：{1}；可掠夺金币：{2}", object.name, gold, gold));
    }
  }
}

void BattleResults::PrepareBattleData_Reply(const BattleSetup& setup, const UnitList& buildings) {
  for (const auto& building : buildings) {
    // The replay brings its amounts along instead of working them out from the tables; a building
    // whose cell is not listed gets none here.
    const auto gold = setup.plunderableMap.find(CellKey(*building));
    if (HoldsGold(*building) && gold != setup.plunderableMap.end()) StoreGold(*building, gold->second);
  }
}

// Both amounts start equal. Afterwards plunderGold falls while maxGold stays, as the base for
// later shares and for the gold taken.
void BattleResults::StoreGold(LogicMapObject& building, int gold) {
  building.runtimeData.maxGold = building.runtimeData.plunderGold = gold;
  totals.maxGold += gold;
}

void BattleResults::LootDownTo(LogicMapObject& building, int gold) {
  // The exchange returns the old amount: going from 100 down to 60 adds 40 to the loot.
  totals.lootedGold += std::exchange(building.runtimeData.plunderGold, gold) - gold;
}

// Leaves the building gold in proportion to its hp, so the hit must be taken off the hp before
// this call. With 500 gold and 30 of 80 hp, 187 stay and 313 are looted in all.
bool BattleResults::CalculateAttackedDrop(LogicMapObject& victim) {
  if (!victim.Is(CombatUnitEnum::Resource)) return false;
  const BattleUnitRuntimeData& state = victim.runtimeData;
  LootDownTo(victim, FloorToInt(static_cast<float>(state.maxGold) * state.hp / victim.staticData.maxHP));
  return true;
}

void BattleResults::CalculateDeathDrop(LogicMapObject& victim) {
  const bool isCamp = victim.Is(CombatUnitEnum::Basecamp);
  // Pays out whatever earlier hits left. A repeated call adds nothing, since the gold is then 0.
  if (isCamp || (victim.Is(CombatUnitEnum::Resource) && victim.runtimeData.plunderGold >= 0)) LootDownTo(victim, 0);
  // Or-ed in, so that the fall of another building later does not clear it.
  totals.basecampDestructed |= isCamp;
}

// Adds the victim's full hp on each call, so it must be called once per death. 300 destroyed of
// 600 makes 0.5, the first star's threshold in StarRating. The result tells whether the victim
// counted.
bool BattleResults::CalculateDestructRate(const LogicMapObject& victim) {
  if (!victim.CountsAsBuilding()) return false;
  totals.destructedHp += victim.staticData.maxHP;
  totals.destructRate = totals.maxHp > 0 ? static_cast<float>(totals.destructedHp) / totals.maxHp : 0;
  return true;
}

// Keyed by cell like the plunderableMap of a replay; untouched holders of gold appear with 0.
std::map<int, int> BattleResults::GetPlunderedMaterial(const UnitList& defenders) {
  std::map<int, int> taken;
  for (const auto& unit : defenders) {
    if (HoldsGold(*unit)) taken[CellKey(*unit)] = unit->runtimeData.maxGold - unit->runtimeData.plunderGold;
  }
  return taken;
}

void BattleResults::ReocordTheVerifyData(const LogicMapObject& attacker, const LogicMapObject& victim, int damage) {
  // The hp is copied as it stands at this call, while the attacker is held by reference, so the
  // log can still name it when the record is built.
  verifyData_[victim.index].push_back({attacker.shared_from_this(), damage, victim.runtimeData.hp});
}

data::FightVerifyData BattleResults::GetLogicMapObjectVerifyData(const LogicMapObject& unit) const {
  data::FightVerifyData record;
  const auto hits = verifyData_.find(unit.index);
  // A unit that was never hit gives an empty record, with neither side set.
  if (hits == verifyData_.end()) return record;

  // The side is that of the unit hit, not of those that hit it.
  data::FightAttackData& log = unit.IsAttacker() ? *record.mutable_attacker() : *record.mutable_defender();
  *log.mutable_attacked() = ConvertLogicMapObjectToFightObjectData(unit);
  for (const Hit& hit : hits->second) {
    data::FightObjectHarmData& harm = *log.add_attackerlist();
    *harm.mutable_attacker() = ConvertLogicMapObjectToFightObjectData(*hit.attacker);
    harm.set_attackerpower(hit.damage);
    harm.set_attackedhp(hit.hpLeft);
  }
  return record;
}

data::PVPObjectData ConvertLogicMapObjectToPVPObjectData(const LogicMapObject& unit, int armyIndex, int cardIndex) {
  data::PVPObjectData record;
  record.set_id(unit.id);
  *record.mutable_position() = ToRecord(unit.Position());
  record.set_battlearrayindex(armyIndex);
  record.set_index(cardIndex);
  return record;
}

std::optional<Vec2> ParsePosition(const data::Position& position) {
  const auto x = Strings::Parse<float>(position.x());
  const auto y = Strings::Parse<float>(position.y());
  // The parser accepts spellings such as "inf" and "nan", which are no usable position.
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
  return Vec2(*x, *y);
}

// Passes a position through the report's text and back, so that the caller works with the value a
// reader of the report gets: 1234.5678 becomes 1234.568. A position that is not finite fails to
// parse and is returned as it was.
Vec2 AsReported(Vec2 position) { return ParsePosition(ToRecord(position)).value_or(position); }
