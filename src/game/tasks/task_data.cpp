/*
 * Derives a task's state, target, progress and texts from its table row and the live game. The
 * stored progress either grows by reports through SetProgress or is replaced by
 * RefreshTaskProgress, which measures the game's state where the task type allows it. RecieveState
 * then compares it with the target, after checking the claim and the locks. Maps, chapter and
 * player data must therefore be loaded before these methods give meaningful answers.
 */
#include "game/tasks/task_data.h"

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/guild/guild_model.h"
#include "game/map/land/resident_queries.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace {

constexpr char kTaskAtlas[] = "Task";
constexpr int kIdsPerObjectType = 100;

int PurifiedCells() {
  if (GameMgr::GetGameState() == GameState::ChapterScene) return std::ssize(MapMgr::chapterLoad->PurificationGridList);
  return std::ssize(MapMgr::baseCampLoad->PurificationGridList);
}

int BuildingsAtLevel(int objectType, int leastLevel) {
  return std::ranges::count_if(MapMgr::GetMapObjectListByType_ByTask(objectType), [=](const Loan<MapObject>& building) {
    return building->Data()->basicTableData->level >= leastLevel;
  });
}

std::optional<int> OwnedObjects(const TaskTableData& row) {
  // A tag takes precedence over an index. With neither, the empty result leaves the stored
  // progress alone.
  if (row.targetTag >= 1) return std::ssize(MapMgr::GetMapObjectListByTag_ByTask(row.targetTag));
  if (row.targetIndex >= 1) return std::ssize(MapMgr::GetMapObjectListForUnlockId_ByTask(row.targetIndex));
  Debug::LogError(Format("这个是拥有类任务但是 没有标签和index {0}", row.id));
  return {};
}

/// Nothing for a task whose progress cannot be told from the state of the game.
std::optional<int> ProgressByState(const TaskTableData& row) {
  using enum TaskType;
  switch (static_cast<TaskType>(row.targetType)) {
    case Purification_All_DeadLand:
    case Have_Purification_Land:
      return PurifiedCells();
    case Chapter_Progress:
      return ChapterModel::MaxPveChapterIndex();
    case PlayerLevelUp:
      return PlayerModel::GameData().Level();
    case Same_Type_Build_Reach_Appoint_Level_Count:
      return BuildingsAtLevel(row.targetUpgrade[0], row.targetUpgrade[1]);
    case Have_Item:
      return OwnedObjects(row);
    case PVP_Get_Trophy_Count:
      return PlayerModel::GameData().PvpScore();
    case Join_Guild:
      // Empty rather than 0, so that a player without a guild keeps the progress stored earlier.
      return GuildModel::HaveGuild() ? std::optional(1) : std::nullopt;
    default:
      // These types are counted by reports alone, so a refresh must not reset them.
      return {};
  }
}

std::string TargetName(const TaskTableData& row) {
  if (row.tagText > 0) return L10Mgr::GetText(row.tagText);
  if (!row.targetUpgrade.empty()) {
    // Builds the object's id from type and level: {12, 3} gives 12 * 100 + 3 = 1203.
    const int building = row.targetUpgrade[0] * kIdsPerObjectType + row.targetUpgrade[1];
    return L10Mgr::GetText(TableDataMgr::GetSingleMapObjectTableData(building)->name);
  }
  const auto object = TableDataMgr::GetSingleMapObjectTableData(row.targetIndex);
  return Format("{0}(Lv.{1})", L10Mgr::GetText(object->name), object->level);
}

}  // namespace

TaskData::TaskData(int id, int lastOpenUIProgress, int progress, int receive) {
  this->id = id;
  this->lastOpenUIProgress = lastOpenUIProgress;
  this->progress = progress;
  this->receive = receive;
}

TaskState TaskData::RecieveState() const {
  // The claim comes first, so a received task never turns back into a locked one.
  if (receive == 1) return TaskState::Received;
  const auto row = TableData();
  // Applies only to rows with a level above 0 and in a general chapter: the chain's NPC, found by
  // showPos, must have been purified.
  const bool waitsForNpc = row->level > 0 && ChapterModel::CurrentType() == ChapterType::General &&
                           !MapMgr::CheckTaskNPCIsPurificationByTaskNPCId(row->showPos);
  if (waitsForNpc || PlayerModel::GameData().Level() < row->gamerLevel) return TaskState::Lock;
  return progress < TargetCount() ? TaskState::UnFinish : TaskState::CanRecieve;
}

int TaskData::Progress() {
  // Reading a claimed task also stores the full target as lastOpenUIProgress, so this getter has a
  // side effect.
  if (receive == 1) return lastOpenUIProgress = TargetCount();
  // The field can exceed the target, because RefreshTaskProgress stores the measured value
  // uncapped: 12 of 10 reads as 10.
  return std::min(progress, TargetCount());
}

void TaskData::SetProgress(int value) { progress = std::min(value, TargetCount()); }

int TaskData::TargetCount() const {
  // A nonzero target is computed once and kept; 0 means not known yet, so the next call tries
  // again.
  if (targetCount_ == 0) targetCount_ = TableData()->count;
  if (targetCount_ != 0) return targetCount_;
  if (Type() == TaskType::Purification_All_DeadLand) {
    // Purified cells are included because purifying one moves it between the lists: 30 dead and 20
    // purified give 50, as do 29 and 21.
    targetCount_ = std::ssize(MapMgr::DeadLandGridList()) + std::ssize(MapMgr::PurificationList());
  } else {
    Debug::LogError("呼叫Varnel  ： 新增任务特殊逻辑  需要进行补全!");
  }
  return targetCount_;
}

// The measured value replaces the old one and can be lower: owning 3 objects after 5 sets the
// progress back to 3.
void TaskData::RefreshTaskProgress() { progress = ProgressByState(*TableData()).value_or(progress); }

std::string TaskData::ProgressText() { return Format("{0}/{1}", Progress(), TargetCount()); }

float TaskData::ProgressSliderValue() {
  const int target = TargetCount();
  // A target of 0 shows a full bar and avoids the division.
  return target > 0 ? Clamp01(static_cast<float>(Progress()) / target) : 1;
}

std::string TaskData::TaskDes() const {
  using enum TaskType;
  const auto row = TableData();
  // The groups differ in what their text takes: the count, the count and the target's name, or
  // nothing. A new type must be added to one of them, or its description stays empty.
  switch (Type()) {
    case VisitFriends:
    case Have_Purification_Land:
    case Purification_DeadLand:
    case Chapter_Progress:
    case Merge_Purification_DeadLand:
    case FindVuzi:
    case BuyBlindBox:
    case PlayerLevelUp:
    case PVP_Steal_Gold:
    case RepairRuinsCount:
    case PVP_Battle_Count:
    case PVP_Battle_Win:
    case PVP_Get_Trophy_Count:
    case Guild_Donate_Gold:
    case Support_Alliess_Monster:
      return L10Mgr::GetText(row->describe, row->count);
    case Merge_Item:
    case Merge_Five_Item:
    case Monster_Collect:
    case Click:
    case Kill:
    case Destroy:
    case Have_Item:
    case Get_Item:
    case Item_Aoto_WitherUp:
    case Same_Type_Build_Reach_Appoint_Level_Count:
    case PVP_Attack_Destroy_Item_Count:
      return L10Mgr::GetText(row->describe, row->count, TargetName(*row));
    case Purification_All_DeadLand:
    case Join_Guild:
      return L10Mgr::GetText(row->describe);
  }
  return {};
}

Ref<Sprite> TaskData::TaskIcon() const {
  const auto row = TableData();
  // Without an icon of its own, the task borrows the sprite of its target object.
  if (row->taskIcon.empty()) return SpriteAtlasUtil::GetMapObjectSprite(row->targetIndex);
  return SpriteAtlasUtil::LoadSprite(row->taskIcon, kTaskAtlas);
}
