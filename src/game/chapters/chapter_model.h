// The player's chapters, and the one that is being played.
#pragma once

#include "base/ordered_map.h"
#include "base/ref.h"

class TaskData;

namespace ChapterModel {

/// The running chapter's tasks; those of its creatures are filed under the creature's id.
OrderedMap<int, Ref<TaskData>>& TaskDataDict();

}  // namespace ChapterModel
