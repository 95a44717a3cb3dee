// Lets the player choose one row of the Language table: the game's language, or a guild's country.
#pragma once

#include "l10n/l10_mgr.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_base.h"

class CountryItem : public KDScrollViewItem {
 public:
  /// The row has been tapped.
  Event<CountryItem&> Event_ChoiceLanguageItemChoice;

  void Refresh(const L10Mgr::Language& language, bool chosen);
  const L10Mgr::Language& CurrentLanguageData() const { return language_; }

 private:
  void OnAwake() override;

  Handle<Button> choiceLanguageButton;
  Handle<Image> choicedLanguageImage;
  Handle<Label> choicedLanguageButtonText;
  L10Mgr::Language language_;
  BINDINGS(CountryItem, choiceLanguageButton, choicedLanguageImage, choicedLanguageButtonText)
};

class ChooseCountryUICtrl : public UIWindow {
 public:
  using Callback = std::function<void(const L10Mgr::Language& chosen)>;

  void OnCreate() override;
  /// Right after showing it. Only the confirm button calls back.
  ChooseCountryUICtrl& RerefreshUI(std::vector<L10Mgr::Language> rows, L10Mgr::Language current, Callback callback);

 private:
  void Mark(L10Mgr::Language language);
  void Confirm();

  Handle<Button> confirmButton;
  Handle<KDScrollView> kDScrollView;
  std::vector<L10Mgr::Language> languageList_;
  L10Mgr::Language currentLanguage_;
  Callback callback_;
  BINDINGS(ChooseCountryUICtrl, confirmButton, kDScrollView)
};
