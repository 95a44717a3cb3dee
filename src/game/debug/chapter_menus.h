// The chapter, combat and tutorial menus of the debug canvas: enter and win chapters, count task progress, fill the
// map, attack or visit a player by id and skip the tutorial.
#pragma once

#include <array>

#include "engine/canvas/dropdown.h"
#include "engine/text/input_field.h"
#include "tables/table_enums.h"
#include "ui/bindable_view.h"

/// The chapter kinds of the enter button.
enum class ChapterTypeEnum { Normal, Fight, Activity };

inline constexpr std::array<const char*, 3> kChapterTypeNames{"普通关卡", "战斗关卡", "活动关卡"};

/// A task kind of the task drop-down and its text.
struct DebugTaskKind {
  TaskType type;
  const char* text;
};

/// Every `TaskType` in value order; there is no 13.
const std::array<DebugTaskKind, 28>& DebugTaskKinds();
/// Empty for a value that is no task kind.
const char* DebugTaskKindText(int value);

class DebugUI_ChapterSubInterface : public BindableView {
 public:
  /// Walks the map-object table and places one of each row at the camera until one finds no room.
  static void AddAllMapObject();

 private:
  void OnAwake() override;
  void Enter();
  void UpdateTask();

  TaskType currentTaskType{};
  ChapterTypeEnum currentChapterType = ChapterTypeEnum::Normal;

  Handle<Dropdown> chapterType, taskTypeDropdown;
  Handle<InputField> chapterInput;
  Handle<Button> winButton, unlockAllButton, enterButton, allAssetChapterButton, addAllMapObjectButton,
      taskUpdateButton;
  BINDINGS(DebugUI_ChapterSubInterface, chapterType, taskTypeDropdown, chapterInput, winButton, unlockAllButton,
           enterButton, allAssetChapterButton, addAllMapObjectButton, taskUpdateButton)
};

class DebugUI_CombatSubInterface : public BindableView {
 private:
  void OnAwake() override;
  void Visit();
  void Attack();

  Handle<InputField> userIdInput, visitOtherInput;
  Handle<Button> attackButton, visitOtherButton;
  BINDINGS(DebugUI_CombatSubInterface, userIdInput, visitOtherInput, attackButton, visitOtherButton)
};

class DebugUI_GuideSubInterface : public BindableView {
 private:
  void OnAwake() override;
  static void SkipGuide();

  Handle<InputField> accountInput;
  Handle<Button> skipGuideButtton, loadGuideEditorButton, loadGuideButton, saveGuideButton;
  BINDINGS(DebugUI_GuideSubInterface, accountInput, skipGuideButtton, loadGuideEditorButton, loadGuideButton,
           saveGuideButton)
};
