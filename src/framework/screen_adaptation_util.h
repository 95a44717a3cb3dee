// Keeps the interface clear of notches, and within a useful shape on very wide or nearly square screens.
#pragma once

#include <functional>
#include <string>

#include "base/event.h"
#include "engine/canvas/rect_transform.h"
#include "platform/device.h"

/// Shrinks its rectangle, which fills a screen canvas, to the safe area. Adapts again when the window changes.
class ScreenAdaptationUtil : public Widget {
 public:
  /// How far the middle of the safe area lies from the screen's, in design units.
  static inline Vec2 UITopCanvasOffset{0};
  /// The native layer's insets in pixels, as "left,top,right,bottom". Without it, or if it gives nothing, the screen
  /// service's safe area holds.
  static inline std::function<std::string()> nativeSafeArea;

  /// In pixels: the one last used, and the device's now.
  static Rect SafeArea() { return safeArea_; }
  static Rect GetDeviceSafeArea();

  void AdjustUILayoutForNotch(RectTransform& outline, const Rect& safeArea) const;
  void CheckOrientation();

  /// After each adaptation.
  Event<RectTransform&> Event_AdaptationChange;

  /// Added to the margins that are there: y on the left, z at the bottom, w on the right.
  Vec4 customPatch{0};
  /// Takes the next two in place of the device's.
  bool isTest = false;
  ScreenOrientation testOrientation = ScreenOrientation::LandscapeLeft;
  Vec4 testSafeArea{50, 50, 2900, 900};  ///< x, y, width, height.

  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnStart() override { Adapt(); }
  void OnUpdate() override;
  ScreenOrientation CurrentOrientation() const;
  void Adapt();

  static inline Rect safeArea_{};
  /// The longer and the shorter side of the screen in pixels, at the last adaptation.
  static inline int screenWidth = 0;
  static inline int screenHeight = 0;

  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  Vec2 screenSize_{0};
};

/// Draws its node, on a window higher than wide, as large and as far from its anchor as on the same window held
/// sideways, as far as the window's width leaves room for it. An upright screen canvas keeps its 1334 units across, and
/// so shows every widget at little more than half its size, too small for a finger: a screen's main buttons keep their
/// size under the finger this way. A window wider than high leaves the node as the canvas draws it. Attribute:
/// `margin`, the room in units that the node keeps clear of either side.
class UprightScale : public Widget {
 public:
  /// The node's scale on a screen of that size in pixels, when it is `width` units wide.
  static float Factor(Vec2 screen, float width, float margin);

  float margin = 48;

  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnStart() override { place_ = GetRect().AnchoredPosition(); }
  void OnUpdate() override;

  Vec2 place_{0};  ///< The layout's.
};

/// Shifts its rectangle by `UITopCanvasOffset`.
class UITopCanvasMaskOffset : public Widget {
  void OnStart() override { initialPosition_ = GetRect().AnchoredPosition(); }
  void OnUpdate() override;

  Vec2 initialPosition_{0};
};
