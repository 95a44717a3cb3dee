/*
 * Runs the report dialog and the tip that confirms it. The toggles store the chosen reason as an
 * index, and the report button sends that index together with the player copied in OnShow to
 * ChatModel. The outcome comes back separately through ChatModel::Event_ResportResult, and an
 * accepted one opens the tip. Sending a report leaves the dialog open, so closing it is a step of
 * its own.
 */
#include "game/chat/report_ui_ctrl.h"

#include "game/chat/chat_model.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(ReportTipView)
REGISTER_COMPONENT(ReportTipCtrl)
REGISTER_COMPONENT(ReportUIView)
REGISTER_COMPONENT(ReportUICtrl)

namespace {

constexpr TextId kTitleText{208000005}, kCancelText{208000013}, kReportText{208000012}, kTipTitleText{208000014},
    kTipText{208000015}, kOkText{208000016};
// Paired by position with the labels array in OnCreate: 208000006 goes to nickNameText and
// 208000011 to cheatText. A new reason needs an entry in both.
constexpr std::array<TextId, 6> kReasonTexts{208000006, 208000007, 208000008, 208000009, 208000010, 208000011};

}  // namespace

void ReportTipCtrl::OnAwake() {
  chatReportTipSubView->okButton->onClick.Add(this, &ReportTipCtrl::Hide);
  chatReportTipSubView->closeButton->onClick.Add(this, &ReportTipCtrl::Hide);
}

void ReportTipCtrl::Show() {
  GetNode().SetActive(true);
  TransformExpansion::PlayUIAnimation(chatReportTipSubView->tipPanel, UIAnimationEnum::Appear);
  TextExpansion::SetText(chatReportTipSubView->titleText, kTipTitleText);
  TextExpansion::SetText(chatReportTipSubView->reportViewText, kTipText);
  TextExpansion::SetText(chatReportTipSubView->okButtonText, kOkText);
}

// The node stays active until the hiding animation has completed, since switching it off at once
// would cut the animation short.
void ReportTipCtrl::Hide() {
  TransformExpansion::PlayUIAnimation(chatReportTipSubView->tipPanel, UIAnimationEnum::Hide)
      .OnUIComplete(Guarded(this, [this] { GetNode().SetActive(false); }));
}

void ReportUICtrl::OnCreate() {
  ChatModel::Event_ResportResult.Add(this, [this](bool accepted, const data::PlayerData&) {
    if (accepted) chatReportTipCtrl->Show();
  });
  TextExpansion::SetText(chatReportSubView->titleText, kTitleText);
  const std::array<Handle<Label>, 6> labels{chatReportSubView->nickNameText,     chatReportSubView->suspectedFraudText,
                                            chatReportSubView->advertisingText,  chatReportSubView->pronographicText,
                                            chatReportSubView->rudeLanguageText, chatReportSubView->cheatText};
  for (size_t i = 0; i < labels.size(); ++i) TextExpansion::SetText(labels[i], kReasonTexts[i]);
  TextExpansion::SetText(chatReportSubView->cancelButtonText, kCancelText);
  TextExpansion::SetText(chatReportSubView->resportButtonText, kReportText);
  chatReportSubView->resportButton->onClick.Add(this, &ReportUICtrl::Report);
  chatReportSubView->cancelButton->onClick.Add(this, &ReportUICtrl::Close);
  chatReportSubView->closeButton->onClick.Add(this, &ReportUICtrl::Close);
  for (size_t i = 0; i < chatReportSubView->toggleList.size(); ++i) {
    chatReportSubView->toggleList[i]->onValueChanged.Add(this, [this, i](bool on) {
      // A change of choice can report both the toggle going off and the one going on. Taking just
      // the latter makes the order irrelevant: going from 0 to 3 ends with 3 either way.
      if (on) choiceIndex = static_cast<int>(i);
    });
  }
  chatReportTipCtrl->GetNode().SetActive(false);
}

void ReportUICtrl::OnShow(const data::PlayerData& player) {
  // A copy, because Report needs the player long after the caller's reference may have gone.
  data = player;
  TransformExpansion::PlayUIAnimation(chatReportSubView->panel, UIAnimationEnum::Appear);
}

void ReportUICtrl::Report() {
  // The index is cast straight to the enum, so the order of toggleList has to follow the values of
  // data::ReportType.
  ChatModel::Server_ReportChatPlayer(static_cast<data::ReportType>(choiceIndex), data);
  Event_ReportResultResponse.Raise(data, choiceIndex);
}

void ReportUICtrl::Close() {
  TransformExpansion::PlayUIAnimation(chatReportSubView->panel, UIAnimationEnum::Hide)
      .OnUIComplete(Guarded(this, [this] { Hide(); }));
}
