/*
 * Lists the language rows, marks the current one and hands it to a callback on confirmation. A tap
 * travels from the cell's event to Mark, which stores the choice and refills the list, so that the
 * cells repaint themselves from one source. Nothing reaches the caller before Confirm.
 */
#include "game/account/dialogs/choose_country_ui_ctrl.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/kd_scroll_view.h"

REGISTER_COMPONENT(CountryItem)
REGISTER_COMPONENT(ChooseCountryUICtrl)

namespace {

const Color kChosenPlate{0.5058824f, 0.6901961f, 0.44313726f, 1};
const Color kPlate{0.9411765f, 0.8862745f, 0.8039216f, 1};
const Color kInk{0.49019608f, 0.33333334f, 0.14901961f, 1};

}  // namespace

void CountryItem::OnAwake() {
  // The cell passes itself, so the listener reads the row it holds at the tap, whichever Refresh
  // gave it last.
  choiceLanguageButton->onClick.Add(this, [this] { Event_ChoiceLanguageItemChoice.Raise(*this); });
}

void CountryItem::Refresh(const L10Mgr::Language& language, bool chosen) {
  language_ = language;
  TextExpansion::SetText(choicedLanguageButtonText, language->nameID);
  // The marked row cannot be tapped again.
  choiceLanguageButton->SetInteractable(!chosen);
  choicedLanguageImage->SetColor(chosen ? kChosenPlate : kPlate);
  choicedLanguageButtonText->SetColor(chosen ? Colors::kWhite : kInk);
}

void ChooseCountryUICtrl::OnCreate() {
  confirmButton->onClick.Add(this, &ChooseCountryUICtrl::Confirm);
  // Subscribes when a cell is made; doing so in Fill would add another listener at every Mark.
  kDScrollView->OnNewCell<CountryItem>([this](CountryItem& cell) {
    cell.Event_ChoiceLanguageItemChoice.Add(this, [this](CountryItem& row) { Mark(row.CurrentLanguageData()); });
  });
}

ChooseCountryUICtrl& ChooseCountryUICtrl::RerefreshUI(std::vector<L10Mgr::Language> rows, L10Mgr::Language current,
                                                      Callback callback) {
  // Has to precede Mark, which fills the list from languageList_.
  languageList_ = std::move(rows);
  callback_ = std::move(callback);
  Mark(std::move(current));
  return *this;
}

// Takes a copy, because a tap passes a reference into a cell whose language_ the refill may
// overwrite.
void ChooseCountryUICtrl::Mark(L10Mgr::Language language) {
  currentLanguage_ = language;
  kDScrollView->Fill<CountryItem>(languageList_, [language](CountryItem& cell, const L10Mgr::Language& row) {
    cell.Refresh(row, row == language);
  });
}

void ChooseCountryUICtrl::Confirm() {
  // A second tap while the window closes must not call back again.
  if (IsClosing()) return;
  Close();
  if (callback_ && currentLanguage_) callback_(currentLanguage_);
}
