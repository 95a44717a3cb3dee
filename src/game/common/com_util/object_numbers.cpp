#include "game/common/com_util/object_numbers.h"

#include "tables/object_ids.h"
#include "tables/rolls.h"

namespace ComUtil {
namespace {

constexpr std::int64_t kObjectIdSpan = 1000000;

}  // namespace

int GetTrophyBallIdByRarity(int rarity) { return ObjectIdOf(ObjectKind::kTrophyBall, rarity); }

std::int64_t SerializeObjectGlobalId(int id, int onlyId) { return onlyId * kObjectIdSpan + id; }

float ConversionRainySeasonTime(float currentTime, const std::optional<Range>& range) {
  return range ? std::min(currentTime, TableDataMgr::GetRandomValueFloat(range)) : currentTime;
}

}  // namespace ComUtil
