// The game's tutorial: what the rest of the game asks of it and tells it. Each section names its source file.
#pragma once

#include "game/map/model/map_fwd.h"

class BaseCampBulletBase;
class Button;

namespace NoviceGuideMgr {

// Progress (novice_guide_mgr.cpp)

/// While set, the companions stand still.
inline bool DefensiveUpdate = false;

/// For the developer's menu; a player cannot skip.
void Skip();
/// Sends the progress of all sections that the server keeps.
void Request_UpdateNoviceGuide();
bool CanBlindBoxTutorial();
/// Points at the chapter button, once the player is ready for it.
void TryUnlockChapterGuide();

// The opening story (defence_demonstration.cpp)

/// A shot of the demonstration has arrived.
void BulletHitTheTarget(Handle<BaseCampBulletBase> bullet);

// The first merge (merge_lesson.cpp)

bool CanSyntheticWorldTreeSeed();
/// Whether the lesson lets the player use that object.
bool CanConstraintMerge(int objectId);
/// During the lesson, only where the object merges.
bool CanConstraintMerge(Loan<MapObject> object, const Ref<MapGrid>& grid);

// The first repair (repair_lesson.cpp)

bool CanRepairTowerTutorial();
/// The ruin that the lesson asks for.
int RepairTowerDefId();
/// Starts the lesson, or takes it up on the map that is shown.
void CheckRepairTowerTutorial();
/// Both point at that button.
void RepairTowerForClickRuin(Handle<Button> button);
void RepairTowerForClickRepairRuinUI(Handle<Button> button);

// The training fights (chapter_guides.cpp)

void ShowChapterGuide(int chapterId);
void CloseChapterGuide(int chapterId);
/// The player has done something that may be the fight's current task.
void TryCompleteTask(int taskType, int monsterId);

}  // namespace NoviceGuideMgr
