// The task screen: a row for each chain, to claim its task or to have the HUD track it.
#pragma once

#include "engine/tween/tween.h"
#include "game/tasks/base_camp_task_item.h"
#include "ui/ui_base.h"

class BaseCampTaskUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  using Row = Handle<BaseCampTaskItem>;

  void RefreshItemUI();
  void RefreshTitle();
  void EventRecieveTaskRewardHandler(BaseCampTaskItem& row);
  void EventDiamondRecieveOrSkipTaskHandler(BaseCampTaskItem& row);
  void PlayHaveNextTaskAnimation(Row row);
  void PlayNonNextTaskAnimation1(Row row);
  void PlayNonNextTaskAnimation2();
  void ShowNextTask(const Row& row);

  Tween animation_;

  /// In their order on the screen.
  std::vector<Row> itemList;
  Handle<Label> titleText;
  Handle<Node> animationMask;
  BINDINGS(BaseCampTaskUICtrl, itemList, titleText, animationMask)
};
