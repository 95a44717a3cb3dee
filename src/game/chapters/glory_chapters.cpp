/*
 * Holds the glory activity's selected chapter, its general chapters and its one score chapter in
 * variables shared by the whole program. The two Init functions fill the last two from
 * ChapterDataCache, so that cache has to be filled before they are called. A change of selection
 * is announced by an event.
 */
#include "game/chapters/glory_chapters.h"

#include "base/debug.h"
#include "base/random.h"
#include "tables/table_data_mgr.h"

namespace ChapterModel {
namespace {

constexpr int kScoreLevelType = 4;

int gloryActivitySelectedIndex = 0;
OrderedMap<int, Ref<ChapterModel_Data>> gloryActivityChapterDict;
Ref<ChapterModel_Data> gloryActivityIntegralChapterData;

}  // namespace

int GloryActivitySelectedIndex() { return gloryActivitySelectedIndex; }

void SetGloryActivitySelectedIndex(int chapterId) {
  gloryActivitySelectedIndex = chapterId;
  Event_GloryActivitySelectedChapterIndexChanged.Raise();
}

Ref<const LevelTableData> GloryActivitySelectedChapterData() {
  return TableDataMgr::TryGetSingleLevelTableData(gloryActivitySelectedIndex);
}

void InitGloryActivityGeneralChapter(const std::vector<int>& chapterIds) {
  // A call that finds no chapter leaves the dictionary empty, so a later call may still fill it.
  if (!gloryActivityChapterDict.empty()) return;
  for (const int id : chapterIds) {
    if (const auto chapter = ChapterDataCache().ValueOr(id)) gloryActivityChapterDict[id] = chapter;
  }
}

const OrderedMap<int, Ref<ChapterModel_Data>>& GloryActivityChapterDict() { return gloryActivityChapterDict; }

void InitGloryActivityIntegralChapter(int chapterIndex) {
  if (gloryActivityIntegralChapterData) return;
  OrderedMap<int, Ref<ChapterModel_Data>> candidates;
  for (const auto& [id, chapter] : ChapterDataCache()) {
    if (chapter->data->levelType == kScoreLevelType) candidates.Add(id, chapter);
  }
  if (candidates.empty()) return Debug::LogError("致命错误 , 关卡表内没有荣耀积分关卡数据");
  // A nonzero index that isn't among the candidates isn't replaced by a random one. Random::Pick
  // is reached only for 0, and the return above keeps it from an empty list.
  gloryActivityIntegralChapterData =
      candidates.ValueOr(chapterIndex != 0 ? chapterIndex : Random::Pick(candidates.Keys()));
}

Ref<ChapterModel_Data> GloryActivityIntegralChapterData() { return gloryActivityIntegralChapterData; }

}  // namespace ChapterModel
