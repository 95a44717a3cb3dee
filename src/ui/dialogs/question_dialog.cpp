/*
 * Asks a question and reports the answer once the dialog has closed. `OnShow` clears what the last
 * question left, the asker then fills in texts and callbacks, and a button goes through `Give` to
 * `Report`. There the subclass's response hook runs before the callback of the chosen side. Both
 * are used up by one answer, while the value from `SetParams` stays until it is replaced.
 */
#include "ui/dialogs/question_dialog.h"

#include "ui/dialogs/confirm_ui_ctrl.h"
#include "ui/dialogs/focus_collect_ui_ctrl.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ConfirmUICtrl)
REGISTER_COMPONENT(FocusCollectUICtrl)

void QuestionDialog::OnCreate() {
  // Until the asker's own texts come.
  titleText->SetText("确认弹窗");
  okButtonText->SetText("确认");
  cancelButtonText->SetText("取消");
  okButton->onClick.Add(this, &QuestionDialog::OnOkButtonClick);
  cacnelButton->onClick.Add(this, &QuestionDialog::OnCacnelButtonClick);
}

void QuestionDialog::OnShow() {
  // Wipes callbacks set before showing, so `RefreshUI` and the response hook must come after it.
  EmptyAction();
  okButton->SetInteractable(true);
}

QuestionDialog& QuestionDialog::RefreshUI(std::string_view title, std::string_view describe, Action leftCallback,
                                          Action rightCallback) {
  leftCallback_ = std::move(leftCallback);
  rightCallback_ = std::move(rightCallback);
  return SetTitle(title).SetDes(describe);
}

QuestionDialog& QuestionDialog::SetTitle(std::string_view title) {
  titleText->SetText(title);
  return *this;
}

QuestionDialog& QuestionDialog::SetDes(std::string_view des) {
  itemDesText->SetText(des);
  return *this;
}

QuestionDialog& QuestionDialog::SetOkAndCancelButtonText(std::string_view okStr, std::string_view cancelStr,
                                                         std::string_view okbuttonSprite,
                                                         std::string_view cancelbuttonStr) {
  using SpriteAtlasUtil::LoadSprite;
  okButtonText->SetText(okStr);
  cancelButtonText->SetText(cancelStr);
  // An empty name means the default picture, so calling this for the texts alone also resets both
  // sprites.
  okButtonImage->SetSprite(LoadSprite(okbuttonSprite.empty() ? "button_yellow_1" : okbuttonSprite));
  cacnelButtonImage->SetSprite(LoadSprite(cancelbuttonStr.empty() ? "button_green" : cancelbuttonStr));
  return *this;
}

QuestionDialog& QuestionDialog::SetParams(std::any params1) {
  param1_ = std::move(params1);
  return *this;
}

void QuestionDialog::EmptyAction() {
  ResponseHook() = nullptr;
  leftCallback_ = rightCallback_ = nullptr;
}

void QuestionDialog::Give(Answer answer) {
  // OK stays disabled until the next `OnShow`, so a second click while the dialog closes does not
  // count.
  if (answer == Answer::Ok) okButton->SetInteractable(false);
  Close([this, answer] { Report(answer); });
}

void QuestionDialog::Report(Answer answer) {
  // Taken out first, because either may ask the next question with this dialog.
  const Response response = ResponseHook();
  // Closing has no callback of its own; its asker hears of it only through the response, as false.
  const Action callback = answer == Answer::Ok ? leftCallback_ : answer == Answer::Cancel ? rightCallback_ : nullptr;
  EmptyAction();
  // The response gets its own copy of the parameter, so it can call `SetParams` for a next
  // question without changing what it was handed.
  if (response) response(answer == Answer::Ok, std::any(param1_));
  if (callback) callback();
}
