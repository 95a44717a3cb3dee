/*
 * Collects a text from the player and hands it to one callback, together with whether it was
 * accepted. The chained setters choose between a free and a paid button, and each button has its
 * own checks before both end in `Answer`. `OnShow` resets the limits and the closing rule, so
 * setters must run after the dialog is shown. Texts, cost and callback are not reset there and
 * stay until a setter replaces them.
 */
#include "game/hud/editor_string_ui_ctrl.h"

#include "base/strings.h"
#include "framework/com_util/input_checks.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/tips.h"
#include "tables/article.h"

REGISTER_COMPONENT(EditorStringUICtrl)

void EditorStringUICtrl::OnCreate() {
  confirmChangeStrButton->onClick.Add(this, &EditorStringUICtrl::ConfirmFree);
  userDiamondConfirmChangeStrButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool affordable, int) { ConfirmPaid(affordable); });
}

void EditorStringUICtrl::OnShow() {
  closeUI_ = true;
  verificationShieldChar_ = true;
  // Drops the byte limit of the previous showing, which would otherwise cut short a text that has
  // no limit of its own.
  changeStrInputField->rules.validate = {};
}

EditorStringUICtrl& EditorStringUICtrl::SetTitle(const std::string& title) {
  changeStrTitleText->SetText(title);
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SetDes(const std::string& description) {
  changeStrDesTitleText->SetText(description);
  changeStrDesTitleText->SetActive(!description.empty());
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SetButtonNoCost(const std::string& caption) {
  confirmChangeNameButtonText->SetText(caption);
  confirmChangeStrButton->SetActive(true);
  userDiamondConfirmChangeStrButton->SetActive(false);
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SetButtonCost(const Article& cost) {
  // Only the count of the article is used; the price is in diamonds whatever its id.
  diamondCost_ = cost.count;
  confirmChangeStrButton->SetActive(false);
  userDiamondConfirmChangeStrButton->SetActive(true);
  userDiamondConfirmChangeStrButton->InitData(data::VariableDiamond, diamondCost_, true);
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SeInputFieldDefaultText(const std::string& text) {
  changeStrInputField->SetText(text);
  changeStrInputFieldPlaceholderText->SetText(text);
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SeCallBack(Callback callBack) {
  callBack_ = std::move(callBack);
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SetShieldChar(bool check) {
  verificationShieldChar_ = check;
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SetMaxLinit(int bytes) {
  // `bytes` is captured by value because the rule outlives this call and runs as the player types.
  changeStrInputField->rules.validate = [bytes](const std::string& text, int, char32_t character) {
    return ComUtil::OnValidateInput(text, character, bytes, true);
  };
  return *this;
}

EditorStringUICtrl& EditorStringUICtrl::SetOnlyCloseButtonClick() {
  closeUI_ = false;
  return *this;
}

void EditorStringUICtrl::ConfirmFree() {
  constexpr TextId kTypeSomething = 201000017;
  if (IsClosing()) return;
  // A blank text gets a tip but no answer: the dialog stays open and the callback does not run.
  if (IsBlank()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kTypeSomething));
  Answer(PassesWordCheck());
}

void EditorStringUICtrl::ConfirmPaid(bool affordable) {
  constexpr TextId kMayNotBeEmpty = 296000001;
  if (IsClosing()) return;
  if (affordable && IsBlank()) {
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kMayNotBeEmpty));
    // Unlike the free button, this one does report the blank text as refused, but keeps the dialog
    // open for another try.
    return Answer(false, /*mayClose=*/false);
  }
  const bool canPay = ComUtil::AreSuppliesSufficient(data::VariableDiamond, diamondCost_);
  // Funds come first, so a player who cannot pay sees no tip about a blocked word. With the check
  // switched off, sufficient diamonds alone make the answer an acceptance.
  Answer(canPay && (!verificationShieldChar_ || PassesWordCheck()));
}

bool EditorStringUICtrl::IsBlank() const {
  // A name of blanks alone reads as none, and the server refuses it as empty.
  return Strings::Trim(changeStrInputField->Text()).empty();
}

bool EditorStringUICtrl::PassesWordCheck() const {
  constexpr TextId kBlockedWord = 201000020;
  const std::string word = ComUtil::CheckWordBlock(changeStrInputField->Text());
  if (!word.empty()) AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kBlockedWord, word));
  return word.empty();
}

void EditorStringUICtrl::Answer(bool accepted, bool mayClose) {
  if (mayClose && closeUI_) Close();
  // Runs a copy, so that a callback which sets a new one through `SeCallBack` does not destroy the
  // function being executed.
  if (const Callback callBack = callBack_) callBack(accepted, changeStrInputField->Text());
}
