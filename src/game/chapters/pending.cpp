#include "base/pending.h"
#include "game/chapters/chapter_model.h"

PENDING OrderedMap<int, Ref<TaskData>>& ChapterModel::TaskDataDict() {
  static OrderedMap<int, Ref<TaskData>> none;
  return none;
}

PENDING ChapterType ChapterModel::CurrentType() { return ChapterType::General; }

PENDING Ref<MapStores> ChapterModel::Stores() { return nullptr; }
