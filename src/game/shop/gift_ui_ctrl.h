// The gift centre: the open gift activities as labels, and the panel of the selected one beside them.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "game/shop/gift_ui_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_base.h"

// The header only names these types inside handles, so declarations are enough; code that calls
// into the panels includes their full headers.
class BindingPackageUI;
class LevelGloryInterface;
class CustomPackagePanel;

class GiftLabelItem : public KDScrollViewItem {
 public:
  // Carries the label itself, so the listener can read both its entry and its index.
  Event<Handle<GiftLabelItem>> Event_GiftLabelButtonClick;

  const Ref<GiftActivityData>& Data() const { return data; }
  void SetData(Ref<GiftActivityData> entry);
  void Init();
  void ShowTip();

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void OnClick();

  Handle<Button> giftLabelButton;
  Handle<Image> noChoiceImage, choiceImage, giftImage;
  Handle<Label> choiceText, timeText, newText;
  Ref<GiftActivityData> data;
  BINDINGS(GiftLabelItem, giftLabelButton, noChoiceImage, choiceImage, giftImage, choiceText, timeText, newText)
};

class GiftUICtrl : public UIBase {
 public:
  /// Kept while the screen is closed.
  static inline Ref<GiftActivityData> select;
  // The position of `select` in `list`. RefreshData() works it out again, since entries may come
  // or go: a selected entry at 3 moves to 2 when one before it leaves.
  static inline int choiceIndex = 0;

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void RefreshData();
  void LoadGiftPredef();
  void ShowGift(const Ref<GiftActivityData>& entry);

 private:
  void HideAllPanels();
  void OnLabelClick(Handle<GiftLabelItem> cell);

  Handle<Node> panel, packageTransform;
  Handle<Label> titleText;
  Handle<Button> closeButton;
  Handle<KDScrollView> giftLabelScrollView;
  // Empty until LoadGiftPredef() meets an entry of the kind, so test before use. Their common base
  // type lets one loop hide them and one lambda show them.
  Handle<CustomPackagePanel> levelPackageUI, yuanPaidPackageUI, notPaidPackageUI, baseCampUpgradePackageUI,
      oldPlayersReturnPackageUI, monsterPackageUI;
  Handle<LevelGloryInterface> levelGloryInterface;
  Handle<BindingPackageUI> bindingPackageUI;
  std::vector<Ref<GiftActivityData>> list;
  BINDINGS(GiftUICtrl, panel, packageTransform, titleText, closeButton, giftLabelScrollView)
};
