// The HUD's counters of gold and diamonds: `<GoldBar/>` and `<DiamondBar/>`.
#pragma once

#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

class MessageDialogueWindow;
struct TipFlyMessage;

/// A widget that answers the icons which fly into it.
class CounterBar : public BindableView {
 public:
  Handle<Image> icon;

 protected:
  /// Does nothing while the icon is still popping.
  void PopIcon(float scale = 1.3f, float growSeconds = 0.02f);
  /// Only if nothing has arrived for a second.
  void Sparkle(Node& place);
  void OnUpdate() override;

 private:
  float waitTime_ = 0;
};

/// Follows the account's gold.
class GoldBarComponent : public CounterBar {
 public:
  int TargetValue() const { return targetValue_; }
  void SetValueWithAnimation(int target);
  /// A running count goes on.
  void SetValueWithoutAnimation(int value);
  /// A flying icon has arrived.
  void PlayEffect(const TipFlyMessage& tipFlyMessage);

  Handle<Label> goldCount;
  Handle<Button> tipButton;

 private:
  void OnAwake() override;
  void Show(int value);
  void Explain();

  Loan<MessageDialogueWindow> messageDialogueWindow_;
  int currentValue_ = 0;
  int targetValue_ = 0;
  Tween tween_;

  BINDINGS(GoldBarComponent, goldCount, icon, tipButton)
};

/// Follows the count of `PlayerGameDataUIModel`.
class DiamondBarComponent : public CounterBar {
 public:
  /// The screens call it when shown. It leaves the number alone: the HUD model's count keeps it, and the account's
  /// diamonds would undo a count that is still running.
  void Refresh();
  void PlayEffect(const TipFlyMessage& tipFlyMessage);

  Handle<Label> diamondCount;

 private:
  void OnAwake() override;
  void Show(int value);

  BINDINGS(DiamondBarComponent, diamondCount, icon)
};
