// The chapters of the glory activity.
#pragma once

#include "game/chapters/chapter_model.h"

namespace ChapterModel {

inline Event<> Event_GloryActivitySelectedChapterIndexChanged;

int GloryActivitySelectedIndex();
void SetGloryActivitySelectedIndex(int chapterId);
Ref<const LevelTableData> GloryActivitySelectedChapterData();

/// Only the first call counts.
void InitGloryActivityGeneralChapter(const std::vector<int>& chapterIds);
const OrderedMap<int, Ref<ChapterModel_Data>>& GloryActivityChapterDict();

/// Chooses the score chapter, unless one is held; at random for 0.
void InitGloryActivityIntegralChapter(int chapterIndex);
Ref<ChapterModel_Data> GloryActivityIntegralChapterData();

/// The diamonds that more time in the score chapter costs.
constexpr int GloryIntegralBuytimeCost() { return 0; }

}  // namespace ChapterModel
