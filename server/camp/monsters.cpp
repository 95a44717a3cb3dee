// The creatures of the camp.

#include <fmt/format.h>

#include "server/camp/camp.h"
#include "server/feature.h"

namespace Camp {
namespace {

// Leaves the six lowest decimal digits to the monster id: only id 7 of monster 30012 gives
// 7030012. The ids stay distinct as long as monster ids are below the stride, and its 64-bit type
// keeps the product from wrapping at 32 bits.
constexpr int64_t kGlobalIdStride = 1'000'000;
/// By rarity and level, how many creatures have come to the camp, as the store's numbers.
constexpr char kJoined[] = "camp creatures joined";

int64_t& Joined(const User& user, int rarity, int level) {
  return Store::Number(kJoined, fmt::format("{}:{}:{}", user.Id(), rarity, level));
}

// The outer map's `[]` makes an empty entry for a kind that has none yet, so a first creature
// needs no special case.
auto& KindOf(const User& user, const data::SingleMonster& monster) {
  return *(*user.GameField<&data::GameData::mutable_monster>().mutable_list())[monster.monsterid()].mutable_list();
}

/// Its strength, and what a new one or a paid wake adds.
uint32_t MostActionPoints(int monsterId, int bonus) {
  const auto row = TableDataMgr::TryGetSingleMonsterTableData(monsterId);
  Require(row, network::StatusMonsterError);
  // A negative sum must stop at 0 before the cast: -2 would otherwise become a limit of
  // 4294967294.
  return static_cast<uint32_t>(std::max(row->monsterStrength + bonus, 0));
}

data::MonsterAttribute& StoredOf(const User& user, const data::SingleMonster& monster) {
  auto& kind = KindOf(user, monster);
  const auto stored = kind.find(monster.attribute().onlyid());
  Require(stored != kind.end(), network::StatusMonsterNotExist);
  return stored->second;
}

}  // namespace

int64_t GlobalIdOf(const data::SingleMonster& monster) {
  return monster.attribute().onlyid() * kGlobalIdStride + monster.monsterid();
}

bool IsMonster(const MapObjectTableData& row) {
  return row.detachGrid && row.group == static_cast<int>(MapobjectGroupEnum::Monster);
}

// Only builds the record; it is stored and counted once it goes through `AddMonster`.
data::SingleMonster NewMonster(int monsterId, uint32_t onlyId) {
  const auto row = TableDataMgr::TryGetSingleMonsterTableData(monsterId);
  Require(row, network::StatusMonsterError);
  data::SingleMonster monster;
  monster.set_monsterid(monsterId);
  monster.mutable_attribute()->set_onlyid(onlyId);
  monster.mutable_attribute()->set_ap(row->monsterStrength + ConstValue(GameConst::kNewMonsterBonusStrength));
  return monster;
}

void AddMonster(const User& user, const data::SingleMonster& monster) {
  Require(IsMonster(RowOf(monster.monsterid())), network::StatusAddMonsterError);
  data::MonsterAttribute attribute = monster.attribute();
  const uint32_t most = MostActionPoints(monster.monsterid(), ConstValue(GameConst::kNewMonsterBonusStrength));
  attribute.set_ap(std::min(attribute.ap(), most));
  // The insert leaves a creature already held under that only id as it was, and the refusal comes
  // before the codex and the count can change.
  const bool isNew = KindOf(user, monster).insert({attribute.onlyid(), attribute}).second;
  Require(isNew, network::StatusMonsterExist);
  Discover(user, monster.monsterid());
  const MapObjectTableData& row = RowOf(monster.monsterid());
  // Nothing here lowers this number when a creature leaves, so it counts arrivals, not those
  // present.
  ++Joined(user, row.rarity, row.level);
}

int64_t CreaturesJoined(const User& user, int rarity, int level) { return Joined(user, rarity, level); }

void UpdateMonster(const User& user, const data::SingleMonster& monster) {
  data::MonsterAttribute& stored = StoredOf(user, monster);
  // Taken before the copy below overwrites the stored points: with 4 held, a named 6 stays 4 and a
  // named 2 becomes 2.
  const uint32_t ap = std::min(monster.attribute().ap(), stored.ap());
  stored = monster.attribute();
  stored.set_ap(ap);
}

void SpendAction(const User& user, const data::SingleMonster& monster) {
  data::MonsterAttribute& stored = StoredOf(user, monster);
  // The points are unsigned, so taking one from 0 would wrap to a huge number.
  Require(stored.ap() > 0, network::StatusMonsterError);
  stored.set_ap(stored.ap() - 1);
}

void RestoreMonster(const User& user, const data::SingleMonster& monster, int bonus) {
  data::MonsterAttribute& stored = StoredOf(user, monster);
  // The limit binds what the client names, never what is held. With a limit of 7 and 3 held, a
  // named 9 gives 7 and a named 1 leaves 3.
  stored.set_ap(
      std::max(std::min(monster.attribute().ap(), MostActionPoints(monster.monsterid(), bonus)), stored.ap()));
}

void Dismount(const User& user, int monsterId, uint32_t onlyId) {
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) {
    const data::SentryMonsterInfo& sentry = cell.griddata().sentrymonster();
    // Both ids must match, since only ids are looked up within one kind.
    if (std::cmp_equal(sentry.id(), monsterId) && sentry.onlyid() == onlyId)
      cell.mutable_griddata()->clear_sentrymonster();
  }
}

void RemoveMonster(const User& user, const data::SingleMonster& monster) {
  data::MonsterData& monsters = user.GameField<&data::GameData::mutable_monster>();
  // Erasing gives the number removed, so 0 refuses an unknown creature before its other traces are
  // touched.
  Require(KindOf(user, monster).erase(monster.attribute().onlyid()), network::StatusMonsterNotExist);
  if (KindOf(user, monster).empty()) monsters.mutable_list()->erase(monster.monsterid());
  Dismount(user, monster.monsterid(), monster.attribute().onlyid());
  monsters.mutable_collect()->erase(GlobalIdOf(monster));
  auto& resting = *monsters.mutable_restore()->mutable_monsterlist();
  // `std::remove` only moves the kept ids forward; the erase cuts the tail, which is empty when
  // the creature was not resting.
  resting.erase(std::remove(resting.begin(), resting.end(), GlobalIdOf(monster)), resting.end());
}

}  // namespace Camp
