// The speech bubble in which a character of a chapter tells its task and the reward.
#pragma once

#include "game/hud/panels/map_popup.h"
#include "resources/view_pool.h"

class TaskMsgShowView : public MapPopup {
 public:
  void InitUI(Loan<MapObject> mapObject);

  /// With false and the character, when the bubble should go. The listener gives it back to its pool.
  Event<bool, Loan<MapObject>> Event_TaskMsgShowView;

 private:
  void Dismiss() override { Event_TaskMsgShowView.Raise(false, Release()); }

  Handle<Label> rewardDesText, rewardAmountText, dialogueText;
  Handle<Image> rewardIconImage;
  BINDINGS(TaskMsgShowView, rewardDesText, rewardAmountText, dialogueText, rewardIconImage)
};

inline ViewPool<TaskMsgShowView> PoolMgr_TaskMsgShowView{"TaskMsgShowView"};
