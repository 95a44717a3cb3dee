/*
 * Runs the lottery screen from its entrance animation to the clicks on its draw buttons. OnShow
 * puts the panels into their invisible start state, fades the screen in, and fills and starts the
 * two draw panels when the fade is complete; the single-draw panel then sets off the showcase.
 * ReadyPlayAnimation and PlayAnimation belong together, the first setting the values the second
 * moves away from. The draw panels compare the price with the balance themselves and report a
 * click through Event_LotteryButtonClick, to which the controller subscribes in OnCreate. Balances
 * live in PlayerModel and GloryActivityModel, whose change events refresh colours and counts.
 */
#include "game/seasons/glory_activity_lottery_ui_ctrl.h"

#include "base/debug.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/interface_animations.h"
#include "game/seasons/glory_activity_model.h"
#include "l10n/l10_mgr.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ProbabilityComponent)
REGISTER_COMPONENT(GloryActivityLottery_LotteryItem)
REGISTER_COMPONENT(GloryActivityLottery_ShowRewardItem)
REGISTER_COMPONENT(GloryActivityLotteryView)
REGISTER_COMPONENT(GloryActivityLotteryUICtrl)

namespace Model = GloryActivityModel;

namespace {

constexpr TextId kDiscountText{224000021};
constexpr TextId kSingleTitle{224000022};
constexpr TextId kTenTitle{224000023};
constexpr TextId kSingleDescription{224000024};
constexpr TextId kTenDescription{224000025};
// Resolved to a string at each click on the help button, because the popup takes finished text;
// the ids above are handed on as ids.
constexpr TextId kOddsText{224000026};
// Name of the resource whose skeleton the showcase plays, whatever object id it is asked to show.
constexpr char kShowcaseFigure[] = "520108";
// Counted from the start of the popup's opening, which itself takes about 0.18 seconds, so the
// odds stand at full size for about 2.8 seconds.
constexpr float kOddsSeconds = 3;
constexpr float kScreenFadeSeconds = 0.4662f;
constexpr float kLightTurnSeconds = 6;

// The height is an absolute local y, not an offset, so the same helper also moves a node down, as
// from 110 to 80. The sequence is passed by value, yet the step lands in the caller's sequence.
void Rise(Sequence sequence, const Handle<Node>& node, float height, float seconds) {
  sequence.Append(Tweens::LocalMoveY(node, height, seconds));
}

// Reads the position back first so that x and z keep the values of the layout.
void SetLocalY(Node& node, float y) {
  Vec3 position = node.LocalPosition();
  position.y = y;
  node.SetLocalPosition(position);
}

}  // namespace

// Fills in the texts before the node becomes visible. A call while the popup is still up replaces
// the texts but restarts neither the animation nor the timer, so it closes at the time set by the
// first call.
void ProbabilityComponent::Show(const std::string& detail, int s, int a, int b, int c) {
  detailText->SetText(detail);
  GradeSText->SetText(Format("{0}%", s));
  GradeAText->SetText(Format("{0}%", a));
  GradeBText->SetText(Format("{0}%", b));
  GradeCText->SetText(Format("{0}%", c));
  GetNode().SetActive(true);
  PlayAnimation();
}

void ProbabilityComponent::PlayAnimation() {
  // Keeps a second click from starting another sequence and another timer on top of the running
  // ones.
  if (isPlay) return;
  outLine->SetLocalScale(Vec3{0});
  canvasGroup->SetAlpha(0);
  // Pops up from nothing: to 1.2 of its size while fading in, back to 0.9, then to 1, in 0.0999 +
  // 0.04995 + 0.0333 = 0.18315 seconds.
  Sequence()
      .Append(Tweens::Scale(outLine, 1.2f, 0.0999f))
      .Join(Tweens::Fade(canvasGroup, 1, 0.0999f))
      .Append(Tweens::Scale(outLine, 0.9f, 0.04995f))
      .Append(Tweens::Scale(outLine, 1, 0.0333f))
      .SetTarget(outLine);
  isPlay = true;
  // This timer is what ends a showing and the one place that clears isPlay; Hide by itself leaves
  // the flag as it is.
  TimerMgr::StartOneTimerWithSecond(kOddsSeconds,
                                    Guarded(this,
                                            [this] {
                                              // Must be cleared along with the hiding, or the next
                                              // Show would bring the popup up without its
                                              // animation and without a timer to close it.
                                              isPlay = false;
                                              Hide();
                                            }),
                                    true);
}

void GloryActivityLottery_LotteryItem::OnAwake() {
  buyButton->onClick.Add(this, &GloryActivityLottery_LotteryItem::OnBuyButtonClick);
  lotteryButton->onClick.Add(this, &GloryActivityLottery_LotteryItem::OnLotteryButtonClick);
  // A change of either balance refreshes the panel while it is on screen; Show calls the same two
  // handlers for the first state.
  PlayerModel::GameData().Event_OnDiamondChanged.Add(this,
                                                     &GloryActivityLottery_LotteryItem::EventDiamondChangedHandler);
  Model::Event_LotteryTicketCountChanged.Add(this,
                                             &GloryActivityLottery_LotteryItem::EventLotteryTicketCountChangedHandler);
  // One clockwise turn in 6 seconds is 60 degrees a second. The linear easing keeps that speed
  // across the seam between two loops, and Beyond360 is needed because an angle of -360 is the
  // same orientation as 0, which would otherwise leave nothing to turn.
  Tweens::LocalRotate(&lightImage->GetNode(), Vec3{0, 0, -360}, kLightTurnSeconds, RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetLoops(Tween::kForever);
}

// Has to run before PlayAnimation, and before the screen fades in, or the panel would be seen in
// its final place first. Box and light stay at scale 0 until the shake animations late in the
// sequence.
void GloryActivityLottery_LotteryItem::ReadyPlayAnimation() {
  boxImage->GetNode().SetLocalScale(Vec3{0});
  lightImage->GetNode().SetLocalScale(Vec3{0});
  canvasGroup->SetAlpha(0);
  SetLocalY(canvasGroup->GetNode(), -425);
}

// Prepares the panel for a new showing. The amounts come from the bound price and lotteryCount,
// not from the row. Calling both event handlers directly sets the colour and the visible button
// without waiting for a balance to change, and ResetButton releases a button that an earlier click
// had locked.
void GloryActivityLottery_LotteryItem::Show(bool /*isSingle*/, TextId title, TextId description,
                                            const Ref<const LotteryTableData>& /*row*/) {
  TextExpansion::SetText(titleText, title);
  TextExpansion::SetText(desText, description);
  buyButtonText->SetText(ToText(price));
  lotteryButtonText->SetText(ToText(lotteryCount));
  EventDiamondChangedHandler();
  EventLotteryTicketCountChangedHandler();
  ResetButton();
}

// Moves the panel from -425 up past its resting place to 110, then back to 80 and 58, in 0.1998 +
// 0.0999 + 0.1332 = 0.4329 seconds.
void GloryActivityLottery_LotteryItem::PlayAnimation(Action callback) {
  // Local handles, so that the lambdas below can capture copies of them and need no pointer to
  // this component.
  const Handle<Node> panel = &canvasGroup->GetNode();
  const Handle<Node> box = &boxImage->GetNode(), light = &lightImage->GetNode();
  const Sequence sequence;
  Rise(sequence, panel, 110, 0.1998f);
  sequence.Join(Tweens::Fade(canvasGroup, 1, 0.1998f));
  Rise(sequence, panel, 80, 0.0999f);
  // Reached after 0.2997 seconds, when the panel is at 80 and about to settle. The light's shake
  // waits for the end of the box's, so the two appear one after the other.
  sequence.AppendCallback([callback, box, light] {
    // The callback may be empty: the ten-draw panel is started without one.
    if (callback) callback();
    AnimMgr::PlayButtonShakeAnimation(box).OnComplete([light] { AnimMgr::PlayButtonShakeAnimation(light); });
  });
  Rise(sequence, panel, 58, 0.1332f);
  sequence.SetTarget(panel);
}

// Ignores the amount of the change and reads the balance afresh, so it can be called at any time.
// A balance equal to the price counts as enough: at a price of 100, 100 diamonds give white and 99
// the warning colour. OnBuyButtonClick draws the same line.
void GloryActivityLottery_LotteryItem::EventDiamondChangedHandler(int /*change*/) {
  buyButtonText->SetColor(PlayerModel::GameData().Diamond() >= price ? Colors::kWhite
                                                                     : ComUtil::InsufficientSuppliesColor);
}

// The tickets have no source yet, so the diamond draw is the one offered.
void GloryActivityLottery_LotteryItem::EventLotteryTicketCountChangedHandler() {
  buyButton->SetActive(true);
  lotteryButton->SetActive(false);
}

void GloryActivityLottery_LotteryItem::ResetButton() {
  buyButton->SetInteractable(true);
  lotteryButton->SetInteractable(true);
}

// Returns before the lock when the diamonds fall short, so the button stays usable after a
// purchase of more. Otherwise it locks first and raises the event second, which keeps a fast
// second click from asking for another draw.
void GloryActivityLottery_LotteryItem::OnBuyButtonClick() {
  if (PlayerModel::GameData().Diamond() < price) return;
  buyButton->SetInteractable(false);
  // False says that diamonds pay, so the amount is the price. No diamonds are deducted here; that
  // is left to whoever listens.
  Event_LotteryButtonClick.Raise(false, price);
}

void GloryActivityLottery_LotteryItem::OnLotteryButtonClick() {
  lotteryButton->SetInteractable(false);
  if (Model::LotteryTicketCount() >= lotteryCount) Event_LotteryButtonClick.Raise(true, lotteryCount);
}

// These two texts do not depend on the reward, so they are set once and Show leaves them alone.
void GloryActivityLottery_ShowRewardItem::OnAwake() {
  TextExpansion::SetText(disCountText, kDiscountText);
  rewardLotteryDesText->SetText(ComUtil::NullText);
}

void GloryActivityLottery_ShowRewardItem::ReadyPlayAnimation() {
  SetLocalY(taiziCanvasGroup->GetNode(), -254);
  taiziCanvasGroup->SetAlpha(0);
  disCanvasGroup->SetAlpha(0);
}

void GloryActivityLottery_ShowRewardItem::PlayAnimation() {
  const Handle<Node> pedestal = &taiziCanvasGroup->GetNode(), discount = &disCanvasGroup->GetNode();
  // A local copy of the member handle, so that the callback captures the handle and not this.
  const Handle<CanvasGroup> label = disCanvasGroup;
  const Sequence sequence;
  Rise(sequence, pedestal, -90, 0.1998f);
  sequence.Join(Tweens::Fade(taiziCanvasGroup, 1, 0.2997f));
  Rise(sequence, pedestal, -125, 0.1332f);
  sequence.AppendCallback([label, discount] {
    Tweens::Fade(label, 1, 0.2997f);
    AnimMgr::PlayButtonShakeAnimation(discount);
  });
  Rise(sequence, pedestal, -151, 0.0999f);
  sequence.SetTarget(pedestal);
}

// The id decides the grade badge alone. It must have a row in the map object table, since the
// result is used without a check.
void GloryActivityLottery_ShowRewardItem::Show(int mapObjectId) {
  gradeImage->SetSprite(
      SpriteAtlasUtil::GetObjectRarity(TableDataMgr::GetSingleMapObjectTableData(mapObjectId)->rarity));
  // The loaded figure serves as a source of skeleton data for the canvas graphic. The search
  // includes inactive children, so the figure may be stored switched off, but it must contain a
  // SkeletonAnimation.
  const Handle<Node> figure = ResMgr::Load<Node>(kShowcaseFigure);
  skeletonGraphic->SetData(figure->GetComponentInChildren<SkeletonAnimation>(Inactive::Include)->Data());
  skeletonGraphic->Loop("idle");
}

void GloryActivityLotteryUICtrl::OnCreate() {
  view = GetComponent<GloryActivityLotteryView>();
  view->helpButton->onClick.Add(this, &GloryActivityLotteryUICtrl::OnHelpButtonClick);
  view->exitButton->onClick.Add(this, &GloryActivityLotteryUICtrl::OnExitButtonClick);
  view->oneLotteryComponent->Event_LotteryButtonClick.Add(
      this, &GloryActivityLotteryUICtrl::EventOneLotteryButtonClickHanlder);
  view->tenLotteryComponent->Event_LotteryButtonClick.Add(
      this, &GloryActivityLotteryUICtrl::EventTenLotteryButtonClickHanlder);
  // Starts the odds popup hidden; it comes up on a click on the help button.
  view->probabilityComponent->Hide();
  Model::Event_LotteryTicketCountChanged.Add(this, &GloryActivityLotteryUICtrl::EventLotteryTicketCountChangedHandler);
}

// The three start states are set before the fade begins, so the screen fades in without its
// panels. The contents follow when the fade is complete, after 0.4662 seconds.
void GloryActivityLotteryUICtrl::OnShow() {
  tableData = TableDataMgr::GetSingleLotteryTableData(Model::LotteryTicket());
  EventLotteryTicketCountChangedHandler();
  view->oneLotteryComponent->ReadyPlayAnimation();
  view->tenLotteryComponent->ReadyPlayAnimation();
  view->showRewardItem->ReadyPlayAnimation();
  PlayAnimation(Guarded(this, [this] {
    view->oneLotteryComponent->Show(true, kSingleTitle, kSingleDescription, tableData);
    // Just the single-draw panel gets a callback. Passing it to both would start the showcase
    // twice.
    view->oneLotteryComponent->PlayAnimation(Guarded(this, [this] { view->showRewardItem->PlayAnimation(); }));
    view->tenLotteryComponent->Show(false, kTenTitle, kTenDescription, tableData);
    view->tenLotteryComponent->PlayAnimation();
  }));
}

void GloryActivityLotteryUICtrl::PlayAnimation(Action callback) {
  view->canvasGroup->SetAlpha(0);
  Tweens::Fade(view->canvasGroup, 1, kScreenFadeSeconds).OnComplete(std::move(callback));
}

void GloryActivityLotteryUICtrl::EventLotteryTicketCountChangedHandler() {
  view->lotteryTicketText->SetText(ToText(Model::LotteryTicketCount()));
}

void GloryActivityLotteryUICtrl::EventOneLotteryButtonClickHanlder(bool /*withTickets*/, int /*amount*/) {
  Debug::LogI("点击了 荣耀活动的 单抽 按钮 ", TAG);
}

void GloryActivityLotteryUICtrl::EventTenLotteryButtonClickHanlder(bool /*withTickets*/, int /*amount*/) {
  Debug::LogI("点击了 荣耀活动的 10连抽 按钮 ", TAG);
}

// The percentages are the controller's own fields, 5, 10, 25 and 35, and do not come from
// tableData.
void GloryActivityLotteryUICtrl::OnHelpButtonClick() {
  view->probabilityComponent->Show(L10Mgr::GetText(kOddsText), ItemSProbability, ItemAProbability, ItemBProbability,
                                   ItemCProbability);
}
