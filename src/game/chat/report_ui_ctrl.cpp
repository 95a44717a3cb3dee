#include "game/chat/report_ui_ctrl.h"

#include "game/chat/chat_model.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(ReportTipCtrl)
REGISTER_COMPONENT(ReportUICtrl)

namespace {

constexpr TextId kTitleText{208000005}, kCancelText{208000013}, kReportText{208000012}, kTipTitleText{208000014},
    kTipText{208000015}, kOkText{208000016};
constexpr std::array<TextId, 6> kReasonTexts{208000006, 208000007, 208000008, 208000009, 208000010, 208000011};

}  // namespace

void ReportTipCtrl::OnAwake() {
  okButton->onClick.Add(this, &ReportTipCtrl::Hide);
  closeButton->onClick.Add(this, &ReportTipCtrl::Hide);
}

void ReportTipCtrl::Show() {
  GetNode().SetActive(true);
  TransformExpansion::PlayUIAnimation(tipPanel, UIAnimationEnum::Appear);
  TextExpansion::SetText(titleText, kTipTitleText);
  TextExpansion::SetText(reportViewText, kTipText);
  TextExpansion::SetText(okButtonText, kOkText);
}

void ReportTipCtrl::Hide() {
  TransformExpansion::PlayUIAnimation(tipPanel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
    GetNode().SetActive(false);
  }));
}

void ReportUICtrl::OnCreate() {
  ChatModel::Event_ResportResult.Add(this, [this](bool accepted, const data::PlayerData&) {
    if (accepted) chatReportTipCtrl->Show();
  });
  TextExpansion::SetText(titleText, kTitleText);
  const std::array<Handle<Label>, 6> labels{nickNameText,     suspectedFraudText, advertisingText,
                                            pronographicText, rudeLanguageText,   cheatText};
  for (size_t i = 0; i < labels.size(); ++i) TextExpansion::SetText(labels[i], kReasonTexts[i]);
  TextExpansion::SetText(cancelButtonText, kCancelText);
  TextExpansion::SetText(resportButtonText, kReportText);
  resportButton->onClick.Add(this, &ReportUICtrl::Report);
  cancelButton->onClick.Add(this, &ReportUICtrl::Close);
  closeButton->onClick.Add(this, &ReportUICtrl::Close);
  for (size_t i = 0; i < toggleList.size(); ++i) {
    toggleList[i]->onValueChanged.Add(this, [this, i](bool on) {
      if (on) choiceIndex_ = static_cast<int>(i);
    });
  }
  chatReportTipCtrl->GetNode().SetActive(false);
}

void ReportUICtrl::OnShow(const data::PlayerData& player) {
  data_ = player;
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear);
}

void ReportUICtrl::Report() {
  ChatModel::Server_ReportChatPlayer(static_cast<data::ReportType>(choiceIndex_), data_);
  Event_ReportResultResponse.Raise(data_, choiceIndex_);
}

void ReportUICtrl::Close() {
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] { Hide(); }));
}
