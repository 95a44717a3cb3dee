// Posting a friendly match to the guild: a short text, and the player's reinforcement slot as the request screen
// shows it.
#pragma once

#include "engine/canvas/toggle.h"
#include "engine/text/input_field.h"
#include "game/guild/guild_assistance.h"
#include "game/hud/buildings/request_assistance_ui_ctrl.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// One of the defence formations to offer. Which one an offer uses is sent nowhere.
class FormationSwitchItem : public BindableView {
 public:
  void Init() {}

  Handle<Toggle> toggle;
  int formationIndex = 0;

 private:
  void OnAwake() override;

  Handle<Label> formationText;
  Handle<Button> editorButton;
  BINDINGS(FormationSwitchItem, formationText, editorButton, toggle, formationIndex)
};

class FriendlyMatchUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void OnUpdate() override;
  void ShowButtons();

  Handle<KDScrollView> assistanceScrollView;
  Handle<Label> requestAssistanceCountText, titleText, tipText, cancleButtonText, requestFriendlyMatchButtonText,
      requestFriendlyMatchAddSpeedCostText, requestFriendlyMatchAddSpeedTimeText;
  Handle<InputField> desInputField;
  Handle<Button> cancleButton, requestFriendlyMatchButton, switchFormationButton, requestFriendlyMatchAddSpeedButton;
  Handle<Node> formationTransform, formationSwitch;
  std::vector<Handle<FormationSwitchItem>> formationSwitchItemList;
  Ref<AssistanceData> userData;
  bool choiceBaseFormation = true;
  BINDINGS(FriendlyMatchUICtrl, assistanceScrollView, requestAssistanceCountText, titleText, tipText, cancleButtonText,
           requestFriendlyMatchButtonText, requestFriendlyMatchAddSpeedCostText, requestFriendlyMatchAddSpeedTimeText,
           desInputField, cancleButton, requestFriendlyMatchButton, switchFormationButton,
           requestFriendlyMatchAddSpeedButton, formationTransform, formationSwitch, formationSwitchItemList)
};
