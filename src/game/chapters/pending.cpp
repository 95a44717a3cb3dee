/*
 * Answers queries on the chapter model with constants, namely zero, false, General, None or an
 * empty reference. The setters and actions have empty bodies, so no call here changes what a later
 * query returns. The one lasting object is the dictionary behind TaskDataDict.
 */
#include "base/pending.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/chapters/chapter_cache_tip_ui_ctrl.h"
#include "game/chapters/chapter_model.h"

PENDING OrderedMap<int, Ref<TaskData>>& ChapterModel::TaskDataDict() {
  // The static outlives the call, which makes the returned reference valid, and all callers share
  // the one dictionary. It starts empty, and an entry added through the reference stays for the
  // next caller.
  static OrderedMap<int, Ref<TaskData>> none;
  return none;
}

// The answer is General whatever type was passed to SetCurrentType.
PENDING ChapterType ChapterModel::CurrentType() { return ChapterType::General; }

// The reference is null, so a caller has to test it before use.
PENDING Ref<MapStores> ChapterModel::Stores() { return nullptr; }

PENDING void ChapterCacheTipUICtrl::RefreshUI(Action, Action) {}

// SetState keeps nothing, so the state reads None after it as well.
PENDING ChapterState ChapterModel::State() { return ChapterState::None; }
PENDING void ChapterModel::SetCurrentType(ChapterType type) {}
PENDING int ChapterModel::ServerCurrentChapterIndex() { return 0; }
PENDING void ChapterModel::SetServerCurrentChapterIndex(int index) {}
PENDING Ref<ChapterData> ChapterModel::HaveCache() { return {}; }
PENDING void ChapterModel::ClearHaveCache() {}
PENDING void ChapterModel::UpdateChapterDataCacheAllValues() {}
PENDING void ChapterModel::TaskSave() {}
PENDING void ChapterModel::TaskClear() {}

PENDING void ChapterModel::SetState(ChapterState state) {}
PENDING Ref<const LevelTableData> ChapterModel::CurLevelRow() { return {}; }
PENDING void ChapterModel::MarkCurChapterCached() {}
PENDING void ChapterModel::InitMapData() {}
PENDING void ChapterModel::TaskDataInit() {}
PENDING void ChapterModel::RefreshTaskProgress() {}

PENDING void AttackUICtrl::OnShow(AttackUIType type) {}

PENDING bool ChapterModel::GetGoldLimitReach() { return {}; }
// AddGoldLimitValue doesn't alter this figure, which stays 0.
PENDING int ChapterModel::GetGoldLimitRemainingValue() { return {}; }
PENDING void ChapterModel::AddGoldLimitValue(Article gold) {}
PENDING void ChapterModel::RefreshTask(Loan<MapObject> mapObject) {}

PENDING Ref<ChapterModel_PVEData> ChapterModel::CurPveChapterData() { return {}; }
PENDING bool ChapterModel_PVEData::GuideChapter() const { return false; }
PENDING bool ChapterModel::AllGuideChapterCompleted() { return {}; }

PENDING void ChapterModel::UpdateTask(TaskType, const Ref<const MapObjectTableData>&, int) {}
PENDING Ref<ChapterData> ChapterModel::CurChapterData() { return {}; }
PENDING int ChapterModel::MaxPveChapterIndex() { return 0; }
PENDING int ChapterModel_PVEData::RemainGold() const { return 0; }
PENDING bool ChapterModel_PVEData::CampDestroyed() const { return false; }
PENDING void ChapterModel::FinishBattleChapter(const network::ReportFightLevelResultEvent&) {}
