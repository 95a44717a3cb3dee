/*
 * Small helpers that pass a task's picture, its reward count and short messages on to the
 * interface.
 */
#include "game/seasons/season_widgets.h"

#include "engine/canvas/image.h"
#include "framework/sprite_util.h"
#include "game/hud/tips.h"
#include "game/tasks/task_data.h"
#include "l10n/l10_mgr.h"

namespace SeasonWidgets {

void ShowTaskIcon(Image& icon, const TaskData& task, Vec2 size) {
  ImageExpand::SetSpriteWithSize(icon, task.TaskIcon(), size);
}

int TaskRewardCount(const TaskData& task) {
  const auto& reward = task.TableData()->reward;
  // The reward is optional in the table, so it is tested before reading.
  return reward ? reward->count : 0;
}

void ShowToast(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

}  // namespace SeasonWidgets
