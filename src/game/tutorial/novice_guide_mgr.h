// The game's tutorial: what the rest of the game asks of it and tells it. Each section names its source file.
#pragma once

#include "game/map/model/map_fwd.h"

class BaseCampBulletBase;
class Button;

namespace NoviceGuideMgr {

// The steps that scripts and screens move on by themselves.
inline constexpr int Defensive_10000 = 10000;
inline constexpr int Defensive_10010 = 10010;
inline constexpr int Defensive_10020 = 10020;
inline constexpr int Defensive_10030 = 10030;
inline constexpr int Defensive_10040 = 10040;
inline constexpr int Defensive_10050 = 10050;
inline constexpr int Defensive_10060 = 10060;
inline constexpr int Defensive_10070 = 10070;
inline constexpr int Defensive_10080 = 10080;
inline constexpr int Defensive_10090 = 10090;
inline constexpr int Defensive_10100 = 10100;
inline constexpr int Defensive_10110 = 10110;
inline constexpr int Defensive_10120 = 10120;
inline constexpr int Defensive_10130 = 10130;
inline constexpr int EditLineup_30010 = 30010;
/// The arrow from the chapters to the raids, which goes on once the raids show.
inline constexpr int EditLineup_30015 = 30015;
inline constexpr int EditLineup_30020 = 30020;
inline constexpr int Lottery_70000 = 70000;
inline constexpr int Lottery_70010 = 70010;
inline constexpr int ChapterGuide_15010 = 15010;
inline constexpr int ChapterGuide_15020 = 15020;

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
bool IsMergeNoviceGuideMapObject(int objectId);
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
