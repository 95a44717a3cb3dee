// The codex. Its overview has three tabs of chains; a chain opens its entries, and the tabs are then the chains.
#pragma once

#include "game/collection/museum_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class SlidingTab;

class MuseumUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// The three numbers of a `MuseumPosition`.
  void OnShow(int tab, int typeIndex, int itemIndex);

 private:
  bool ShowsEntries() const { return typeIndex_ != MuseumPosition::kAllTypes; }
  int ChoiceIndex() const { return ShowsEntries() ? typeIndex_ : tab_ - MuseumModel::kTabs.front(); }

  void RefreshUI(const MuseumPosition& position);
  void ShowTypes();
  void ShowEntries(int itemIndex);
  void FillTabs();
  void FillTab(SlidingTab& cell) const;
  void RefreshTitle();
  void ChooseTab(int index);
  void OpenType(int index);
  void OnLocationButtonClick();

  int tab_ = MuseumModel::MuseumKey_Monster;
  int typeIndex_ = MuseumPosition::kAllTypes;
  /// The chains of the tab.
  std::vector<Ref<MuseumUI_TypeData>> typeList_;

  Handle<Label> titleText;
  Handle<Button> backButton, locationButton;
  Handle<KDScrollView> museumTabKDScrollView, museumTypeKDScrollView, museumItemKDScrollView;
  BINDINGS(MuseumUICtrl, titleText, backButton, locationButton, museumTabKDScrollView, museumTypeKDScrollView,
           museumItemKDScrollView)
};
