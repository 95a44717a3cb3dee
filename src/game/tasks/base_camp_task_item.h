// The row of the task screen that shows one chain.
#pragma once

#include "base/ref.h"
#include "ui/bindable_view.h"

class TaskData;

class BaseCampTaskItem : public BindableView {
 public:
  Event<BaseCampTaskItem&> Event_RecieveTaskReward;
  Event<BaseCampTaskItem&> Event_DiamondRecieveTaskReward;

  /// The key of its chain.
  int itemIndex = 0;

  const Ref<TaskData>& Data() const { return data_; }
  /// Shows that task, or hides the row if there is none. It also ends the wait for a claim's animation.
  void SetData(Ref<TaskData> data);
  void ShowCurrentTask();
  void RefreshUI();
  void FirstRefreshItemButton();

 private:
  void OnAwake() override;
  void RefreshRewards();
  void RefreshTrack();
  void OnProgress(int key, const Ref<TaskData>& task);
  void OnNextTask(int key, const Ref<TaskData>& task);
  /// A task that waited for the level gained opens: the row redraws but for a claim that is animating.
  void OnLevelChanged(int levels);
  void OnRecieveButton();
  void OnTrackButton();

  Ref<TaskData> data_;
  bool isPlayAnimation_ = false;

  Handle<Image> itemBGImage, trackImage, iconImageBG, iconImage, taskSliderValue, taskReward1Image, taskReward2Image;
  Handle<Label> lockingDesText, itemDesText, taskSliderText, taskReward1Text, taskReward2Text;
  Handle<Button> trackButton, recieveButton;
  Handle<Node> lockingPanel, taskSlider;
  BINDINGS(BaseCampTaskItem, itemBGImage, trackImage, iconImageBG, iconImage, taskSliderValue, taskReward1Image,
           taskReward2Image, lockingDesText, itemDesText, taskSliderText, taskReward1Text, taskReward2Text, trackButton,
           recieveButton, lockingPanel, taskSlider)
};
