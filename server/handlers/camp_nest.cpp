// The batch of creatures that recover in the nest. The client decides who rests and for how long.

#include "server/camp/camp.h"
#include "server/feature.h"

namespace {

data::RestoreMonsterData& BatchOf(User& user) { return *user.Game().mutable_monster()->mutable_restore(); }

/// Those who join a running batch bring no end.
void JoinBatch(User& user, const network::AddRestoreApMonsterEvent& event) {
  data::RestoreMonsterData& batch = BatchOf(user);
  if (event.restoretime() != 0) batch.set_restoretime(event.restoretime());
  for (const data::SingleMonster& monster : event.addmonster()) {
    Camp::UpdateMonster(user, monster);
    const int64_t globalId = Camp::GlobalIdOf(monster);
    if (std::ranges::count(batch.monsterlist(), globalId) == 0) batch.add_monsterlist(globalId);
  }
}

template <class Event>
void ReplaceBatch(User& user, const Event& event) {
  for (const data::SingleMonster& monster : event.restoremonster()) Camp::UpdateMonster(user, monster);
  BatchOf(user).Clear();
  JoinBatch(user, event.addrestoremonster());
}

void WakeBatch(User& user, const network::RestoreMonsterApEvent& event) {
  user.Spend(data::VariableDiamond, event.spenddiamond());
  ReplaceBatch(user, event);
}

}  // namespace

SERVER_FEATURE(CampNest) {
  // A merge can take the last creature out of the batch.
  OnLoginData([](User& user) {
    if (user.Game().monster().restore().restoretime() != 0 && BatchOf(user).monsterlist().empty())
      BatchOf(user).Clear();
  });
  OnCommand(cmd::AddRestoreApMonster, JoinBatch);
  OnCommand(cmd::RestoreMonsterAp, WakeBatch);
  OnCommand(cmd::OnlineRestoreMonsterApEvent, ReplaceBatch<network::OnlineRestoreMonsterApEvent>);
}
