/*
 * Packs two numbers into one by giving the lower one a fixed span, and takes them apart again by
 * division and remainder. Each pair of functions must use the same span.
 */
#include "game/common/com_util/object_numbers.h"

#include "tables/object_ids.h"
#include "tables/rolls.h"

namespace ComUtil {
namespace {

// Ids must stay within 0 to 999999, or they spill into the unique id.
constexpr std::int64_t kObjectIdSpan = 1000000;
// Likewise y must stay within 0 to 999.
constexpr int kColumnSpan = 1000;
/// The trophy ball of rarity r has this id plus r.
constexpr int TrophyBallBaseId = ObjectIdOf(ObjectKind::OBJECTTYPE_TROPHYBALL, 0);

}  // namespace

int GetTrophyBallIdByRarity(int rarity) { return TrophyBallBaseId + rarity; }

// The span is 64 bits wide, so the product is too. Id 1203 with unique id 7 gives 7001203.
std::int64_t SerializeObjectGlobalId(int id, int onlyId) { return onlyId * kObjectIdSpan + id; }

std::pair<int, int> DeserializeObjectGlobalId(std::int64_t globalId) {
  return {static_cast<int>(globalId % kObjectIdSpan), static_cast<int>(globalId / kObjectIdSpan)};
}

// Cell (12, 34) becomes 12034, and 12034 splits back into 12 and 34.
int SerializePointId(int x, int y) { return x * kColumnSpan + y; }
int SerializePointId(Point point) { return SerializePointId(point.x, point.y); }
Point DeserializePointId(int globalId) { return {globalId / kColumnSpan, globalId % kColumnSpan}; }

// The draw can only shorten the time, never lengthen it.
float ConversionRainySeasonTime(float currentTime, const std::optional<Range>& range) {
  return range ? std::min(currentTime, TableDataMgr::GetRandomValueFloat(range)) : currentTime;
}

}  // namespace ComUtil
