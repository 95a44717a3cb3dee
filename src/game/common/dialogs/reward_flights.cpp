/*
 * Sends bursts of reward icons to the widgets of the current HUD. FlyRewardToHud picks a
 * destination by article id, the ComUtil getters supply the widget for the current game state, and
 * Fly hands both positions to TipFlyMgr. An empty widget handle ends the matter without a burst.
 * Gold, diamonds and blind boxes also play an effect on arrival, which experience and lottery
 * tickets do without.
 */
#include "game/common/dialogs/reward_flights.h"

#include "data.pb.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/hud_bars.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/supply_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/widgets/blind_box_generate_components.h"
#include "game/hud/widgets/exp_component_bar.h"

namespace {

// Reads the target's position once, at the start, and passes on the plain coordinates.
void Fly(const Article& article, Vec3 start, TipFlyType type, const Component& target,
         TipFlyMgr::Callback onArrival = {}) {
  TipFlyMgr::PlayFlyAnimations(article, start, target.GetNode().Position(), type, std::move(onArrival));
}

// The burst arrives later than this call, when the HUD may have changed, so the callback is tied
// to its target through Guarded.
template <class Target>
TipFlyMgr::Callback EffectOf(const Handle<Target>& target) {
  return Guarded(target, [target](const TipFlyMessage& message) { target->PlayEffect(message); });
}

// Flies to the bar's icon, but the arrival effect belongs to the bar as a whole.
template <class Bar>
void FlyToIcon(const Article& article, Vec3 start, TipFlyType type, const Handle<Bar>& bar) {
  if (bar) Fly(article, start, type, *bar->icon, EffectOf(bar));
}

}  // namespace

void FlyToGoldBar(const Article& article, Vec3 start, TipFlyType type) {
  FlyToIcon(article, start, type, ComUtil::GoldBar());
}

void FlyToDiamondBar(const Article& article, Vec3 start, TipFlyType type) {
  FlyToIcon(article, start, type, ComUtil::DiamondBar());
}

void FlyToBlindBoxes(const Article& article, Vec3 start, TipFlyType type) {
  constexpr int kAboveScreens = 9999;
  constexpr float kLiftedSeconds = 2;
  const Handle<BlindBoxGenerateComponents> boxes = ComUtil::BlindBoxGenerateComponents();
  if (!boxes) return;
  Fly(article, start, type, *boxes, EffectOf(boxes));

  // From here on the canvas is lifted above the screens, and putBack later returns it to the layer
  // and order that the widget itself remembers.
  Canvas& canvas = *boxes->blindBoxCanvas;
  canvas.SetSortingLayer(ComUtil::SL_UI);
  canvas.SetSortingOrder(kAboveScreens);
  if (GameMgr::GetGameState() == GameState::MainScene) {
    canvas.SetActive(true);
  } else {
    canvas.receivesInput = false;
  }
  // Reads the game state when the timer fires, not when the burst starts, so a change of scene
  // within the two seconds decides whether the button is hidden again.
  const auto putBack = [boxes] {
    if (GameMgr::GetGameState() == GameState::FightDefMap) boxes->blindBoxCanvas->SetActive(false);
    boxes->SetLayer(boxes->defaultLayer, boxes->orderId);
  };
  TimerMgr::StartOneTimerWithSecond(kLiftedSeconds, Guarded(boxes, putBack), true);
}

void FlyRewardToHud(const Article& article, Vec3 start) {
  constexpr TipFlyType kType = TipFlyType::UIToUI;
  // The fixed ids come first; the blind box test sees only what they leave over.
  switch (article.id) {
    case data::VariableMoney:
      return FlyToGoldBar(article, start, kType);
    case data::VariableDiamond:
      return FlyToDiamondBar(article, start, kType);
    case data::VariableExp:
      if (const auto bar = ComUtil::ExpBar()) Fly(article, start, kType, *bar);
      return;
    case data::VariableLottery:
      if (const auto hud = BaseCampUICtrl::Instance()) Fly(article, start, kType, *hud->view->lotteryButton);
      return;
    default:
      if (ComUtil::IsBlindBox(article.id)) FlyToBlindBoxes(article, start, kType);
  }
}
