/*
 * Drives the screen of the season's reward track, the rows in it and the popup that offers the
 * advanced tier. The scroll view asks for rows by position, and the screen hands each row the
 * matching step from GloryActivityModel. From then on a row redraws itself when the model raises a
 * state change for its level. The popup knows nothing of the screen: it runs a static callback
 * that the screen sets before opening it.
 */
#include "game/seasons/glory_activity_reward_ui_ctrl.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/animation/interface_animations.h"
#include "game/seasons/glory_activity_main_ui_ctrl.h"
#include "game/seasons/glory_steps.h"
#include "game/seasons/season_widgets.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GloryView)
REGISTER_COMPONENT(GloryItem)
REGISTER_COMPONENT(GloryActivityGloryRewardUICtrl)
REGISTER_COMPONENT(GloryActivityGloryBuyUICtrl)

namespace Model = GloryActivityModel;

namespace {

// The glory season's texts sit a hundred above the ids that the launch and connection dialogs own, which the
// season's screens once shared with them.
constexpr TextId kTitleText{224000111};
// The description has a text of its own, so that it does not repeat the buy button beside it.
constexpr TextId kDescriptionText{224000201};
constexpr TextId kBuyAdvancedText{224000112};
constexpr TextId kReceiveText{224000013};
constexpr TextId kNothingToClaim{201000074};
constexpr TextId kBuyTitle{224000019};
constexpr char kTaskAtlas[] = "Task";
constexpr char kClaimableSprite[] = "button_green";
constexpr char kNothingSprite[] = "button_gray";
constexpr int kMilestoneCycle = 50;
constexpr float kZoomScale = 1.2f;
constexpr float kZoomSeconds = 0.1f;
constexpr float kFrameFadeSeconds = 0.1f;
constexpr float kBuyIconFadeSeconds = 0.1332f;
constexpr float kBuyCloseFadeSeconds = 0.2997f;

}  // namespace

// A row listens from the start, even before it has a step, and the handler sorts out which events
// concern it.
void GloryItem::OnAwake() {
  Model::Event_GloryItemDataStateChanged.Add(this, &GloryItem::EventGloryItemDataStateChangeHandler);
}

void GloryItem::SetData(Ref<GloryItemData> step) {
  data = std::move(step);
  RefreshUI();
}

// Sets all parts anew from the step, so nothing remains of a step that the row showed before.
// Without a step it changes nothing.
void GloryItem::RefreshUI() {
  if (!data) return;
  const bool claimable = data->State == GloryItemState::CanReceive;
  titleImage->SetSprite(
      SpriteAtlasUtil::LoadSprite(claimable ? CanReceiveTitleImageName : CantReceiveTitleImageName, kTaskAtlas));
  titleText->SetText(Format("Lv.{0}", data->level));
  for (const auto& cell : {generalRewardItem, advancedRewardItem1, advancedRewardItem2}) cell->SetActive(false);
  generalRewardBox->SetActive(false);
  advancedRewardBox->SetActive(false);
  // The advanced reward includes the general one: Received_AdvancedReward lights both marks,
  // Received_GeneralReward only the first.
  received->SetActive(data->State == GloryItemState::Received_GeneralReward ||
                      data->State == GloryItemState::Received_AdvancedReward);
  advancedReceived->SetActive(data->State == GloryItemState::Received_AdvancedReward);
}

// The event reaches all listening rows, so each compares levels and ignores the steps of others.
void GloryItem::EventGloryItemDataStateChangeHandler(const Ref<GloryItemData>& step) {
  if (data && step->level == data->level) RefreshUI();
}

// This and the three methods below skip hidden cells, so a cell must be made active before its
// state is shown.
void GloryItem::LockStateShow(MapObjectItemGloryComponent& cell) {
  if (cell.GetNode().ActiveSelf()) cell.LockStateShow();
}

void GloryItem::CanReceiveStateShow(MapObjectItemGloryComponent& cell) {
  if (cell.GetNode().ActiveSelf()) cell.CanReceiveStateShow(Model::IsAdvancedGlory());
}

void GloryItem::GeneralReceivedStateShow(MapObjectItemGloryComponent& cell) {
  if (cell.GetNode().ActiveSelf()) cell.GeneralReceivedStateShow(Model::IsAdvancedGlory());
}

void GloryItem::AdvancedReceivedStateShow(MapObjectItemGloryComponent& cell) {
  if (cell.GetNode().ActiveSelf()) cell.AdvancedReceivedStateShow();
}

// Sets the starting look for PlayAnimationUI, so it has to run first: the title at scale zero and
// both boxes in ColorA.
void GloryItem::RefreshAnimationUI() {
  titleImage->GetNode().SetLocalScale(Vec3{0});
  generalRewardBox->SetColor(ComUtil::ColorA);
  advancedRewardBox->SetColor(ComUtil::ColorA);
}

void GloryItem::PlayAnimationUI() {
  // The closure takes the two nodes and not the row itself. It runs when the title's zoom is done,
  // so the boxes fade in after the title.
  const Handle<Node> general = &generalRewardBox->GetNode(), advanced = &advancedRewardBox->GetNode();
  AnimMgr::PlayZoomUpAnimation(&titleImage->GetNode(), kZoomScale, kZoomSeconds, kZoomSeconds, [general, advanced] {
    AnimMgr::PlayButtonFadeAnimation(true, general, kFrameFadeSeconds);
    AnimMgr::PlayButtonFadeAnimation(true, advanced, kFrameFadeSeconds);
  });
}

void GloryActivityGloryRewardUICtrl::OnCreate() {
  view = GetComponent<GloryView>();
  gloryInfoComponent = GetNode().GetComponentInChildren<GloryInfoComponent>();
  TextExpansion::SetText(view->titleText, kTitleText);
  TextExpansion::SetText(view->desText, kDescriptionText);
  TextExpansion::SetText(view->buyGloryButtonText, kBuyAdvancedText);
  TextExpansion::SetText(view->receiveRewardButtonText, kReceiveText);
  // Must be read before ShowReceiveButton first greys the text; read later, grey could be taken
  // for the normal colour.
  receiveButtonTextColor = view->receiveRewardButtonText->GetColor();
  view->receiveRewardButton->onClick.Add(this, &GloryActivityGloryRewardUICtrl::OnReceiveRewardButtonClick);
  view->buyGloryButton->onClick.Add(this, &GloryActivityGloryRewardUICtrl::OnBuyGloryButtonClick);
  // Attached before Initialize, so that a row refreshed from then on finds its handler.
  view->scrollView->Event_OnRefreshScrollViewItem.Add(
      this, &GloryActivityGloryRewardUICtrl::EventOnRefreshScrollViewItemHandler);
  view->scrollView->Initialize(/*forceRefresh=*/false);
  // The current count is passed along with the event, because the event tells only of later
  // changes.
  view->redDotComponent->RegisterEvent(Model::CanReceiveTipCount(), Model::Event_CanReceiveGloryRewardCountChanged);
}

void GloryActivityGloryRewardUICtrl::OnShow() {
  // A function and not a number, so the refresh after the opening animation uses the size that the
  // list has by then.
  const auto count = [] { return static_cast<int>(Model::GloryDataList().size()); };
  Animation().OnUIComplete(Guarded(this, [this, count] { view->scrollView->Refresh(count()); }));
  // The flag is set only during the immediate refresh, which tells it apart from the one after the
  // animation.
  isOnShow = true;
  view->scrollView->Refresh(count());
  isOnShow = false;
  gloryInfoComponent->Show();
  view->buyGloryButton->SetActive(!Model::IsAdvancedGlory());
  ShowReceiveButton(Model::CanReceiveTipCount() > 0);
}

// Changes only the look. The button still takes clicks, and the click handler checks the count for
// itself.
void GloryActivityGloryRewardUICtrl::ShowReceiveButton(bool claimable) {
  view->receiveRewardButtonImage->SetSprite(SpriteAtlasUtil::LoadSprite(claimable ? kClaimableSprite : kNothingSprite));
  view->receiveRewardButtonText->SetColor(claimable ? receiveButtonTextColor : ComUtil::GreyColor);
}

void GloryActivityGloryRewardUICtrl::EventOnRefreshScrollViewItemHandler(Node& row, int position) {
  const auto& steps = Model::GloryDataList();
  // Positions outside the list are ignored and leave lastIndex as it was.
  if (position < 0 || position >= std::ssize(steps)) return;
  lastIndex = position;
  row.GetComponent<GloryItem>()->SetData(steps[position]);
}

void GloryActivityGloryRewardUICtrl::OnReceiveRewardButtonClick() {
  Debug::LogI("点击了领取等级荣耀奖励");
  if (Model::CanReceiveTipCount() < 1) return SeasonWidgets::ShowToast(kNothingToClaim);
  // The steps are marked in the callback and not at the click, so the track stays unchanged until
  // the callback runs. ReceiveGloryReward sets the count to zero, hence the button is then shown
  // as having nothing to claim.
  Model::RequestReceiveGloryReward(Guarded(this, [this] {
    Model::ReceiveGloryReward();
    ShowReceiveButton(false);
  }));
}

void GloryActivityGloryRewardUICtrl::OnBuyGloryButtonClick() {
  if (Model::IsAdvancedGlory()) return;
  // Set before the popup opens, since the popup runs whatever callback it finds when its buy
  // button is clicked.
  GloryActivityGloryBuyUICtrl::callback = Guarded(this, [this] { BuyGloryCallback(); });
  UIMgr::ShowUI<GloryActivityGloryBuyUICtrl>();
}

// The rows and the red dot follow through the events that SetIsAdvancedGlory raises. The buy
// button listens to none of them, so it is hidden here.
void GloryActivityGloryRewardUICtrl::BuyGloryCallback() {
  Model::SetIsAdvancedGlory(true);
  view->buyGloryButton->SetActive(false);
}

std::optional<Ref<GloryItemData>> GloryActivityGloryRewardUICtrl::GetCurrentNeedShowReward(int unlockLevel) const {
  // The level is reduced to its place within a cycle of 50 before the search: 73 becomes 23, and
  // 50 becomes 0.
  return GlorySteps::NextMilestone(Model::GloryDataList(), unlockLevel % kMilestoneCycle);
}

void GloryActivityGloryBuyUICtrl::OnCreate() {
  view = GetComponent<GloryBuyView>();
  TextExpansion::SetText(view->titleText, kBuyTitle);
  view->buyButton->onClick.Add(this, &GloryActivityGloryBuyUICtrl::OnBuyButtonClick);
}

// Hides the icon, the buy button and the close button first, then brings them in one after another
// once the opening animation is done. The close button comes last.
void GloryActivityGloryBuyUICtrl::OnShow() {
  view->gloryIconImage->SetColor(ComUtil::ColorA);
  view->buyButton->GetNode().SetLocalScale(Vec3{0});
  const Handle<Image> closeImage = view->closeButton->GetImage();
  closeImage->SetColor(ComUtil::ColorA);
  const Handle<Image> icon = view->gloryIconImage;
  const Handle<Node> buy = &view->buyButton->GetNode(), close = &view->closeButton->GetNode();
  Animation().OnUIComplete([icon, buy, close] {
    Tweens::Fade(icon, 1, kBuyIconFadeSeconds).OnComplete([buy, close] {
      AnimMgr::PlayerButtonZoomUpAnimation(
          buy, [close] { AnimMgr::PlayButtonFadeAnimation(true, close, kBuyCloseFadeSeconds); });
    });
  });
  // The constant has to name an existing product row, as the price text is read straight from it.
  const auto product = TableDataMgr::GetSingleProductIdTableData(ConstValue(GameConst::kGloryPassProduct));
  TextExpansion::SetText(view->buyButtonText, product->priceText);
}

void GloryActivityGloryBuyUICtrl::OnBuyButtonClick() {
  Debug::LogI("点击确认购买荣耀按钮", TAG);
  // With no callback set, the click just closes the popup. Otherwise the callback runs first, so
  // the screen behind is up to date before the popup goes.
  if (callback) callback();
  HideThisUI();
}
