// The two month cards side by side: what each grants, the days left of one that is held, and a button to get it.
#pragma once

#include "engine/canvas/button.h"
#include "engine/text/label.h"
#include "game/account/dialogs/double_confirm_item.h"
#include "game/animation/message_dialogue_window.h"
#include "game/shop/shop_model.h"
#include "ui/ui_base.h"

/// One card's panel.
class MonthCardSubUI : public BindableView {
 public:
  /// 101 for the normal card, 102 for the super card.
  void Init(int cardType);

 private:
  void OnAwake() override;
  void ShowHelp();

  Ref<GiftPackStoreData> data_;
  std::string des_;
  Handle<Label> remainingTimeText, diamondCountText, desText, buyButtonCostText, titleDesText;
  Handle<KDScrollView> kDScrollView;
  Handle<DoubleConfirmItem> item;
  Handle<Node> lightingImage;
  Handle<Button> buyButton, helpButton;
  /// The panel's own help bubble, which is kept when it hides.
  Loan<MessageDialogueWindow> messageDialogueWindow_;
  BINDINGS(MonthCardSubUI, remainingTimeText, diamondCountText, desText, buyButtonCostText, titleDesText, kDScrollView,
           item, lightingImage, buyButton, helpButton)
};

/// The widgets of a gift-pack store entry: the month card's face with its help side, and the face of a pack.
class MonthlyCardStoreItemView : public BindableView {
 public:
  Handle<Node> monthlyCard, information, other, soldOutMark;
  Handle<Image> cardImage, packImage;
  Handle<Label> receivedText, daysText, worthText, dailyText, nameText, leftText, soldOutText, timeText, priceText;
  Handle<Button> buyButton, receiveButton, infoButton;
  BINDINGS(MonthlyCardStoreItemView, monthlyCard, information, other, soldOutMark, cardImage, packImage, receivedText,
           daysText, worthText, dailyText, nameText, leftText, soldOutText, timeText, priceText, buyButton,
           receiveButton, infoButton)
};

/// A gift-pack store entry as a month card with its help side, or as a pack. No list gives it an entry.
class MonthlyCardStoreItem : public KDScrollViewItem {
 public:
  void SetData(Ref<GiftPackStoreData> entry);

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void DrawMonthCard();
  void DrawPack();

  Ref<GiftPackStoreData> entry_;
  Handle<MonthlyCardStoreItemView> view;
  BINDINGS(MonthlyCardStoreItem, view)
};

class MonthCardUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Refresh();
  void Close();

  Handle<Node> panel;
  Handle<Label> titleText;
  Handle<Button> closeButton;
  Handle<MonthCardSubUI> normolCard, superCard;
  BINDINGS(MonthCardUICtrl, panel, titleText, closeButton, normolCard, superCard)
};
