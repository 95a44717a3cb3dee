// The codex. Its overview has three tabs of chains; a chain opens its entries, and the tabs are then the chains.
#pragma once

#include "game/collection/museum_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class MuseumUI_TabItem;
class MuseumUI_TypeItem;
class MuseumUI_ObjectItem;

/// The widgets of the codex.
class MuseumView : public BindableView {
 public:
  Handle<Label> titleText, locationButtonText;
  /// Shown over the entries of a chain only.
  Handle<Button> backButton;
  Handle<Button> locationButton;
  Handle<Node> locationButtonSceneObject;
  Handle<KDScrollView> museumTabKDScrollView, museumTypeKDScrollView, museumItemKDScrollView;
  BINDINGS(MuseumView, titleText, locationButtonText, backButton, locationButton, locationButtonSceneObject,
           museumTabKDScrollView, museumTypeKDScrollView, museumItemKDScrollView)
};

class MuseumUICtrl : public UIWindow {
 public:
  /// Which grid the codex shows: the chains of a tab, or the entries of a chain.
  enum class MuseumUIType { Nil, Type, Object };

  void OnCreate() override;
  /// The three numbers of a `MuseumPosition`.
  void OnShow(int tab, int typeIndex, int itemIndex);

 private:
  void RefreshUI(const MuseumPosition& position);
  void GetTabListForTab(int tab);
  void GetTabListForType(int tab, int type, int index, bool isInit);
  void FillTabs();
  void FillEntries(int index);
  void EventMuseumNeedPlayAnimationCountChangedHandler();
  void EventTabItemButtonClickHandler(Handle<MuseumUI_TabItem> cell);
  void EventMuseumTypeItemButtonClickHandler(Handle<MuseumUI_TypeItem> cell);
  void EventObjectItemButtonClickHandler(Handle<MuseumUI_ObjectItem> cell);
  void EventObjectItemUnlockHandler(Handle<MuseumUI_ObjectItem> cell);
  void OnBackButtonClick();
  void OnLocationButtonClick();

  MuseumUIType museumType = MuseumUIType::Nil;
  std::vector<MuseumUI_TabData> tabList;
  /// The chains of the tab.
  std::vector<Ref<MuseumUI_TypeData>> typeList;
  /// The entries of the chosen chain.
  std::vector<Ref<MuseumUI_ObjectData>> objectList;
  /// The chosen tab, as `tabList` has it at `choiceIndex`.
  std::optional<MuseumUI_TabData> lastTabData;
  int choiceIndex = 0;

  Handle<MuseumView> view;
  BINDINGS(MuseumUICtrl, view)
};
