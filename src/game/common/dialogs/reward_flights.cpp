#include "game/common/dialogs/reward_flights.h"

#include "data.pb.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/hud_bars.h"
#include "game/hud/base_camp_ui_ctrl.h"
#include "game/hud/blind_box_generate_components.h"
#include "game/hud/supply_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

void Fly(const Article& article, Vec3 start, const Component& target, TipFlyMgr::Callback onArrival = {}) {
  TipFlyMgr::PlayFlyAnimations(article, start, target.GetNode().Position(), TipFlyType::UIToUI, std::move(onArrival));
}

template <class Target>
TipFlyMgr::Callback EffectOf(const Handle<Target>& target) {
  return Guarded(target, [target](const TipFlyMessage& message) { target->PlayEffect(message); });
}

template <class Bar>
void FlyToIcon(const Article& article, Vec3 start, const Handle<Bar>& bar) {
  if (bar) Fly(article, start, *bar->icon, EffectOf(bar));
}

/// Lifts the button over all screens while the box is on its way.
void FlyToBlindBoxes(const Article& article, Vec3 start) {
  constexpr int kAboveScreens = 9999;
  constexpr float kLiftedSeconds = 2;
  const Handle<BlindBoxGenerateComponents> boxes = ComUtil::BlindBoxGenerateComponents();
  if (!boxes) return;
  Fly(article, start, *boxes, EffectOf(boxes));

  Canvas& canvas = *boxes->blindBoxCanvas;
  canvas.SetSortingLayer(ComUtil::SL_UI);
  canvas.SetSortingOrder(kAboveScreens);
  if (GameMgr::GetGameState() == GameState::MainScene) {
    canvas.SetActive(true);
  } else {
    canvas.receivesInput = false;
  }
  const auto putBack = [boxes] {
    if (GameMgr::GetGameState() == GameState::FightDefMap) boxes->blindBoxCanvas->SetActive(false);
    boxes->SetLayer(boxes->defaultLayer, boxes->orderId);
  };
  TimerMgr::StartOneTimerWithSecond(kLiftedSeconds, Guarded(boxes, putBack), true);
}

bool IsBlindBox(int id) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  return row && row->objectIdentification == static_cast<int>(ObjectIdentification::BlindBox);
}

}  // namespace

void FlyRewardToHud(const Article& article, Vec3 start) {
  switch (article.id) {
    case data::VariableMoney:
      return FlyToIcon(article, start, ComUtil::GoldBar());
    case data::VariableDiamond:
      return FlyToIcon(article, start, ComUtil::DiamondBar());
    case data::VariableExp:
      if (const auto bar = ComUtil::ExpBar()) Fly(article, start, *bar);
      return;
    case data::VariableLottery:
      if (const auto hud = BaseCampUICtrl::Instance()) Fly(article, start, *hud->LotteryButton());
      return;
    default:
      if (IsBlindBox(article.id)) FlyToBlindBoxes(article, start);
  }
}
