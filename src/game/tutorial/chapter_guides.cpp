// The tasks of the training fights. They start afresh with every fight, and the server never hears of them.
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/tutorial/overlays/chapter_panel.h"
#include "tables/table_data_mgr.h"

namespace NoviceGuideMgr {
namespace {

using namespace NoviceGuideSystem;

constexpr int kFirstChapter = 1001;
/// The one kind of task that names no monster.
constexpr int kDispatchAllTask = 4;

struct ChapterGuideGameData {
  Ref<const TutorialLevelTaskTableData> tableData;
};

/// A training fight's tasks, in table order, and the one the player is on.
struct ChapterGuideData {
  std::vector<ChapterGuideGameData> taskList;
  std::size_t currentTask = 0;
};

/// Of the fight under way; it starts afresh with every fight.
Ref<ChapterGuideData> currentChapterData;
Handle<NoviceGuideUI_Chapter> currentChapterUI;

Ref<NoviceGuideSectionData> SectionOf(int chapterId) {
  return chapterId < kFirstChapter ? nullptr
                                   : GetSection(chapterId - kFirstChapter + NoviceGuideSection::ChapteGuide_1001);
}

}  // namespace

void ShowChapterGuide(int chapterId) {
  const auto section = SectionOf(chapterId);
  if (!section) return;
  for (const auto& guide : section->guideList) DestroyTheGuide(guide->id);
  section->currentIndex = section->StartIndex();
  ShowTheGuide(section->currentIndex);
  const Handle<Node> overlay = section->guideList.front()->overlay;
  if (!overlay) return;

  currentChapterData = MakeRef<ChapterGuideData>();
  NoviceGuideUI_Chapter::Tasks rows;
  for (const auto& task : TableDataMgr::GetAllTutorialLevelTaskTableData()) {
    if (task->level != chapterId) continue;
    currentChapterData->taskList.push_back({.tableData = task});
    rows.push_back(task);
  }
  currentChapterUI = overlay->GetComponentInChildren<NoviceGuideUI_Chapter>(Inactive::Include);
  currentChapterUI->Refresh(chapterId, rows);
}

void CloseChapterGuide(int chapterId) {
  const auto section = SectionOf(chapterId);
  if (!section) return;
  for (const auto& guide : section->guideList) HideTheGuide(guide->id);
  section->currentIndex = section->StartIndex();  // a later step would hold the camera on every map
  currentChapterUI = nullptr;
  currentChapterData = nullptr;
}

void TryCompleteTask(int taskType, int monsterId) {
  if (!currentChapterUI || !currentChapterData) return;
  ChapterGuideData& guide = *currentChapterData;
  if (guide.currentTask >= guide.taskList.size()) return;
  const TutorialLevelTaskTableData& task = *guide.taskList[guide.currentTask].tableData;
  if (task.taskType != taskType || (taskType != kDispatchAllTask && task.taskIndex != monsterId)) return;
  const std::size_t done = guide.currentTask++;
  const std::size_t last = guide.taskList.size() - 1;
  currentChapterUI->RefreshTask(static_cast<int>(done), static_cast<int>(std::min(guide.currentTask, last)));
}

}  // namespace NoviceGuideMgr
