// Reports another player for one of six reasons, and tells that the report has arrived.
#pragma once

#include "data.pb.h"
#include "engine/canvas/toggle.h"
#include "ui/ui_base.h"

/// The tip over the report dialog once the report has been answered.
class ReportTipCtrl : public BindableView {
 public:
  void Show();
  void Hide();

 private:
  void OnAwake() override;

  Handle<Node> tipPanel;
  Handle<Label> titleText, reportViewText, okButtonText;
  Handle<Button> okButton, closeButton;
  BINDINGS(ReportTipCtrl, tipPanel, titleText, reportViewText, okButtonText, okButton, closeButton)
};

class ReportUICtrl : public UIBase {
 public:
  /// With the player and the reason, when a report is sent.
  Event<const data::PlayerData&, int> Event_ReportResultResponse;

  void OnCreate() override;
  void OnShow(const data::PlayerData& player);
  int ChoiceIndex() const { return choiceIndex_; }

 private:
  void Report();
  void Close();

  data::PlayerData data_;
  int choiceIndex_ = 0;

  Handle<Node> panel;
  Handle<Label> titleText, cancelButtonText, resportButtonText, nickNameText, suspectedFraudText, advertisingText,
      pronographicText, rudeLanguageText, cheatText;
  Handle<Button> closeButton, cancelButton, resportButton;
  std::vector<Handle<Toggle>> toggleList;
  Handle<ReportTipCtrl> chatReportTipCtrl;
  BINDINGS(ReportUICtrl, panel, titleText, cancelButtonText, resportButtonText, nickNameText, suspectedFraudText,
           advertisingText, pronographicText, rudeLanguageText, cheatText, closeButton, cancelButton, resportButton,
           toggleList, chatReportTipCtrl)
};
