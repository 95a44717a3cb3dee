// What the two dialogs with OK, cancel and close have in common.
#pragma once

#include <any>

#include "ui/ui_base.h"

/// Show it first and fill it then: showing clears the callbacks. The first answer counts.
class QuestionDialog : public UIWindow {
 public:
  /// Gets true for OK, false for cancel and close, and what `SetParams` was given last.
  using Response = std::function<void(bool ok, const std::any& param1)>;

  /// OK runs `leftCallback` and cancel `rightCallback`, once the dialog has gone; close runs neither.
  QuestionDialog& RefreshUI(std::string_view title, std::string_view describe, Action leftCallback,
                            Action rightCallback = {});
  QuestionDialog& SetTitle(std::string_view title);
  QuestionDialog& SetDes(std::string_view des);
  /// The sprites are of the shared atlas; without them OK is yellow and cancel green.
  QuestionDialog& SetOkAndCancelButtonText(std::string_view okStr, std::string_view cancelStr,
                                           std::string_view okbuttonSprite = {}, std::string_view cancelbuttonStr = {});
  QuestionDialog& SetParams(std::any params1);
  void EmptyAction();

  void OnCreate() override;
  void OnShow() override;

  Handle<Label> titleText, itemDesText, okButtonText, cancelButtonText;
  Handle<Button> okButton, cacnelButton, closeButton;

 private:
  enum class Answer { Ok, Cancel, Close };

  virtual Response& ResponseHook() = 0;
  void OnOkButtonClick() { Give(Answer::Ok); }
  void OnCacnelButtonClick() { Give(Answer::Cancel); }
  void OnCloseButtonClick() override { Give(Answer::Close); }
  void Give(Answer answer);
  void Report(Answer answer);

  Action leftCallback_;
  Action rightCallback_;
  std::any param1_;
  /// The buttons' own pictures.
  Handle<Image> okButtonImage, cacnelButtonImage;

  BINDINGS(QuestionDialog, titleText, itemDesText, okButtonText, cancelButtonText, okButton, cacnelButton, closeButton,
           okButtonImage, cacnelButtonImage)
};
