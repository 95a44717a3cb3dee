// The guide of a training fight: a card that introduces it, and then the list of its tasks.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "game/tutorial/overlays/novice_guide_ui.h"

struct TutorialLevelTaskTableData;

/// A line of the list.
class ChapterGuide_Task : public Widget {
 public:
  void Show(const TutorialLevelTaskTableData& task);
  /// Moves it off the screen, to wait for its turn.
  void Park();
  Tween Enter(float delay);
  /// Lights the star.
  Tween Complete();

 private:
  Handle<Image> star;
  Handle<Label> describe;
  BINDINGS(ChapterGuide_Task, star, describe)
};

class NoviceGuideUI_Chapter : public NoviceGuideUI {
 public:
  using Tasks = std::vector<Ref<const TutorialLevelTaskTableData>>;

  /// Opens the card.
  void Refresh(int chapterId, const Tasks& tasks);
  /// Ticks off one task and brings in the next; the two are equal for the last.
  void RefreshTask(int oldIndex, int newIndex);
  void Close() override;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void OnTry();
  /// Stage 0 is the card, 1 its button, and the tasks follow.
  void Report(int stage) const;

  Handle<Button> helpButton, tryButton;
  Handle<Image> task, mask, subcontent_1, subcontent_2;
  Handle<Label> titleText, subtitle_1, subtitle_2, tryText;
  Handle<Node> content;
  std::vector<Handle<ChapterGuide_Task>> taskList;
  int chapterId_ = 0;
  Tween backgroundEnter_, taskRefresh_, taskCompleted_;
  float enableTimer_ = 0;
  bool first_ = false;
  bool canClick_ = false;
  BINDINGS(NoviceGuideUI_Chapter, helpButton, tryButton, task, mask, subcontent_1, subcontent_2, titleText, subtitle_1,
           subtitle_2, tryText, content, taskList)
};
