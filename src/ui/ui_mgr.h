// Creates each screen once, and keeps the stack of those that are shown.
//
//     UIMgr::ShowUI<ItemDetailUICtrl>(itemId);
//     UIMgr::ShowUI<ConfirmUICtrl>()->RefreshUI(title, question, onYes, onNo);
#pragma once

#include <concepts>
#include <source_location>
#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/scene/node.h"

class UIBase;

namespace UIMgr {

/// The sorting order that the screens of every sorting layer count up from.
inline constexpr int DefaultLayer = 1000;

extern Event<UIBase&> Event_UICreated;
extern Event<UIBase&> Event_UIWillShow;
extern Event<UIBase&> Event_UIShow;
extern Event<UIBase&> Event_UIHide;
/// Raised right after `Event_UIHide`, with the same hidden screen.
extern Event<UIBase&> Event_UIBecameTopCauseByOtherUIClose;
/// Whether hiding a screen unloads the bundles that showing it opened.
extern bool UnloadAssetWhenUIClose;

/// Puts the dialogs that must lie above all screens on their sorting layers.
void Initialize();
/// For screens that are created later; all others go on "UI". The first definition holds.
void PredefindeSortingLayer(const std::string& name, std::string_view layer);

Handle<Node> UIRoot();
/// The top of the stack.
Handle<UIBase> CurrentUI();
/// The highest sorting order among the shown screens of that layer; at least `DefaultLayer`.
int GetHighestLayer(std::string_view sortingLayer);

// By screen name, or by screen. The forms by controller type follow.

/// Empty, with a warning, if there is no such layout.
Handle<UIBase> CreateUI(const std::string& name);
void ShowUI(UIBase& screen);
void HideUI(UIBase& screen);
void HideUI(const std::string& name);
/// Empty unless it is shown.
Handle<UIBase> GetUI(std::string_view name);
void DestoryUI(const std::string& name);
/// Hides screens from the top until that one is on top.
void BackwardToUI(UIBase& screen);
void BackwardToUI(const std::string& name);
void HideAllUI();
void HideAllUIKeepBottom();

/// Lets pointers through the labels below the node, and gives its buttons the click sound.
void DisableAllTextRaycast(Node& root);

// What the templates below and `UIBase` are made of.

struct Lifecycle;
Handle<UIBase> Neighbour(const UIBase& screen, int step);
std::string NameInSignature(std::string_view signature);
/// `onShow` stands for `OnShow` with arguments, if there are any. Without a layout the result is a bare controller that
/// is never shown, so that a caller may still fill it in: a registered one, else one of `bareType` if that is given.
Handle<UIBase> Show(const std::string& name, const ComponentType* bareType, const std::function<void(UIBase&)>& onShow);

/// The controller's name without "Ctrl", which is the name of its layout.
template <class T>
const std::string& GetUIName() {
  static const std::string name = NameInSignature(std::source_location::current().function_name());
  return name;
}

template <class T>
Handle<T> AsController(const Handle<UIBase>& screen) {
  return static_cast<T*>(screen.Get());
}

/// Shows the screen on top of the others, and calls its `OnShow(args...)`. With arguments, a screen that is on top
/// already is only returned.
template <class T, class... Args>
Handle<T> ShowUI(Args&&... args) {
  const ComponentType* bareType = nullptr;
  if constexpr (requires { requires std::same_as<decltype(&T::OnCreate), void (UIBase::*)()>; })
    bareType = &ComponentType::Of<T>();
  std::function<void(UIBase&)> onShow;
  if constexpr (sizeof...(Args) > 0)
    onShow = [&](UIBase& screen) { static_cast<T&>(screen).OnShow(std::forward<Args>(args)...); };
  return AsController<T>(Show(GetUIName<T>(), bareType, onShow));
}

template <class T>
void HideUI() {
  HideUI(GetUIName<T>());
}
template <class T>
Handle<T> GetUI() {
  return AsController<T>(GetUI(GetUIName<T>()));
}
template <class T>
bool IsOpen() {
  return static_cast<bool>(GetUI(GetUIName<T>()));
}
template <class T>
void DestoryUI() {
  DestoryUI(GetUIName<T>());
}
template <class T>
void PredefindeSortingLayer(std::string_view layer) {
  PredefindeSortingLayer(GetUIName<T>(), layer);
}

}  // namespace UIMgr
