// The task screen: a row for each chain, to claim its task or to have the HUD track it.
#pragma once

#include "engine/tween/tween.h"
#include "game/tasks/base_camp_task_item.h"
#include "ui/ui_base.h"

/// The widgets of the task screen.
class BaseCampTaskView : public BindableView {
 public:
  Handle<Label> titleText;
  /// The rows of chains 1, 2 and 3.
  Handle<BaseCampTaskItem> item1, item2, item3;
  /// Takes the taps while a claim animates.
  Handle<Node> animationMask;
  BINDINGS(BaseCampTaskView, titleText, item1, item2, item3, animationMask)
};

class BaseCampTaskUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  using Row = Handle<BaseCampTaskItem>;

  /// Gives each row the task of its chain.
  void RefreshItemUI();
  /// Puts the open chains on top, and the rows in their places.
  void FirstRefreshItemUI();
  void RefreshTitle();
  void EventRecieveTaskRewardHandler(BaseCampTaskItem& row);
  void EventDiamondRecieveOrSkipTaskHandler(BaseCampTaskItem& row);
  void PlayHaveNextTaskAnimation(Row row);
  void PlayNonNextTaskAnimation1(Row row);
  void PlayNonNextTaskAnimation2();
  void ShowNextTask(const Row& row);

  Tween animation_;

  Handle<BaseCampTaskView> view;
  /// The rows in their order on the screen.
  std::vector<Row> itemList;
  BINDINGS(BaseCampTaskUICtrl, view)
};
