// The scripted parts of the tutorial, as its manager and they themselves drive them.
#pragma once

/// The steps of the raid that a new player watches on the defence map.
namespace OpeningStory {
/// When the defence map is shown: starts the story, or shows the step at which it stands.
void Resume();
void OnStepUnlocked(int step);
/// Removes all that the story has brought, and gives back what it has hidden.
void End();
}  // namespace OpeningStory

/// The fight of that raid: a show of real map objects with fixed hit points, apart from the battle simulation.
namespace DefenceDemonstration {
inline constexpr int kEnemyCount = 5;
/// False if the map lacks the keep or the ruin.
bool SetUp();
void BringEnemy();
/// Also ends the freeze that the first blow on the keep has begun.
void BringReinforcements();
void WithdrawReinforcements();
/// Every frame.
void Update();
void End();
}  // namespace DefenceDemonstration

namespace MergeLesson {
void Listen();
/// When the base camp is shown: starts the lesson, or takes it up.
void CheckConstraintMergeTutorial();
void RemoveHint();
}  // namespace MergeLesson

namespace RepairLesson {
void Listen();
}  // namespace RepairLesson

namespace NoviceGuideMgr {
/// Takes the lottery's hint away while a more urgent one is shown.
void PutLotteryHintAside();
}  // namespace NoviceGuideMgr
