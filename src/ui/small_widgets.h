// Small components that layouts can name.
#pragma once

#include "ui/bindable_view.h"

/// Catches pointers and draws nothing.
class Empty4Raycast : public Graphic {};

/// Pans a large picture with the pointer and zooms it with the wheel, inside bounds that follow the zoom.
class UIMapMoveUtile : public Component {
 public:
  bool IsMove() const { return isMove_; }

 private:
  void OnAwake() override {
    defOffsizeX = offsizeX;
    defOffsizeY = offsizeY;
  }
  void OnUpdate() override;
  void Zoom(float step);

  Handle<RectTransform> mapRectTrans;
  /// The lowest anchored position; the highest is 0.
  float offsizeX = -2150;
  float offsizeY = -80;
  /// The bounds as the layout gave them, of which each step of the wheel moves them a share.
  float defOffsizeX = 0;
  float defOffsizeY = 0;
  Vec2 lastPos_{0};
  bool isMove_ = false;

  BINDINGS(UIMapMoveUtile, mapRectTrans, offsizeX, offsizeY)
};

/// Counts a timer down.
class TimerBar : public BindableView {
 public:
  void Show(int timerId) { timer_ = timerId; }

 private:
  void OnAwake() override;
  void OnUpdate() override;

  Handle<Label> timeCountText;
  std::optional<int> timer_;

  BINDINGS(TimerBar, timeCountText)
};

/// A button that ignores clicks after one, until it is reset. Attributes: `resetType`, `autoResetTime`.
class SButton : public Button {
 public:
  enum class ResetType { Manually, Auto };

  Event<SButton&> OnClickableChanged;
  ResetType resetType = ResetType::Manually;
  /// In real seconds.
  float autoResetTime = 1;

  bool Clickable() const { return clickable_; }
  void ResetClickable();

  void OnPointerClick(const PointerEvent& event) override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnUpdate() override;

  bool clickable_ = true;
  float autoResetTimer_ = 0;
};
