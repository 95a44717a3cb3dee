// The player's chapters, and the one that is being played.
#pragma once

#include "base/ordered_map.h"
#include "base/ref.h"

class TaskData;

enum class ChapterType { General = 1 };

struct MapStores;

namespace ChapterModel {

/// The running chapter's tasks; those of its creatures are filed under the creature's id.
OrderedMap<int, Ref<TaskData>>& TaskDataDict();

ChapterType CurrentType();

/// The cells and objects of the running chapter; empty outside one.
Ref<MapStores> Stores();

}  // namespace ChapterModel
