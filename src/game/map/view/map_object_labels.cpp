// The markers that a map object carries: a task, the guild's emblem, the upgrade arrow.
#include "base/format.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/world_label.h"
#include "game/account/player_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/collection/museum_model.h"
#include "game/guild/guild_model.h"
#include "game/hud/sprite_label.h"
#include "game/hud/task_tip.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/map_object_widgets.h"
#include "game/tasks/task_data.h"
#include "tables/rows/player.h"

using namespace MapObjectWidgets;

namespace {

// Keeps the markers on a map object in line with the task, guild and progress data they show. Tips
// and labels come from pools: their getters attach one when none is there, and the recycle methods
// return it. Task creatures also tie the tip to their animations, so it comes after the appearance
// and goes after the disappearance. Sorting goes through SortLabel, which needs the object's
// current layer and cells.
constexpr char taskNPCSkeletonName_Idle[] = "idle";
constexpr char taskNPCSkeletonName_Appear[] = "appear";
constexpr char taskNPCSkeletonName_Disappear[] = "disappear";
/// Below the top of the figure, beside its middle; the tip is laid out in pixels, and its canvas scales them.
constexpr Vec3 kTaskTipPosition{0.2f, -1.6f, 0};
constexpr Vec3 kGuildIconPosition{-0.08f, 2.51f, 0};
/// Of the body's width, from its middle.
constexpr float kSideLabelShare = 0.25f;

Ref<TaskData> TaskOf(const MapObject& npc) {
  // A creature whose id has no task yields null, which the callers check.
  const Ref<TaskData>* task = ChapterModel::TaskDataDict().Find(npc.Data()->Id());
  return task ? *task : nullptr;
}

void SortLabel(SpriteLabel& label, const MapObject& object) {
  const auto [layer, order] = object.GetLayer();
  // The label is also told how many cells the object covers.
  label.SetLayer(static_cast<int>(object.StaticMapGridList().size()), layer, order);
}

}  // namespace

// Creatures with a task

Handle<TaskTip> MapObject::GetTaskTip() {
  if (!taskTip) taskTip = Attach(PoolMgr_TaskTip.Get(), topTransform, 1, kTaskTipPosition);
  return taskTip;
}

void MapObject::RefreshTaskTip() {
  const Ref<TaskData> task = TaskOf(*this);
  // Without a task an existing tip is left alone.
  if (!task) return;
  // Progress beyond the target counts as complete too.
  if (task->Progress() >= task->TargetCount()) {
    GetTaskTip()->InitTaskTipForComplete();
  } else {
    GetTaskTip()->InitTaskTip(task->ProgressText(), task->TaskIcon());
  }
}

void MapObject::RecycleTaskTip() { PoolMgr_TaskTip.RecycleOne(taskTip); }

void MapObject::ShowTaskNpc() {
  if (!skeletonAnimation) return;
  // The creature is shown only while it occupies no cells; a hidden one gets neither tip nor
  // animation.
  SetActive(staticMapGridList_.empty());
  if (!ActiveSelf()) return;
  // Progress has to be brought up to date first, because the tip below reads it.
  if (const Ref<TaskData> task = TaskOf(*this)) task->RefreshTaskProgress();
  RefreshTaskTip();
  skeletonAnimation->Loop(taskNPCSkeletonName_Idle);
}

void MapObject::TaskNPCAppear() {
  // A mix of 0 starts the animation without blending from the previous one. Its length sets the
  // wait before idling.
  const float taskNPCAnimationAppearTime = skeletonAnimation->Play(taskNPCSkeletonName_Appear).SetMix(0).Length();
  AnimMgr::TweenWait(taskNPCAnimationAppearTime, Guarded(Loan<MapObject>(this), [this] {
                       skeletonAnimation->Loop(taskNPCSkeletonName_Idle);
                       RefreshTaskTip();
                     }));
}

void MapObject::TaskNPCDisAppear() {
  // Without a skeleton the wait is 0 seconds, and the creature still goes through the same
  // removal.
  const float taskNPCAnimationDisappearTime =
      skeletonAnimation ? skeletonAnimation->Play(taskNPCSkeletonName_Disappear).Length() : 0;
  AnimMgr::TweenWait(taskNPCAnimationDisappearTime, Guarded(Loan<MapObject>(this), [this] {
                       // The tip goes back before the creature itself is recycled, so it does not
                       // leave with it.
                       RecycleTaskTip();
                       MapMgr::TakeOutStoredFloatingEntityRecycle(this);
                     }));
}

void MapObject::InitOpenMissionBoard() {
  // Both child nodes must exist. RefreshOpenMissionBoard uses the two members unchecked, so this
  // has to run before it.
  openMissionBoardSprite_ = GetNode().Find("SecretTaskPanelSprite")->GetComponent<SpriteRenderer>();
  secretTaskText_ = GetNode().Find("SecretTaskText")->GetComponent<WorldLabel>();
}

void MapObject::RefreshOpenMissionBoard(Ref<Sprite> sprite, std::string_view progress) {
  openMissionBoardSprite_->SetSprite(std::move(sprite));
  secretTaskText_->SetText(progress);
}

// The guild's emblem

void MapObject::InitGuild() {
  if (!guildSpriteLabel) guildSpriteLabel = Attach(PoolMgr_SpriteLabel.Get(), entityTransform_, 1, kGuildIconPosition);
  // Without a guild the label stays attached but hidden, ready for the next call.
  guildSpriteLabel->SetActive(GuildModel::HaveGuild());
  if (!GuildModel::HaveGuild()) return;
  guildSpriteLabel->Init(Format("icon_guild_{0}", GuildModel::GuildIcon()), "Share");
  guildSpriteLabel->SetPos(kGuildIconPosition);
  SetGuildIconLayer();
}

void MapObject::SetGuildIconLayer() {
  // Does nothing until InitGuild has attached the label, so it may be called at any time.
  if (guildSpriteLabel) SortLabel(*guildSpriteLabel, *this);
}

// The upgrade arrow

void MapObject::InitMappingForDefence() {
  if (!data_ || GameMgr::GetGameState() != GameState::FightDefMap) return RecycleSpriteLabel();
  const MapObjectTableData& row = *data_->basicTableData;
  const auto allowed = MuseumModel::GetMappingLevelByTypeForDefensive(row.objectType);
  // A missing mapping, an allowed level of 0 or a ruin falls through to the base camp's rule, and
  // anything else loses its label.
  if (allowed && allowed->level != 0 && !data_->IsRuins()) {
    // At level 2 with level 3 allowed, the arrow is shown.
    if (row.level < allowed->level) ShowUpgradeArrow();
  } else if (data_->IsBaseCamp()) {
    const int allowedId = PlayerModel::GameData().CurrentLevelTableData()->houseLevel;
    // houseLevel is compared with the row's id, so it names an object and not a plain level; 0
    // means there is none.
    if (allowedId != 0 && allowedId != row.id) ShowUpgradeArrow();
  } else {
    RecycleSpriteLabel();
  }
}

void MapObject::ShowUpgradeArrow() {
  // The getter must run first, because the next line uses the spriteLabel it fills.
  GetSpriteLabel()->Init("icon_upgrade_arrow", "DefensiveScene");
  // Sorts again even though the getter does so for a new label: one that was already attached may
  // have an outdated order.
  SortLabel(*spriteLabel, *this);
}

Handle<SpriteLabel> MapObject::GetSpriteLabel() {
  if (!spriteLabel) {
    // A body 2 units wide gets its label 0.5 to the right of its middle.
    spriteLabel = Attach(PoolMgr_SpriteLabel.Get(), entityTransform_, 1, {Width() * kSideLabelShare, 0, 0});
    SortLabel(*spriteLabel, *this);
  }
  return spriteLabel;
}

void MapObject::RecycleSpriteLabel() { PoolMgr_SpriteLabel.RecycleOne(spriteLabel); }
