/*
 * Gives tutorial entry points bodies with fixed results. The void ones do nothing, both merge
 * checks answer yes, and the repair queries give 0 and false. GetSection alone uses its argument,
 * to build the section data it returns.
 */
#include "base/pending.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/tutorial/sprite_dialog.h"

// The object is made on each call and not stored here, so this function carries nothing written to
// one result over to the next.
PENDING Ref<NoviceGuideSectionData> NoviceGuideSystem::GetSection(int section) {
  return MakeRef<NoviceGuideSectionData>(section);
}

PENDING bool NoviceGuideMgr::CanConstraintMerge(int objectId) { return true; }
// Empty braces give 0, which the repair lesson also falls back to when its step or number cannot
// be read.
PENDING int NoviceGuideMgr::RepairTowerDefId() { return {}; }
PENDING bool NoviceGuideMgr::CanConstraintMerge(Loan<MapObject> object, const Ref<MapGrid>& grid) { return true; }

PENDING bool NoviceGuideMgr::CanRepairTowerTutorial() { return {}; }

PENDING void NoviceGuideMgr::ShowChapterGuide(int) {}
PENDING void NoviceGuideMgr::CloseChapterGuide(int) {}
PENDING void NoviceGuideSystem::Forward(int section) {}
PENDING void NoviceGuideSystem::FinishTheSection(int section) {}
PENDING void NoviceGuideSystem::UnlockTheGuide(int guide) {}
PENDING void NoviceGuideSystem::FinishTheGuide(int guide) {}
PENDING void NoviceGuideMgr::CheckRepairTowerTutorial() {}
PENDING void NoviceGuideSystem::HideTheGuide(int guide) {}
PENDING void NoviceGuideMgr::RepairTowerForClickRuin(Handle<Button> button) {}
PENDING void NoviceGuideMgr::RepairTowerForClickRepairRuinUI(Handle<Button> button) {}
PENDING void PoolMgr::RecycleAllSpriteDialogs() {}
PENDING void NoviceGuideMgr::TryUnlockChapterGuide() {}
PENDING void NoviceGuideMgr::TryCompleteTask(int, int) {}
PENDING void NoviceGuideMgr::BulletHitTheTarget(Handle<BaseCampBulletBase>) {}
PENDING void NoviceGuideSystem::UnlockTheSection(int) {}
