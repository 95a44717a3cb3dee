#include "server/pvp/opponents.h"

#include <algorithm>

#include "base/random.h"
#include "server/camp/camp.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/fights.h"
#include "tables/object_ids.h"

namespace Opponents {
namespace {

struct Seed {
  const char* nickname;
  int level;
  int trophies;
  const char* map;  ///< The fight level whose buildings it has, mirrored.
};
constexpr Seed kLadder[] = {
    {"Pip", 3, 10, "1001"},          {"Clover", 4, 40, "1002"},    {"Barnaby", 5, 90, "1003"},
    {"Marigold", 6, 170, "1004"},    {"Otto", 8, 280, "1005"},     {"Juniper", 10, 420, "1006"},
    {"Fennel", 13, 600, "1007"},     {"Coralie", 16, 850, "1008"}, {"Thistle", 20, 1200, "1009"},
    {"Old Umber", 25, 1700, "1010"},
};
constexpr char kLadderStep[] = "ladder step";
constexpr size_t kChoices = 3;

/// The middle of the defence map, where the fight level's island goes, is cleared of everything.
void Build(data::DefensiveData& defence, const data::DefensiveData& plan) {
  const data::DefensiveData& island = Camp::DefenceSeed();
  const uint32_t offset = (island.size().width() - plan.size().width()) / 2;
  const auto isInMiddle = [&](uint32_t at) { return at >= offset + 3 && at + 3 < offset + plan.size().width(); };

  *defence.mutable_gridmap() = island.gridmap();
  for (auto& [key, cell] : *defence.mutable_gridmap()) {
    const bool isScenery = KindOfObject(cell.griddata().baseid()) == ObjectKind::kObstacleRuins;
    if (!isScenery || (isInMiddle(cell.coordinate().x()) && isInMiddle(cell.coordinate().y()))) cell.clear_griddata();
  }
  for (const auto& [key, cell] : plan.gridmap()) {
    if (cell.griddata().baseid() == 0) continue;
    const uint32_t place = Camp::CellKey(cell.coordinate().y() + offset, cell.coordinate().x() + offset);
    data::DefensiveGridData& object = *defence.mutable_gridmap()->at(place).mutable_griddata();
    object = cell.griddata();
    object.set_onlyid(island.only_id() + object.onlyid());
  }
  *defence.mutable_buildingmapping() = plan.buildingmapping();
  defence.set_only_id(island.only_id() + plan.only_id());
  defence.set_unlockfoggyid(TableDataMgr::GetAllDefensiveUnlockTableData().back()->id);
}

/// They arrive with the first match of a world.
void SeedOnce() {
  if (std::exchange(Store::Number("ladder seeded"), 1)) return;
  int step = 0;
  for (const Seed& seed : kLadder) {
    const User user = Users::Create(seed.nickname);
    user.Number(kLadderStep) = ++step;
    user.Base().set_level(seed.level);
    Build(user.Defence(), Camp::FightSeed(seed.map));
    Restore(user);
  }
}

}  // namespace

User Pick(const User& attacker) {
  SeedOnce();
  std::vector<User> users = Users::All();
  std::erase_if(users, [&](const User& user) {
    return user == attacker || Fights::IsUnderAttack(user) || Guilds::IsSeeded(user);
  });
  int64_t& last = attacker.Number("last opponent");
  if (users.size() > 1) std::erase_if(users, [last](const User& user) { return user.Id() == last; });
  Require(!users.empty(), network::StatusFightInsufficientUsers);

  const int trophies = attacker.Amount(data::VariablePVPPoints);
  std::ranges::stable_sort(users, {},
                           [&](const User& user) { return std::abs(user.Amount(data::VariablePVPPoints) - trophies); });
  const User chosen = Random::Pick(std::span(users).first(std::min(users.size(), kChoices)));
  last = chosen.Id();
  return chosen;
}

bool IsSeeded(const User& user) { return user.Number(kLadderStep) > 0; }

void Restore(const User& user) {
  if (!IsSeeded(user)) return;
  const Seed& seed = kLadder[user.Number(kLadderStep) - 1];
  user.Add(data::VariablePVPPoints, seed.trophies - user.Amount(data::VariablePVPPoints));
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) {
    if (!cell.griddata().repaired()) continue;
    if (const auto mine = TableDataMgr::TryGetSingleTimeEventTableData(Defence::ObjectIdOf(user, cell.griddata()))) {
      cell.mutable_griddata()->set_losses(mine->outputCount->max);
      cell.mutable_griddata()->set_starttime(ServerTime::NowMs());
    }
  }
}

}  // namespace Opponents
