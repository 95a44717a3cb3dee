/*
 * Every insertion goes through `AppendOnce`, so an object stands in the list once at most.
 */
#include "game/creatures/working_list.h"

#include "base/debug.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

bool WorkingList::Add(const Loan<MapObject>& object) {
  const bool added = AppendOnce(members_, object);
  if (!added) Debug::LogI(complaints_.duplicate);
  return added;
}

bool WorkingList::Remove(const Loan<MapObject>& object) {
  const bool removed = std::erase(members_, object) > 0;
  if (!removed) Debug::LogE(complaints_.absent);
  return removed;
}

bool WorkingList::Contains(const Loan<MapObject>& object) const {
  // A null argument is refused first, because a stored loan that has become null would compare
  // equal to it.
  return object && std::ranges::count(members_, object) > 0;
}

Loan<MapObject> WorkingList::Find(const MapObjectGameData& data) const {
  const Loan<MapObject> member = MapMgr::FindByData(Members(), data);
  if (!member) Debug::LogE(Format(complaints_.notFound, data.Id()));
  return member;
}

std::vector<Loan<MapObject>> WorkingList::Members() const {
  // Nulls are erased from the copy; `members_` itself is const here and keeps them.
  std::vector<Loan<MapObject>> members = members_;
  std::erase(members, nullptr);
  return members;
}
