/*
 * Reads and writes task progress, adding values derived from the Task row on writing and
 * discarding them on reading. The row found by id stays their one source, so stale copies in the
 * JSON cannot override the table.
 */
#include "tables/records/task_record.h"

#include "base/json_form.h"

JSON_ENUM_FORM(TaskType, Merge_Item, Merge_Five_Item, Monster_Collect, Click, Kill, Destroy, VisitFriends, Have_Item,
               Get_Item, Purification_All_DeadLand, Have_Purification_Land, Purification_DeadLand, Chapter_Progress,
               Item_Aoto_WitherUp, Merge_Purification_DeadLand, FindVuzi, BuyBlindBox, PlayerLevelUp,
               Same_Type_Build_Reach_Appoint_Level_Count, PVP_Steal_Gold, RepairRuinsCount, PVP_Battle_Count,
               PVP_Attack_Destroy_Item_Count, PVP_Battle_Win, PVP_Get_Trophy_Count, Join_Guild, Guild_Donate_Gold,
               Support_Alliess_Monster)
JSON_MEMBERS(TaskRecord, id, progress, lastOpenUIProgress, receive)

void ReadJson(const Json& json, TaskRecord& value) {
  JsonForm::DropMember<bool>(json, "CanSkip");
  JsonForm::DropMember<bool>(json, "HaveNext");
  JsonForm::DropMember<TaskType>(json, "TaskType");
  JsonForm::DropMember<int>(json, "TargetCount");
  JsonForm::DropMember<std::string>(json, "TaskDes");
  JsonForm::ReadMembers(json, value);
  // The id is known only once the members are read. The derived getters use the row without
  // testing it, so a record that lacks one is refused here.
  if (!value.TableData()) throw JsonError("no task has the id " + std::to_string(value.id));
}

// TargetCount and TaskDes are virtual: a derived object writes its own values, a bare record the
// row's count and an empty text.
void WriteJson(Json& json, const TaskRecord& value) {
  json = JsonForm::WriteMembers(value, {{"CanSkip", value.CanSkip()},
                                        {"HaveNext", value.HaveNext()},
                                        {"TaskType", ToJsonValue(value.Type())},
                                        {"TargetCount", value.TargetCount()},
                                        {"TaskDes", value.TaskDes()}});
}
