/*
 * Turns a request for flying icons into pooled flies and starts them together. Each Play function
 * ends in Launch, the bursts once per icon; Launch converts the world positions to the space of
 * the flight, takes a fly from the pool that fits, gives it its message and queues it. The queue
 * starts what it holds at its next update, so a caller can still set up a returned fly before it
 * moves.
 */
#include "game/hud/tip_fly_mgr.h"

#include "data.pb.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/tween/curve.h"
#include "framework/service_node.h"
#include "framework/ui_util.h"
#include "game/hud/text_label.h"
#include "game/hud/tip_fly.h"
#include "game/hud/tip_widgets.h"
#include "game/map/input/screen_gesture_tool.h"
#include "tables/article.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"

namespace TipFlyMgr {
namespace {

constexpr float kSmallIcon = 0.6f;
constexpr float kLargeIcon = 1.2f;

/// Starts the flies of a frame together, so that those from one point can follow each other.
class StartQueue : public Component {
 public:
  std::vector<Loan<TipFly>> tipList;

 private:
  void OnUpdate() override {
    constexpr float kDelayStep = 0.03f;
    std::erase(tipList, nullptr);
    // Emptied before the first start, so that a fly queued meanwhile waits for the next update and
    // the loop's vector stays whole.
    const std::vector<Loan<TipFly>> flies = std::exchange(tipList, {});
    float delay = 0;
    for (const Loan<TipFly>& fly : flies) {
      // Starts are compared with the first fly's alone. Five flies from its point that have the
      // flag set leave at 0, 0.03, 0.06, 0.09 and 0.12 s; one from elsewhere leaves at once and
      // doesn't change the running delay.
      const bool follows = fly != flies.front() && fly->delayForSamePoint &&
                           glm::distance(fly->Data()->startPos, flies.front()->Data()->startPos) < 1;
      if (follows) delay += kDelayStep;
      fly->MoveToTagert(follows ? delay : 0);
    }
  }
};

StartQueue& Queue() { return ServiceNode<StartQueue>("TipFlyMgr"); }

/// Starts with the others of this frame.
void AddTipFly(const Loan<TipFly>& item) { Queue().tipList.push_back(item); }

/// The canvas on which the screen flies live.
RectTransform& TipFlyCanvas() { return *PoolMgr::TipCanvas()->GetComponent<RectTransform>(); }

Handle<Camera> CameraAtStart(TipFlyType type) {
  const bool onMap = type == TipFlyType::MapToMap || type == TipFlyType::MapToUI;
  return onMap ? ScreenGestureTool::MapCamera() : ScreenGestureTool::UICamera();
}

Vec3 OnCanvas(const Handle<Camera>& camera, Vec3 position) {
  return {ComUtil::WorldToCanvasPosition(TipFlyCanvas(), *camera, position), 0};
}

// Steps down from the current screen until there is no neighbour at -1; null when no screen is
// current.
Handle<UIBase> BottomScreen() {
  Handle<UIBase> screen = UIMgr::CurrentUI();
  while (screen && UIMgr::Neighbour(*screen, -1)) screen = UIMgr::Neighbour(*screen, -1);
  return screen;
}

/// A flight from the map belongs to the map's view, as the heads-up display does: it passes in front of the display,
/// whose counters it flies to, and behind the screens that have opened over it. A flight that starts on a screen stays
/// in front of all of them, as the rest of the tip canvas does. Its floating count goes with it.
void SortAmongScreens(BindableView& fly, TipFlyType type) {
  Handle<Canvas> canvas = fly.GetComponent<Canvas>();
  // The canvas stays on the pooled widget, so its sorting is set afresh at each use, also to off.
  if (!canvas) canvas = fly.GetNode().AddComponent<Canvas>();
  canvas->receivesInput = false;
  const Handle<UIBase> hud = BottomScreen();
  const Handle<Canvas> under = hud ? hud->UICanvas() : nullptr;
  canvas->overrideSorting = type == TipFlyType::MapToUI && under;
  if (!canvas->overrideSorting) return;
  canvas->SetSortingLayerId(under->SortingLayerId());
  canvas->SetSortingOrder(under->SortingOrder() + 1);
}

// For a flight that ends in the interface, both positions go onto the tip canvas, the start
// through the camera that shows it. Otherwise the fly lives in the map's world: MapToMap keeps its
// positions, and UIToMap moves its start to the map point seen at the same place on the screen.
Loan<TipFly> Launch(TipFlyMessage message, TipFlyType type, float size) {
  Loan<TipFly> fly;
  if (type == TipFlyType::MapToUI || type == TipFlyType::UIToUI) {
    message.startPos = OnCanvas(CameraAtStart(type), message.startPos);
    message.endPos = OnCanvas(ScreenGestureTool::UICamera(), message.endPos);
    fly = PoolMgr_TipFlyUI.Get();
    PutOnCanvas(*fly, PoolMgr::TipCanvas());
    SortAmongScreens(*fly, type);
  } else {
    const Vec3 screenPoint = CameraAtStart(type)->WorldToScreenPoint(message.startPos);
    if (type == TipFlyType::UIToMap) message.startPos = ScreenGestureTool::MapCamera()->ScreenToWorldPoint(screenPoint);
    fly = PoolMgr_TipFlyWorld.Get();
  }
  fly->SetData(MakeRef<TipFlyMessage>(std::move(message)), size);
  AddTipFly(fly);
  return fly;
}

// An amount of 1 or less gives 1 icon, 2 gives 2 and 3 to 25 give 3. Above that, whole division by
// 25 is held between 4 and 20: 26 gives 4, 250 gives 10, and 500 or more give 20.
int IconsFor(int amount) {
  constexpr int kAmountPerIcon = 25;
  return amount <= kAmountPerIcon ? Clamp(amount, 1, 3) : Clamp(amount / kAmountPerIcon, 4, 20);
}

std::vector<Loan<TipFly>> Burst(const Article& article, Vec3 start, Vec3 end, TipFlyType type, Callback callBack,
                                float size) {
  const TipFlyMessage message{.startPos = start,
                              .endPos = end,
                              .iconId = article.id,
                              .count = IconsFor(article.count),
                              .IsBurstEffect = true,
                              .callback = std::move(callBack)};
  std::vector<Loan<TipFly>> flies(message.count);
  // Launch takes a copy for each icon, so every one converts the original positions and carries
  // the callback.
  for (Loan<TipFly>& fly : flies) fly = Launch(message, type, size);
  return flies;
}

}  // namespace

const Curve& X_Curve() {
  static const Curve curve{{0, 0}, {1, 1, Ease::InOutSine}};
  return curve;
}

const Curve& Y_Curve() {
  static const Curve curve{{0, 0}, {1, 1, Ease::InQuad}};
  return curve;
}

const Curve& GemBurst_Curve() {
  static const Curve curve{{0, 0}, {1, 1, Ease::OutCubic}};
  return curve;
}

// Time grows evenly with distance: 700 units take 0.6 s and 350 take 0.3 s. The positions are
// those Launch has already converted.
float GetMoveTime(const TipFlyMessage& message) {
  constexpr float kDistance = 700;
  constexpr float kSecondsForDistance = 0.6f;
  return glm::distance(message.startPos, message.endPos) / kDistance * kSecondsForDistance;
}

Ref<TipFlyMessage> PlayFlyAnimation(const Article& article, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                    Callback callBack) {
  return PlayFlyAnimation(article.id, article.count, startPostion, endPostion, type, std::move(callBack));
}

Ref<TipFlyMessage> PlayFlyAnimation(int id, int changeCount, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                    Callback callBack) {
  return Launch({startPostion, endPostion, id, "", changeCount, false, std::move(callBack)}, type, kSmallIcon)->Data();
}

Ref<TipFlyMessage> PlayFlyAnimation(std::string flyStr, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                    Callback callBack) {
  return Launch({startPostion, endPostion, 0, std::move(flyStr), 0, false, std::move(callBack)}, type, kSmallIcon)
      ->Data();
}

Loan<TipFly> PlayFlyAnimationBackTipFly(int id, int changeCount, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                        Callback callBack) {
  return Launch({startPostion, endPostion, id, "", changeCount, false, std::move(callBack)}, type, kLargeIcon);
}

void PlayFlyAnimations(const Article& article, Vec3 startPostion, Vec3 endPostion, TipFlyType type, Callback callBack) {
  Burst(article, startPostion, endPostion, type, std::move(callBack), kSmallIcon);
  const bool counted =
      article.id == data::VariableMoney || article.id == data::VariableDiamond || article.id == data::VariableExp;
  if (!counted || article.count < 1) return;
  const Loan<TextLabel> label = PoolMgr_TextLabel.Get();
  // The label tells the article's own count, not the number of icons: a count of 250 sends 10
  // icons and one "+250".
  label->Init(Format("+{0}", article.count), OnCanvas(CameraAtStart(type), startPostion));
  SortAmongScreens(*label, type);
}

std::vector<Loan<TipFly>> PlayFlyAnimationsBackTipFlys(const Article& article, Vec3 startPostion, Vec3 endPostion,
                                                       TipFlyType type, Callback callBack) {
  return Burst(article, startPostion, endPostion, type, std::move(callBack), kLargeIcon);
}

void ClearAllTipFly() {
  // The pool's hook kills each tween before the flies go back, so the OnComplete that would run
  // the callback isn't reached.
  PoolMgr_TipFlyUI.RecycleAll();
  PoolMgr_TipFlyWorld.RecycleAll();
}

}  // namespace TipFlyMgr
