// What the season screens do alike to their widgets.
#pragma once

#include "base/geometry.h"
#include "l10n/text_id.h"

class Image;
class Label;
class TaskData;

namespace SeasonWidgets {

/// The task's picture, fitted into `size`.
void ShowTaskIcon(Image& icon, const TaskData& task, Vec2 size);
/// The count of the task row's reward, 0 without one.
int TaskRewardCount(const TaskData& task);
/// The short tip that rises over the screen.
void ShowToast(TextId text);

}  // namespace SeasonWidgets
