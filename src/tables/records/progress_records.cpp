/*
 * Turns remembered progress into JSON and back; a formation object also carries a key computed
 * from its two ids.
 */
#include "tables/records/progress_records.h"

#include "base/json_form.h"

JSON_FORM(ChapterSettlementRewardItem, isTask, id, count)
JSON_FORM(ShopUIResourceBuyMsg, index, buyCount, unLockAnimation, lockLevel)
JSON_MEMBERS(EditFormationCacheData, id, onlyId, enterStock, basePoint_x, basePoint_y, currentPoint_x, currentPoint_y)

int EditFormationCacheData::OnlyValue() const {
  // Id 12 with onlyId 7 gives 12007; from onlyId 1000 on, keys would run into those of the next
  // id.
  constexpr int64_t kInstancesPerObject = 1000;
  return static_cast<int>(id * kInstancesPerObject + onlyId);
}

// The key is computed anew from the ids on writing, so the stored copy is discarded.
void ReadJson(const Json& json, EditFormationCacheData& value) {
  JsonForm::DropMember<int>(json, "OnlyValue");
  JsonForm::ReadMembers(json, value);
}

void WriteJson(Json& json, const EditFormationCacheData& value) {
  json = JsonForm::WriteMembers(value, {{"OnlyValue", value.OnlyValue()}});
}
