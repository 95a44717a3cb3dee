// The controller of a screen. docs/screens.md tells how to add one.
#pragma once

#include <string>

#include "ui/bindable_view.h"
#include "ui/ui_animation.h"
#include "ui/ui_mgr.h"

// A controller's own `OnShow(arguments)` hides the plain one on purpose.
#pragma clang diagnostic ignored "-Woverloaded-virtual"

/// Sits at the root of the layout that bears its class's name without "Ctrl".
class UIBase : public BindableView {
 public:
  const std::string& Name() const { return name_; }
  const std::string& ObjectName() const { return GetNode().Name(); }
  Handle<Canvas> UICanvas() const { return GetComponent<Canvas>(); }
  /// Its neighbours in the stack: the screen below it and the one above it.
  Handle<UIBase> PreviousUI() const { return UIMgr::Neighbour(*this, -1); }
  Handle<UIBase> NextUI() const { return UIMgr::Neighbour(*this, +1); }

  /// Once, before the first show.
  virtual void OnCreate() {}
  /// `ShowUI<T>(a, b)` calls a public `T::OnShow(a, b)` in place of this one.
  virtual void OnShow() {}
  virtual void OnHide() {}

  /// Hides the screen at once.
  void Hide() { UIMgr::HideUI(*this); }

 private:
  friend struct UIMgr::Lifecycle;

  /// What a kind of screen does ahead of `OnCreate` and of every form of `OnShow`.
  virtual void BeforeCreate() {}
  virtual void BeforeShow() {}

  std::string name_;
};

/// A screen whose node "panel" pops in over a dark mask at every show, and whose "closeButton", if it has one, closes
/// it. The attributes `popup` and `closer` name other nodes for the two.
class UIWindow : public UIBase {
 public:
  /// Shrinks the panel away, hides the screen and then runs `then`. Until the next show, further calls do nothing.
  void Close(Action then = {});
  bool IsClosing() const { return closing_; }

  void ReadAttributes(Attributes& attributes) override;

 protected:
  virtual void OnCloseButtonClick() { Close(); }
  /// For settings of the show that has just been armed: `Animation().SetMaskClickCallBack(...)` in `OnShow`.
  UIAnimation& Animation() const { return TransformExpansion::GetUIAnimation(popup_); }

 private:
  void BeforeCreate() final;
  void BeforeShow() final;

  Handle<Node> popup_;
  Handle<Button> closer_;
  bool closing_ = false;
};
