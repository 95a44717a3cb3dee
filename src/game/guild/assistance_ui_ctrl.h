// Helping a guild mate: the player's monsters that the request allows, and the price of sending one.
#pragma once

#include "game/hud/object_box.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

struct MyMonsterData;

/// One kind of the player's monsters.
class AssistanceMonsterItem : public KDScrollViewItem {
 public:
  Event<AssistanceMonsterItem&> Event_Click;
  void Show(const Ref<MyMonsterData>& kind);
  int MonsterId() const { return monsterId_; }

 private:
  void OnAwake() override;

  Handle<ObjectBox> objectBox;
  Handle<Label> countText;
  Handle<Button> chooseButton;
  int monsterId_ = 0;
  BINDINGS(AssistanceMonsterItem, objectBox, countText, chooseButton)
};

/// The widgets of the confirmation of a help.
class QuickAssistanceSubView : public BindableView {
 public:
  Handle<ObjectBox> objectBox;
  Handle<Node> panel;
  Handle<Label> quickAssistanceText, titleText;
  Handle<Button> closeButton;
  Handle<BuyNumericalValueButton> buyNumericalValueButton;
  BINDINGS(QuickAssistanceSubView, objectBox, panel, quickAssistanceText, titleText, closeButton,
           buyNumericalValueButton)
};

/// Confirms the chosen monster and takes its price.
class QuickAssistanceCtrl : public BindableView {
 public:
  Event<> Event_CloseButtonClick;
  /// `answer` gets how the player pays: (true, 0) in lightning, (false, n) with n diamonds, (false, 0) not at all.
  void Init(int monsterId, std::function<void(bool, int)> answer);

 private:
  void OnAwake() override;

  Handle<QuickAssistanceSubView> view;
  std::function<void(bool, int)> answer_;
  BINDINGS(QuickAssistanceCtrl, view)
};

/// The widgets of the choice of a monster to send.
class AssistanceUIView : public BindableView {
 public:
  Handle<Node> arrowImage;
  Handle<Label> assistanceText, actionAmountText, noMonsterText;
  Handle<KDScrollView> selfMonsterScrollView;
  BINDINGS(AssistanceUIView, arrowImage, assistanceText, actionAmountText, noMonsterText, selfMonsterScrollView)
};

class AssistanceUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// The member to help, and the highest level that his request allows. The monster is not used.
  void InitData(int userId, int monsterId, int level);

 private:
  void Choose(AssistanceMonsterItem& item);
  void Answer(bool enough, int diamonds);
  void OnHelped(int userId);

  Handle<AssistanceUIView> view;
  Handle<QuickAssistanceCtrl> quickAssistanceCtrl;
  std::vector<Ref<MyMonsterData>> myMonsterList;
  int assistanceUserId = 0;
  int choice = 0;
  BINDINGS(AssistanceUICtrl, view, quickAssistanceCtrl)
};
