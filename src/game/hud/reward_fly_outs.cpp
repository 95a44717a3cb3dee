/*
 * Sends what is gained at a place on the map flying to the HUD, and plays the disappearance of an
 * object's copy. The id of an article or the entries of a reward choose the target, and the game
 * state decides whether a flight starts. Gold, diamonds and blind boxes go through shared flight
 * functions, while the ticket's path is laid here because its button belongs to whichever HUD is
 * in use.
 */
#include "game/hud/reward_fly_outs.h"

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/widget_tweens.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/dialogs/reward_flights.h"
#include "game/common/hud_bars.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/widgets/blind_box_generate_components.h"
#include "game/map/view/map_object.h"
#include "schema/sorted_map.h"
#include "sound/sound_mgr.h"

namespace AnimMgr {
namespace {

constexpr TipFlyType kFromMap = TipFlyType::MapToUI;

template <class Hud>
void FlyTicketTo(const Handle<Hud>& hud, Vec3 position) {
  // One ticket flies, whatever the count of the reward. The button's effect is left to the
  // flight's callback instead of being played at the start.
  TipFlyMgr::PlayFlyAnimation(data::VariableLottery, 1, position, hud->view->lotteryButton->GetNode().Position(),
                              kFromMap, Guarded(hud, [hud](const TipFlyMessage&) { hud->PlayLotteryEffect(); }));
}

void FlyTicket(Vec3 position) {
  constexpr float kButtonSeconds = 2;
  // In the main scene a missing camp HUD means no flight; the defence HUD is tried only in the
  // other states.
  if (GameMgr::GetGameState() == GameState::MainScene) {
    if (const auto hud = BaseCampUICtrl::Instance()) FlyTicketTo(hud, position);
  } else if (const auto hud = DefensiveSceneUICtrl::Instance()) {
    // That HUD has the button only to catch tickets.
    const Handle<Button> button = hud->view->lotteryButton;
    // Switched on before the flight starts. The timer below hides it after two seconds on its own
    // count, without waiting for the ticket to land.
    button->SetActive(true);
    FlyTicketTo(hud, position);
    TimerMgr::StartOneTimerWithSecond(kButtonSeconds, Guarded(button, [button] { button->SetActive(false); }), true);
  }
}

void FadeOut(const MapObject& copy, float seconds) {
  // An object may be drawn by a mesh, by one sprite renderer or by sprites among its children. The
  // first of these that is found is faded and the rest are left alone.
  if (copy.MeshRender()) {
    Tweens::Fade(copy.MeshRender(), 0, seconds).SetEase(Ease::OutSine);
  } else if (copy.spriteRenderer) {
    Tweens::Fade(copy.spriteRenderer, 0, seconds);
  } else {
    for (const auto& sprite : copy.GetNode().GetComponentsInChildren<SpriteRenderer>())
      Tweens::Fade(sprite, 0, seconds);
  }
}

}  // namespace

void AddRewardDataAnimation(const Article& rewardData, Vec3 position) {
  if (rewardData.id == data::VariableMoney) {
    SoundMgr::PlayGameVioce(Sounds::kGold);
    FlyToGoldBar(rewardData, position, kFromMap);
  } else if (rewardData.id == data::VariableDiamond) {
    SoundMgr::PlayGameVioce(Sounds::kDiamond);
    FlyToDiamondBar(rewardData, position, kFromMap);
  } else if (rewardData.id == data::VariableLottery) {
    FlyTicket(position);
  }
}

void AddRewardDataAnimation(const data::RewardData& rewardData, Vec3 position) {
  if (GameMgr::GetGameState() != GameState::FightDefMap) return;
  // A protobuf map has no fixed order of iteration; sorting by id makes the same reward start its
  // flights in the same order.
  for (const auto& [id, count] : Schema::SortedByKey(rewardData.materialmap())) {
    // Diamonds have their own bar, and every other material flies to the gold bar.
    const auto fly = id == data::VariableDiamond ? FlyToDiamondBar : FlyToGoldBar;
    if (count > 0) fly({static_cast<int>(id), count}, position, kFromMap);
  }
  const auto button = ComUtil::BlindBoxGenerateComponents();
  for (const auto& [id, count] : Schema::SortedByKey(rewardData.blindbox())) {
    const Article boxes{static_cast<int>(id), static_cast<int>(count)};
    if (!button || boxes.count <= 0 || !ComUtil::IsBlindBox(boxes.id)) continue;
    // The canvas is switched on only once an entry has passed the checks, so a reward without
    // blind boxes leaves it as it was.
    button->blindBoxCanvas->SetActive(true);
    FlyToBlindBoxes(boxes, position, kFromMap);
  }
}

void AddGoldBySellGoods(int price, Vec3 position) {
  if (price > 0 && GameMgr::GetGameState() == GameState::MainScene)
    FlyToGoldBar({data::VariableMoney, price}, position, kFromMap);
}

void GoodsDisappearAndNarrow(Handle<MapObject> copyMapObject, Action callback) {
  constexpr float kSwellSeconds = 0.05f;
  constexpr float kShrinkSeconds = 0.15f;
  constexpr float kWaitSeconds = 0.6f;
  const Handle<Node> body = copyMapObject->EntityTransform();
  // The fade spans swelling and shrinking together, 0.05 + 0.15 = 0.2 seconds, so it ends as the
  // scale reaches 0. The callback comes 0.6 seconds after that, about 0.8 seconds after the call.
  FadeOut(*copyMapObject, kSwellSeconds + kShrinkSeconds);
  Sequence()
      .Append(Tweens::Scale(body, 1.2f, kSwellSeconds))
      .Append(Tweens::Scale(body, 0.f, kShrinkSeconds))
      .OnComplete([callback = std::move(callback)] { TweenWait(kWaitSeconds, callback); });
}

}  // namespace AnimMgr
