/*
 * Shows the gold and diamond counters and answers the icons that fly into them with a pop, a sound
 * and a sparkle. Gold counts itself: a change of the account's gold starts a tween that writes the
 * label through Show. Diamonds are counted elsewhere, and their bar only prints the numbers that
 * PlayerGameDataUIModel sends. CounterBar holds the pop and the sparkle for both, with a wait time
 * that OnUpdate runs down.
 */
#include "game/hud/supply_bars.h"

#include "engine/canvas/canvas.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/message_dialogue_window.h"
#include "game/app/game_mgr.h"
#include "game/common/hud_bars.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/counting.h"
#include "game/hud/player_game_data_ui_model.h"
#include "game/hud/widgets/pre_collect_gold_bar_component.h"
#include "sound/sound_mgr.h"
#include "ui/ui_base.h"

REGISTER_COMPONENT(GoldBarComponent)
REGISTER_COMPONENT(DiamondBarComponent)

void CounterBar::PopIcon(float scale, float growSeconds) {
  constexpr float kShrinkSeconds = 0.1f;
  Node& node = icon->GetNode();
  if (Tweens::IsTweening(node)) return;
  node.SetLocalScale(1);
  Sequence().Append(Tweens::Scale(node, scale, growSeconds)).Append(Tweens::Scale(node, 1.f, kShrinkSeconds));
}

void CounterBar::Sparkle(Node& place) {
  // Each arrival sets the wait back to a full second, even one that doesn't sparkle. Icons at 0,
  // 0.6 and 1.2 seconds therefore give one sparkle, and the next needs a second of quiet.
  if (waitTime_ == 0) {
    // It shines on the bar's own screen, so that a screen shown over the bar covers it as it covers the bar.
    const Loan<Node> sparkle = VFXMgr::PlayJinbixing(place);
    const Handle<UIBase> screen = place.GetComponentInParent<UIBase>();
    const Handle<Canvas> canvas = screen ? screen->UICanvas() : nullptr;
    if (sparkle && canvas) {
      int order = canvas->SortingOrder();
      for (const auto& system : sparkle->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        system->SetSortingLayerId(canvas->SortingLayerId());
        // The systems are stacked in the order they are found: on a canvas of order 10, three of
        // them get 11, 12 and 13.
        system->SetSortingOrder(++order);
      }
    }
  }
  waitTime_ = 1;
}

// The clamp makes the wait end at exactly 0, the value that Sparkle compares with.
void CounterBar::OnUpdate() { waitTime_ = std::max(0.f, waitTime_ - Time::Delta()); }

void GoldBarComponent::OnAwake() {
  PlayerModel::GameData().Event_OnGoldChanged.Add(this,
                                                  [this] { SetValueWithAnimation(PlayerModel::GameData().Gold()); });
  tipButton->onClick.Add(this, &GoldBarComponent::Explain);
}

void GoldBarComponent::Show(int value) {
  // Remembers the number on the label at each step of a count, so that a new count can start from
  // there.
  currentValue_ = value;
  goldCount->SetText(std::to_string(value));
}

void GoldBarComponent::SetValueWithAnimation(int target) {
  constexpr float kSeconds = 1.5f;
  targetValue_ = target;
  // The old count has to stop first, or two tweens would write the label in turn. If gold goes
  // from 100 to 200 and a change to 300 comes while 150 is showing, the new count runs from 150 to
  // 300, again in 1.5 seconds.
  tween_.Kill();
  tween_ = CountTween(currentValue_, target, kSeconds, [this](int value) { Show(value); })
               .SetEase(Ease::Linear)
               .SetTarget(this);
}

void GoldBarComponent::SetValueWithoutAnimation(int value) {
  // TargetValue reports the new amount at once, whatever the label shows.
  targetValue_ = value;
  Show(value);
}

void GoldBarComponent::PlayEffect(const TipFlyMessage&) {
  PopIcon();
  SoundMgr::PlayGameVioce(Sounds::kGold);
  Sparkle(tipButton->GetNode());
}

void GoldBarComponent::Explain() {
  constexpr int kTappedInBaseCamp = 1010;
  constexpr int kTappedOnDefenceMap = 2410;
  constexpr TextId kExplanation = 201000033;
  constexpr Vec3 kBubbleOffset{0, 0.33f, 0};
  constexpr int kBelow = -1;
  constexpr float kMaxWidth = 300;

  const GameState state = GameMgr::GetGameState();
  const int level = PlayerModel::GameData().Level();
  // The two maps report different events; in any other state the tap is not reported but still
  // explained.
  if (state == GameState::MainScene) GameAnalysisMgr::GameAnalysisMethod(kTappedInBaseCamp, level);
  if (state == GameState::FightDefMap) GameAnalysisMgr::GameAnalysisMethod(kTappedOnDefenceMap, level);

  if (const auto neighbour = ComUtil::PreCollectGoldBar()) neighbour->Clear();
  // The bubble of an earlier tap goes back to the pool before another is taken, so repeated taps
  // don't pile up bubbles.
  PoolMgr_MessageDialogueWindow.RecycleOne(messageDialogueWindow_);
  messageDialogueWindow_ = PoolMgr_MessageDialogueWindow.GetDialogueWindow(
      tipButton->GetNode().Position() + kBubbleOffset, kBelow, L10Mgr::GetText(kExplanation), kMaxWidth, true);
}

void DiamondBarComponent::OnAwake() {
  PlayerGameDataUIModel::Event_UIDiamondChange.Add(this, &DiamondBarComponent::Show);
  // The event tells only of changes, so the first number is taken from the account.
  Show(PlayerModel::GameData().Diamond());
}

void DiamondBarComponent::Refresh() {}

void DiamondBarComponent::Show(int value) { diamondCount->SetText(std::to_string(value)); }

void DiamondBarComponent::PlayEffect(const TipFlyMessage&) {
  PopIcon(1.4f, 0.1f);
  SoundMgr::PlayGameVioce(Sounds::kDiamond);
  Sparkle(icon->GetNode());
}
