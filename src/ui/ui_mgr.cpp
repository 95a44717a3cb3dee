/*
 * Shows screens one over another and hides them again. Show takes the screen from UIDict, or has
 * CreateUI clone its layout, and RunShow then puts it at the end of UILinkedList and raises its
 * canvas above the others of its layer. HideUI takes it off that list but leaves it in UIDict, so
 * the next show reuses the same instance. Both containers hold handles that turn empty when a
 * screen is destroyed, which is why the list is read through Stack().
 */
#include "ui/ui_mgr.h"

#include <algorithm>
#include <map>

#include "base/debug.h"
#include "engine/layout/templates.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/com_util/layers.h"
#include "resources/res_mgr.h"
#include "ui/button_sound.h"
#include "ui/ui_base.h"

namespace UIMgr {

Event<UIBase&> Event_UICreated;
Event<UIBase&> Event_UIWillShow;
Event<UIBase&> Event_UIShow;
Event<UIBase&> Event_UIHide;
Event<UIBase&> Event_UIBecameTopCauseByOtherUIClose;
bool UnloadAssetWhenUIClose = false;

// UIBase befriends this struct, which lets the functions here set the private name and call the
// private hooks.
struct Lifecycle {
  static void Create(UIBase& screen, const std::string& name) {
    // Set first, so that both hooks can already read Name().
    screen.name_ = name;
    screen.BeforeCreate();
    screen.OnCreate();
  }
  static void BeforeShow(UIBase& screen) { screen.BeforeShow(); }
};

namespace {

/// Leaves room between two screens for the effects and inner canvases of the lower one.
constexpr int kOrderStep = 200;
constexpr std::string_view kControllerSuffix = "Ctrl";

Handle<Node> uiRoot;
std::map<std::string, Handle<UIBase>> UIDict;
std::map<std::string, std::string> sortingLayerDic;
std::vector<Handle<UIBase>> UILinkedList;

/// Bottom first, without the screens that have gone with their scene.
std::vector<Handle<UIBase>>& Stack() {
  std::erase(UILinkedList, nullptr);
  return UILinkedList;
}

bool IsInStack(UIBase& screen) { return std::ranges::count(Stack(), Handle<UIBase>(screen)) > 0; }

// An entry whose screen has been destroyed gives an empty handle too, and CreateUI then overwrites
// it.
Handle<UIBase> Created(const std::string& name) {
  const auto found = UIDict.find(name);
  return found == UIDict.end() ? nullptr : found->second;
}

void SetUpCanvas(Canvas& canvas, const std::string& name) {
  if (const Handle<Node> camera = Scene::Find("UICamera")) canvas.SetCamera(camera->GetComponent<Camera>());
  const auto layer = sortingLayerDic.find(name);
  canvas.SetSortingLayer(layer == sortingLayerDic.end() ? ComUtil::SL_UI : layer->second);
}

void RunShow(UIBase& screen, const std::function<void(UIBase&)>& onShowWithArguments) {
  Debug::Log("UIMgr ShowUI: " + screen.Name());
  Event_UIWillShow.Raise(screen);
  const Handle<Canvas> canvas = screen.UICanvas();
  // Read while the screen may still be in the stack, so its own old order counts. The first screen
  // of a layer gets 1000 + 200 = 1200; with two at 1200 and 1400, showing either again gives it
  // 1600.
  const int order = GetHighestLayer(canvas->SortingLayer());
  // A screen shown again moves to the top instead of standing in the stack twice.
  std::erase(Stack(), Handle<UIBase>(screen));
  Stack().emplace_back(screen);

  ResMgr::StartRecordUIAsset(screen.Name());
  screen.SetActive(true);
  canvas->SetSortingOrder(order + kOrderStep);
  Lifecycle::BeforeShow(screen);
  // The plain form runs while assets are recorded under the screen's name, a form with arguments
  // after the recording has stopped.
  if (!onShowWithArguments) screen.OnShow();
  ResMgr::StopRecordUIAsset();
  if (onShowWithArguments) onShowWithArguments(screen);
  Event_UIShow.Raise(screen);
}

// A registered controller type wins over the given one. The node stays under the root, so a second
// call for the same name finds it again. It enters neither UIDict nor the stack, and its creation
// hooks do not run.
Handle<UIBase> BareController(const std::string& name, const ComponentType* type) {
  if (const ComponentType* registered = ComponentType::Find(name + std::string(kControllerSuffix))) type = registered;
  if (!type) return {};
  Handle<Node> node = UIRoot()->Find(name);
  if (!node) {
    node = Node::Create(name, UIRoot());
    node->SetActive(false);
    node->AddComponent<Canvas>();
    node->AddComponent(*type);
  }
  return node->GetComponent<UIBase>();
}

// Asks for the stack anew at each turn, since HideUI runs code that may change it. A screen shown
// from an OnHide on the way is hidden in turn.
void HideDownTo(std::size_t count) {
  while (Stack().size() > count) HideUI(*CurrentUI());
}

}  // namespace

void Initialize() {
  // Replaces the whole table, so call this before any PredefindeSortingLayer.
  sortingLayerDic = {{"ConfirmUI", ComUtil::SL_Tip},
                     {"ManualDisconnectUI", ComUtil::SL_Tip},
                     {"AutoDisconnectUI", ComUtil::SL_Tip},
                     {"QuitGameUI", ComUtil::SL_Quit},
                     {"RestartGameUI", ComUtil::SL_Quit}};
}

void PredefindeSortingLayer(const std::string& name, std::string_view layer) {
  if (!sortingLayerDic.emplace(name, layer).second) Debug::LogErrorFormat("重复的预定义-{0}-层级", layer);
}

// Needs a signature that contains "T = ". From "[T = game::ShopUICtrl]" it cuts
// "game::ShopUICtrl", then "ShopUICtrl", and returns "ShopUI". Without a namespace, rfind gives
// npos, and npos + 1 wraps to 0, which keeps the whole name.
std::string NameInSignature(std::string_view signature) {
  constexpr std::string_view kArgument = "T = ";
  signature.remove_prefix(signature.find(kArgument) + kArgument.size());
  signature = signature.substr(0, signature.find_first_of(";]"));
  std::string name(signature.substr(signature.rfind(':') + 1));
  // Removes the suffix wherever it occurs, not just at the end.
  for (std::size_t at; (at = name.find(kControllerSuffix)) != std::string::npos;) {
    name.erase(at, kControllerSuffix.size());
  }
  return name;
}

Handle<Node> UIRoot() {
  // The handle empties when the root goes with its scene; the next call then finds or makes
  // another.
  if (!uiRoot) uiRoot = Scene::Find("UIRoot");
  if (!uiRoot) uiRoot = Node::Create("UIRoot");
  return uiRoot;
}

Handle<UIBase> CurrentUI() { return Stack().empty() ? nullptr : Stack().back(); }

Handle<UIBase> Neighbour(const UIBase& screen, int step) {
  const auto& stack = Stack();
  // For a screen outside the stack, the index equals the size and the result is empty.
  const auto index = std::ranges::find(stack, &screen, &Handle<UIBase>::Get) - stack.begin();
  const bool exists = index < std::ssize(stack) && index + step >= 0 && index + step < std::ssize(stack);
  return exists ? stack[index + step] : nullptr;
}

int GetHighestLayer(std::string_view sortingLayer) {
  int highest = DefaultLayer;
  for (const Handle<UIBase>& screen : Stack()) {
    const Handle<Canvas> canvas = screen->UICanvas();
    if (canvas->SortingLayer() == sortingLayer) highest = std::max(highest, canvas->SortingOrder());
  }
  return highest;
}

Handle<UIBase> CreateUI(const std::string& name) {
  if (!Templates::Exists(name)) {
    Debug::LogWarning("要创建的UI不存在: " + name);
    return {};
  }
  const Handle<Node> layout = ResMgr::Load(name);
  if (!layout || !layout->GetComponent<Canvas>() || !layout->GetComponent<UIBase>()) {
    Debug::LogError(Format("The screen {0} needs a canvas and a controller at its root", name));
    return {};
  }
  const Handle<UIBase> screen = layout->Clone(UIRoot())->GetComponent<UIBase>();
  SetUpCanvas(*screen->UICanvas(), name);
  // Entered before the hooks run, so that a lookup by name from OnCreate finds this instance and
  // does not create a second one.
  UIDict[name] = screen;
  Lifecycle::Create(*screen, name);
  // Comes after OnCreate, to reach labels and buttons that it adds.
  DisableAllTextRaycast(screen->GetNode());
  Event_UICreated.Raise(*screen);
  return screen;
}

void DisableAllTextRaycast(Node& root) {
  for (const Handle<Label>& label : root.GetComponentsInChildren<Label>()) {
    // A label that is a button, or has links, needs its hits.
    if (!label->GetNode().FindComponent<PressHandler>()) label->raycastTarget = false;
  }
  // Inactive buttons count too, as they may be switched on later. Running this twice adds no
  // second sound.
  for (const Handle<Button>& button : root.GetComponentsInChildren<Button>(Inactive::Include)) {
    button->GetNode().GetOrAddComponent<ButtonSound>();
  }
}

Handle<UIBase> Show(const std::string& name, const ComponentType* bareType,
                    const std::function<void(UIBase&)>& onShow) {
  Handle<UIBase> screen = Created(name);
  // Without arguments the top screen goes on to RunShow, which calls its OnShow again.
  if (screen && onShow && screen == CurrentUI()) return screen;
  if (!screen) screen = CreateUI(name);
  if (!screen) return BareController(name, bareType);
  RunShow(*screen, onShow);
  return screen;
}

void ShowUI(UIBase& screen) { RunShow(screen, {}); }

void HideUI(UIBase& screen) {
  Debug::Log("UIMgr HideUI: " + screen.Name());
  // Leaves the stack first, so that OnHide and the listeners see the screen below as CurrentUI().
  std::erase(Stack(), Handle<UIBase>(screen));
  screen.SetActive(false);
  if (UnloadAssetWhenUIClose) ResMgr::UnloadUIAsset(screen.Name());
  screen.OnHide();
  Event_UIHide.Raise(screen);
  Event_UIBecameTopCauseByOtherUIClose.Raise(screen);
}

void HideUI(const std::string& name) {
  // Also ensures that the error message below has a top screen to name.
  if (Stack().empty()) return;
  if (const Handle<UIBase> screen = Created(name)) return HideUI(*screen);
  if (Templates::Exists(name)) {
    Debug::LogError("试图Hide不在实例字典中的UI: " + name + "最上层的UI: " + CurrentUI()->Name());
  }
}

Handle<UIBase> GetUI(std::string_view name) {
  const auto& stack = Stack();
  const auto found = std::ranges::find(stack, name, &UIBase::ObjectName);
  return found == stack.end() ? nullptr : *found;
}

void DestoryUI(const std::string& name) {
  // Does not pass through HideUI, so Event_UIHide is not raised; Stack() drops the handle once the
  // screen is gone.
  if (const Handle<UIBase> screen = Created(name)) screen->GetNode().Destroy();
  UIDict.erase(name);
}

void BackwardToUI(UIBase& screen) {
  // NextUI is empty for a screen outside the stack, so without this check the call would do
  // nothing and log nothing.
  if (!IsInStack(screen)) return Debug::LogError("回退目标不存在: " + screen.Name());
  while (screen.NextUI()) HideUI(*CurrentUI());
}

void BackwardToUI(const std::string& name) {
  const Handle<UIBase> screen = Created(name);
  screen ? BackwardToUI(*screen) : Debug::LogError("回退目标不存在: " + name);
}

void HideAllUI() { HideDownTo(0); }
void HideAllUIKeepBottom() { HideDownTo(1); }

}  // namespace UIMgr
