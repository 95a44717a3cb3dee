// The game's scripted guides.
#pragma once

#include "game/map/model/map_fwd.h"

class Button;

class BaseCampBulletBase;

namespace NoviceGuideMgr {

/// True while the scripted defence runs.
inline bool DefensiveUpdate = false;

/// Whether the merge tutorial lets the player merge that object.
bool CanConstraintMerge(int objectId);
/// The ruin that the repair tutorial asks for.
int RepairTowerDefId();

/// While the tutorial teaches merging, only where the object merges.
bool CanConstraintMerge(Loan<MapObject> object, const Ref<MapGrid>& grid);

bool CanRepairTowerTutorial();
void TryUnlockChapterGuide();
void CheckRepairTowerTutorial();

void ShowChapterGuide(int chapterId);
void CloseChapterGuide(int chapterId);
/// Both point at that button.
void RepairTowerForClickRuin(Handle<Button> button);
void RepairTowerForClickRepairRuinUI(Handle<Button> button);
/// A step of a guided fight level.
void TryCompleteTask(int taskType, int monsterId);
/// A shot of the defence demonstration has arrived.
void BulletHitTheTarget(Handle<BaseCampBulletBase> bullet);

}  // namespace NoviceGuideMgr
