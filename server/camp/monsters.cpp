// The creatures of the camp.

#include "server/camp/camp.h"
#include "server/feature.h"

namespace Camp {
namespace {

constexpr int64_t kGlobalIdStride = 1'000'000;

auto& KindOf(const User& user, const data::SingleMonster& monster) {
  return *(*user.Game().mutable_monster()->mutable_list())[monster.monsterid()].mutable_list();
}

}  // namespace

int64_t GlobalIdOf(const data::SingleMonster& monster) {
  return monster.attribute().onlyid() * kGlobalIdStride + monster.monsterid();
}

bool IsMonster(const MapObjectTableData& row) {
  return row.detachGrid && row.group == static_cast<int>(MapobjectGroupEnum::Monster);
}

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
  const bool isNew = KindOf(user, monster).insert({monster.attribute().onlyid(), monster.attribute()}).second;
  Require(isNew, network::StatusMonsterExist);
  Discover(user, monster.monsterid());
}

void UpdateMonster(const User& user, const data::SingleMonster& monster) {
  auto& kind = KindOf(user, monster);
  Require(kind.contains(monster.attribute().onlyid()), network::StatusMonsterNotExist);
  kind[monster.attribute().onlyid()] = monster.attribute();
}

void Dismount(const User& user, int monsterId, uint32_t onlyId) {
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) {
    const data::SentryMonsterInfo& sentry = cell.griddata().sentrymonster();
    if (std::cmp_equal(sentry.id(), monsterId) && sentry.onlyid() == onlyId)
      cell.mutable_griddata()->clear_sentrymonster();
  }
}

void RemoveMonster(const User& user, const data::SingleMonster& monster) {
  data::MonsterData& monsters = *user.Game().mutable_monster();
  Require(KindOf(user, monster).erase(monster.attribute().onlyid()), network::StatusMonsterNotExist);
  if (KindOf(user, monster).empty()) monsters.mutable_list()->erase(monster.monsterid());
  Dismount(user, monster.monsterid(), monster.attribute().onlyid());
  monsters.mutable_collect()->erase(GlobalIdOf(monster));
  auto& resting = *monsters.mutable_restore()->mutable_monsterlist();
  resting.erase(std::remove(resting.begin(), resting.end(), GlobalIdOf(monster)), resting.end());
}

}  // namespace Camp
