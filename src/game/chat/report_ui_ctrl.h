// Reports another player for one of six reasons, and tells that the report has arrived.
#pragma once

#include "data.pb.h"
#include "engine/canvas/toggle.h"
#include "ui/ui_base.h"

/// The widgets of the tip over the report dialog.
class ReportTipView : public BindableView {
 public:
  Handle<Node> tipPanel;
  Handle<Label> titleText, reportViewText, okButtonText;
  Handle<Button> okButton, closeButton;
  BINDINGS(ReportTipView, tipPanel, titleText, reportViewText, okButtonText, okButton, closeButton)
};

/// The tip over the report dialog once the report has been answered.
class ReportTipCtrl : public BindableView {
 public:
  void Show();
  void Hide();

 private:
  void OnAwake() override;

  Handle<ReportTipView> chatReportTipSubView;
  BINDINGS(ReportTipCtrl, chatReportTipSubView)
};

/// The widgets of the report dialog.
class ReportUIView : public BindableView {
 public:
  Handle<Node> panel;
  Handle<Label> titleText, cancelButtonText, resportButtonText, nickNameText, suspectedFraudText, advertisingText,
      pronographicText, rudeLanguageText, cheatText;
  Handle<Button> closeButton, cancelButton, resportButton;
  std::vector<Handle<Toggle>> toggleList;
  BINDINGS(ReportUIView, panel, titleText, cancelButtonText, resportButtonText, nickNameText, suspectedFraudText,
           advertisingText, pronographicText, rudeLanguageText, cheatText, closeButton, cancelButton, resportButton,
           toggleList)
};

class ReportUICtrl : public UIBase {
 public:
  /// With the player and the reason, when a report is sent.
  Event<const data::PlayerData&, int> Event_ReportResultResponse;

  void OnCreate() override;
  void OnShow(const data::PlayerData& player);
  int ChoiceIndex() const { return choiceIndex; }

 private:
  void Report();
  void Close();

  data::PlayerData data;
  int choiceIndex = 0;

  Handle<ReportUIView> chatReportSubView;
  Handle<ReportTipCtrl> chatReportTipCtrl;
  BINDINGS(ReportUICtrl, chatReportSubView, chatReportTipCtrl)
};
