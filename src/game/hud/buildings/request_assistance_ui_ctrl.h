// Asks the guild for a reinforcement.
#pragma once

#include "engine/text/input_field.h"
#include "game/hud/object_box.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_base.h"

/// `<AssistanceSlot/>`: the place of one lent monster.
class RequestAssistanceItem : public KDScrollViewItem {
 public:
  static constexpr int kEmpty = 0;
  static constexpr int kLocked = -1;

  /// A monster's id, or one of the two above.
  void SetID(int id);

 private:
  Handle<Node> lockButton, emptyText;
  Handle<ObjectBox> objectBox;
  BINDINGS(RequestAssistanceItem, lockButton, emptyText, objectBox)
};

class RequestAssistanceUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void OnUpdate() override;
  void RefreshState();
  /// A mate has answered somebody's request; the player's own is redrawn.
  void Event_PlayerNotificationReinforcementCallBackHandler(int userId);
  void OnRequestAssistanceButtonClick();
  /// Asks again at once, for the diamonds that the rest of the cooldown costs.
  void OnAddSpeedAssistanceButtonClick();
  void OnFullButtonClick();

  Handle<RequestAssistanceItem> slot;
  Handle<Label> requestAssistanceCountText, requestAssistanceCountTipText, addSpeedAssistanceCostText;
  Handle<InputField> desInputField;
  Handle<Button> cancleButton, requestAssistanceButton, fullButton, addSpeedAssistanceButton;
  BINDINGS(RequestAssistanceUICtrl, slot, requestAssistanceCountText, requestAssistanceCountTipText,
           addSpeedAssistanceCostText, desInputField, cancleButton, requestAssistanceButton, fullButton,
           addSpeedAssistanceButton)
};
