// The pooled widgets behind tips.h.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"

/// Puts a lent widget in the middle of a canvas, in front of what is there.
void PutOnCanvas(const Component& widget, const Handle<Node>& canvas);

/// Keeps a passing line clear of a lesson's words and arrow, which it would otherwise be drawn over: each frame the
/// widget stands where it was put, or just past them, up the screen for a positive `way` and down for a negative one,
/// or the other way when that would leave the window.
class AsideOfLessons {
 public:
  void Keep(Node& widget, const RectTransform& drawn, float way);
  /// Back where it was put.
  void Reset(Node& widget);

 private:
  Vec3 aside_{0};
};

/// The toast.
class ThirdLevelTip : public BindableView {
 public:
  /// `restingY` is the height at which the panel rests. A light panel stands out beside the HUD's dark counters, and
  /// keeps a coloured number readable.
  void Show(const std::string& des, float restingY, bool light = false);
  /// Once: a toast that hides already goes on hiding.
  void PlayHideAnimation();
  /// Rests the panel where it shows, in full.
  void ResetAnimation();
  /// Ready to be lent again.
  void Clear();

  Handle<CanvasGroup> panel;
  Handle<Label> text;

 private:
  void OnUpdate() override;

  Tween sequence_;
  AsideOfLessons aside_;
  float timer = 0;  ///< Seconds at rest.
  bool canHide = false;
  float offset = 0;

  BINDINGS(ThirdLevelTip, panel, text)
};

/// The banner.
class SecondLevelTip : public BindableView {
 public:
  void Refresh(const std::string& describe);
  void Clear() { sequence_.Kill(); }

  Handle<CanvasGroup> panel;
  Handle<Label> text;

 private:
  void OnUpdate() override;

  Tween sequence_;
  AsideOfLessons aside_;

  BINDINGS(SecondLevelTip, panel, text)
};

/// The text that rises from an object.
class FirstLevelTip : public BindableView {
 public:
  void ShowText(const std::string& text, float fontSize, Color color);
  void Clear() { sequence_.Kill(); }

  Handle<Label> content;

 private:
  Tween sequence_;

  BINDINGS(FirstLevelTip, content)
};

class TopTipUICtrl : public BindableView {
 public:
  void Init(const std::string& des);

  Handle<RectTransform> panel;
  Handle<Label> tipText;

 private:
  Tween SlideTo(float height);

  BINDINGS(TopTipUICtrl, panel, tipText)
};

inline ViewPool<ThirdLevelTip> thirdLevelTipPool{
    "ThirdLevelTip", PoolMgr::PoolRoot, {.beforeOne = &ThirdLevelTip::Clear, .beforeAll = &ThirdLevelTip::Clear}};
inline ViewPool<SecondLevelTip> secondLevelTipPool{
    "SecondLevelTip", PoolMgr::PoolRoot, {.beforeAll = &SecondLevelTip::Clear}};
inline ViewPool<FirstLevelTip> firstLevelTipPool{
    "FirstLevelTip", PoolMgr::PoolRoot, {.beforeAll = &FirstLevelTip::Clear}};
inline ViewPool<TopTipUICtrl> PoolMgr_TopTipUICtrl{"TopTipUICtrl"};
