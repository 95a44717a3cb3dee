// The engine of the tutorial: its sections, their steps, and the overlay that each step shows.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/geometry.h"
#include "base/ref.h"

class Node;
class Button;
struct TutorialTableData;

enum class NoviceGuideState { Locked, Unlocked, Completed };

/// A step. Its overlay and texts are those of its row; how it completes and where it leads are taken from the row.
struct NoviceGuideSingleData {
  NoviceGuideSingleData(int id, Ref<const TutorialTableData> row);

  int id = 0;
  Ref<const TutorialTableData> row;
  int completeType = 0;
  std::string completeCondition;  ///< For a step that a button completes, the path of that button.
  int nextSection = 0;            ///< A section that starts after this step.
  std::string uiAttackTo;         ///< The path of the overlay's parent; empty for the canvas of the overlays.
  NoviceGuideState state = NoviceGuideState::Locked;
  Handle<Node> overlay;            ///< Made at the first show, and kept.
  Handle<Button> specifiedButton;  ///< The button hooked for this step, while it is.
};

struct NoviceGuideSectionData {
  static constexpr int kOver = -1;

  int StartIndex() const { return guideList.at(0)->id; }

  int section = 0;
  NoviceGuideState state = NoviceGuideState::Completed;
  int currentIndex = 0;  ///< The id of the current step; 0 before the first, and `kOver` after the last.
  std::vector<Ref<NoviceGuideSingleData>> guideList;
};

/// The codes of the sections, as the tutorial table gives them.
namespace NoviceGuideSection {
inline constexpr int Defensive = 1;
inline constexpr int EditLineup = 3;
inline constexpr int TipChapter_1001 = 4;
inline constexpr int TipChapter = 5;
inline constexpr int Lottery = 7;
inline constexpr int SyntheticWorldTreeSeed = 9;
inline constexpr int BlindBoxUnlock = 10;
inline constexpr int NoRepairTower = 12;
inline constexpr int RepairTower = 13;
/// The guides of the training fights 1001 to 1005, never reported to the server.
inline constexpr int ChapteGuide_1001 = 15;
inline constexpr int ChapteGuide_1002 = 16;
inline constexpr int ChapteGuide_1003 = 17;
inline constexpr int ChapteGuide_1004 = 18;
inline constexpr int ChapteGuide_1005 = 19;
}  // namespace NoviceGuideSection

namespace NoviceGuideSystem {

/// What completes a step, apart from the button of a dialog: code (1 and 4), a press on its mask, or a press on a
/// button of a screen.
inline constexpr int CompleteType_1 = 1;
inline constexpr int CompleteType_2 = 2;
inline constexpr int CompleteType_3 = 3;
inline constexpr int CompleteType_4 = 4;

/// The parent of overlays that name no other, and of all hidden ones.
inline Handle<Node> UICanvas;

/// Both with the section and the step.
inline Event<int, int> Event_OnGuideUnlocked;
inline Event<int, int> Event_OnGuideFinished;
inline Event<int> Event_OnSectionFinished;
inline Event<> Event_OnSkipTheNoviceGuide;
inline Event<> Event_OnAllNoviceGuideCompleted;

/// Appends a locked step to its section.
void AddGuide(Ref<const TutorialTableData> row);
/// In the order of the table.
std::vector<Ref<NoviceGuideSectionData>> Sections();
/// Empty for a section that does not exist; a fresh, completed one for 0 or less.
Ref<NoviceGuideSectionData> GetSection(int section);
/// Empty for a step that does not exist.
Ref<NoviceGuideSingleData> GetGuide(int guide);

/// A section that does not exist counts as completed.
NoviceGuideState StateOf(int section);
int CurrentStep(int section);
inline bool IsCompleted(int section) { return StateOf(section) == NoviceGuideState::Completed; }
inline bool IsRunning(int section) { return StateOf(section) == NoviceGuideState::Unlocked; }
inline bool IsLocked(int section) { return StateOf(section) == NoviceGuideState::Locked; }

/// Starts the section from its first step, whatever its state.
void UnlockTheSection(int section);
void FinishTheSection(int section);
/// Makes the step current; the section's state stays.
void UnlockTheGuide(int guide);
/// Completes the current step of that step's section, and starts no other.
void FinishTheGuide(int guide);
/// Completes the current step and follows its links.
void Forward(int section);

/// Where the shown steps' words and arrows lie on the screen: what a passing line must leave readable.
std::vector<Rect> ShownWords();

// These change only the overlay and the hooked button.
void ShowTheGuide(int guide);
void HideTheGuide(int guide);
/// At once, without an animation.
void CloseTheGuide(int guide);
void DestroyTheGuide(int guide);

/// Completes everything.
void Skip();
/// Forgets everything.
void Clear();
/// Takes the progress of a section as the server has stored it.
void Restore(int section, int progress);
/// Moves every running section to the step at which it can be resumed.
void Correct();

}  // namespace NoviceGuideSystem
