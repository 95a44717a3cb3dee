// Widgets for the display of an activity's chapter: `<ChapterObjectInfo/>`, `<ChapterObjective/>`, `<ChapterTimeBar/>`.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

class MapObject;

/// Describes the object that was pressed last.
class ChapterSceneView_ObjectInfoComponent : public BindableView {
 public:
  void Init() { Show({}); }

 private:
  void OnAwake() override;
  void Show(Loan<MapObject> object);
  void Delete();
  void TakeBack();

  Loan<MapObject> mapObject_;
  Tween fold_;

  Handle<CanvasGroup> animationTrans;
  Handle<Button> takeBackButton, deleteButton, collectButton;
  Handle<Node> takeBackIconTrans;
  Handle<Label> objectNameText, objectDesText, objectLevelText;
  Handle<Image> gradeImage;
  BINDINGS(ChapterSceneView_ObjectInfoComponent, animationTrans, takeBackButton, deleteButton, collectButton,
           takeBackIconTrans, objectNameText, objectDesText, objectLevelText, gradeImage)
};

/// The marks of the stages that are not yet behind the player.
class ChapterSceneView_ObjectiveComponent : public BindableView {
 public:
  void Init() { ShowStage(0); }
  void ShowStage(int stage);

 private:
  void OnAwake() override;

  Handle<Button> objectiveButton;
  std::vector<Handle<Node>> stages;
  BINDINGS(ChapterSceneView_ObjectiveComponent, objectiveButton, stages)
};

/// Counts the run's time, and loses the chapter when it is up.
class ChapterSceneView_TimeBar : public BindableView {
 public:
  void Init();
  void TimerStart() { isPlay_ = true; }
  void TimerPause() { isPlay_ = false; }

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void ShowTime();
  /// The seconds that the run has counted, up to the chapter's `MaxTime`.
  static int& CurTime();

  float mTime_ = 0;
  bool isPlay_ = false;

  Handle<Label> timeCountText;
  Handle<Button> addTimeButton;
  Handle<Image> sliderValue;
  BINDINGS(ChapterSceneView_TimeBar, timeCountText, addTimeButton, sliderValue)
};
