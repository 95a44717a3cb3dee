#include "game/common/com_util/object_numbers.h"

#include "game/common/object_info.h"

#include "tables/object_ids.h"
#include "tables/rolls.h"

namespace ComUtil {
namespace {

constexpr std::int64_t kObjectIdSpan = 1000000;

}  // namespace

int GetTrophyBallIdByRarity(int rarity) { return ObjectIdOf(ObjectKind::kTrophyBall, rarity); }

int GetTrophyBallId(const std::vector<Article>& items) {
  int rarity = 1;
  for (const Article& item : items) rarity = std::max(rarity, ObjectInfo(item.id).Rarity);
  return GetTrophyBallIdByRarity(rarity);
}

std::int64_t SerializeObjectGlobalId(int id, int onlyId) { return onlyId * kObjectIdSpan + id; }

float ConversionRainySeasonTime(float currentTime, const std::optional<Range>& range) {
  return range ? std::min(currentTime, TableDataMgr::GetRandomValueFloat(range)) : currentTime;
}

}  // namespace ComUtil
