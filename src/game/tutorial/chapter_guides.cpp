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

Handle<NoviceGuideUI_Chapter> currentChapterUI;
NoviceGuideUI_Chapter::Tasks tasks;
int tasksDone = 0;

Ref<NoviceGuideSectionData> SectionOf(int chapterId) {
  return chapterId < kFirstChapter ? nullptr : GetSection(chapterId - kFirstChapter + GuideSection::kChapteGuide_1001);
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

  tasks.clear();
  tasksDone = 0;
  for (const auto& task : TableDataMgr::GetAllTutorialLevelTaskTableData()) {
    if (task->level == chapterId) tasks.push_back(task);
  }
  currentChapterUI = overlay->GetComponentInChildren<NoviceGuideUI_Chapter>(Inactive::Include);
  currentChapterUI->Refresh(chapterId, tasks);
}

void CloseChapterGuide(int chapterId) {
  const auto section = SectionOf(chapterId);
  if (!section) return;
  for (const auto& guide : section->guideList) HideTheGuide(guide->id);
  section->currentIndex = section->StartIndex();  // a later step would hold the camera on every map
  currentChapterUI = nullptr;
}

void TryCompleteTask(int taskType, int monsterId) {
  const int count = static_cast<int>(tasks.size());
  if (!currentChapterUI || tasksDone == count) return;
  const TutorialLevelTaskTableData& task = *tasks[tasksDone];
  if (task.taskType != taskType || (taskType != kDispatchAllTask && task.taskIndex != monsterId)) return;
  const int done = tasksDone++;
  currentChapterUI->RefreshTask(done, std::min(tasksDone, count - 1));
}

}  // namespace NoviceGuideMgr
