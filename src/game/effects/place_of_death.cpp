/*
 * Lends one mark per key and returns the same one until it is recycled.
 */
#include "game/effects/place_of_death.h"

REGISTER_COMPONENT(PlaceOfDeath)

Loan<PlaceOfDeath> PlaceOfDeathPool::GetPlaceOfDeath(int mapIndex) {
  // A new key starts with an empty loan, which the next line fills.
  Loan<PlaceOfDeath>& mark = placeOfDeathListDic_[mapIndex];
  if (!mark) mark = Get();
  return mark;
}

void PlaceOfDeathPool::RecycleOnePlaceOfDeath(int mapIndex) {
  // Extracting the entry first lets a later request take a fresh mark; an unknown key does
  // nothing.
  if (const auto entry = placeOfDeathListDic_.extract(mapIndex)) RecycleOne(entry.mapped());
}
