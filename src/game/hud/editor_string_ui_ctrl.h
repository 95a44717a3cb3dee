// The dialog in which the player types a short text. Show it, and then chain its settings:
//
//   UIMgr::ShowUI<EditorStringUICtrl>()->SetTitle(title).SetButtonNoCost(ok).SetMaxLinit(18).SeCallBack(Rename);
#pragma once

#include "engine/text/input_field.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "ui/ui_base.h"

struct Article;

class EditorStringUICtrl : public UIWindow {
 public:
  /// Nothing has been spent or sent when it runs. The close button does not answer.
  using Callback = std::function<void(bool accepted, const std::string& text)>;

  EditorStringUICtrl& SetTitle(const std::string& title);
  /// An empty one hides the line.
  EditorStringUICtrl& SetDes(const std::string& description);
  EditorStringUICtrl& SetButtonNoCost(const std::string& caption);
  EditorStringUICtrl& SetButtonCost(const Article& cost);
  EditorStringUICtrl& SeInputFieldDefaultText(const std::string& text);
  EditorStringUICtrl& SeCallBack(Callback callBack);

  // These three last for one showing.

  /// Whether the paid button refuses blocked words, as the free one always does.
  EditorStringUICtrl& SetShieldChar(bool check);
  /// In UTF-8 bytes. Also refuses the symbols that no name may have.
  EditorStringUICtrl& SetMaxLinit(int bytes);
  /// The dialog stays open after an answer.
  EditorStringUICtrl& SetOnlyCloseButtonClick();

  void OnCreate() override;
  void OnShow() override;

  Handle<Label> changeStrTitleText, changeStrDesTitleText, confirmChangeNameButtonText,
      changeStrInputFieldPlaceholderText;
  Handle<InputField> changeStrInputField;
  Handle<Button> confirmChangeStrButton;
  Handle<BuyNumericalValueButton> userDiamondConfirmChangeStrButton;

 private:
  void ConfirmFree();
  void ConfirmPaid(bool affordable);
  /// Whether the text is empty or blanks alone.
  bool IsBlank() const;
  /// Tells the player of a blocked word.
  bool PassesWordCheck() const;
  void Answer(bool accepted, bool mayClose = true);

  Callback callBack_;
  int diamondCost_ = 0;
  bool verificationShieldChar_ = true;
  bool closeUI_ = true;

  BINDINGS(EditorStringUICtrl, changeStrTitleText, changeStrDesTitleText, confirmChangeNameButtonText,
           changeStrInputFieldPlaceholderText, changeStrInputField, confirmChangeStrButton,
           userDiamondConfirmChangeStrButton)
};
