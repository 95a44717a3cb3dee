/*
 * Shows the offer and, after a purchase, a short timed success show in the same window. Fixed
 * texts and listeners are set up on creation, while the price, icons and counts are read again on
 * each showing. The buy button just starts the purchase; the show waits for the completed order to
 * be announced. It ends by hiding the window, so the next showing first has to undo its changes.
 */
#include "game/activities/level_glory_buy_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "framework/sprite_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/purchase_model.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GloryBuyView)
REGISTER_COMPONENT(LevelGloryBuyUICtrl)

namespace {

constexpr char TAG[] = "LevelGloryBuyUICtrl";
constexpr TextId kTitleText{225000025};
constexpr TextId kValueText{225000026};
constexpr TextId kContentsText{225000027};
constexpr TextId kSuccessText{225000030};
constexpr int kBuyEvent = 11401;
constexpr int kCloseEvent = 11402;
constexpr int kPaidTrack = 1;
constexpr Vec2 kIconSize{90, 60};

// Alpha is 0, so the tip text starts unseen and the fade brings it in.
constexpr Color kSuccessTextColor{0.9647059f, 0.89411765f, 0.12941177f, 0};
constexpr float kMaskAlpha = 0.8f;
constexpr float kMaskSeconds = 0.5f;
constexpr float kTipDelaySeconds = 1;
constexpr float kTipInSeconds = 0.3f;
constexpr float kTipHoldSeconds = 1.8f;
constexpr float kTipOutSeconds = 0.5f;
constexpr float kShowSeconds = 3.633f;

void Buy() {
  Debug::LogI("点击确认购买荣耀按钮", TAG);
  GameAnalysisMgr::GameAnalysisMethod(kBuyEvent);
  PurchaseModel::Purchase(recharge::RechargeItemTypeLevelGlory, kPaidTrack, ConstValue(GameConst::kGloryPassProduct));
}

void ShowObject(Image& icon, GameConst object) {
  ImageExpand::SetSpriteWithSize(icon, SpriteAtlasUtil::GetMapObjectSprite(ConstValue(object)), kIconSize);
}

}  // namespace

void LevelGloryBuyUICtrl::OnCreate() {
  view_ = GetComponent<GloryBuyView>();
  TextExpansion::SetText(view_->titleText, kTitleText);
  TextExpansion::SetText(view_->des1Text, kValueText, ConstValue(GameConst::kGloryPassDescriptionNumber));
  TextExpansion::SetText(view_->des2Text, kContentsText);
  TextExpansion::SetText(view_->buySuccesTipText, kSuccessText);
  view_->buyButton->onClick.Add(Buy);
  PurchaseModel::Event_PurchaseComplete.Add(this, [this](const recharge::OrderItemInfo& order) {
    if (order.type() == recharge::RechargeItemTypeLevelGlory) PlaySuccessShow();
  });
}

void LevelGloryBuyUICtrl::OnShow() {
  // These three lines reverse what `PlaySuccessShow` does to the success mask, the offer and the
  // window's own mask.
  view_->buySucceesMask->SetActive(false);
  view_->outLine->SetActive(true);
  Animation().SetMaskEnable(true);
  const auto product = TableDataMgr::GetSingleProductIdTableData(ConstValue(GameConst::kGloryPassProduct));
  TextExpansion::SetText(view_->buyButtonText, product->priceText);
  // `icon1` keeps the picture it has; just its count is set below.
  ShowObject(*view_->icon2, GameConst::kGloryPassSecondObject);
  ShowObject(*view_->icon3, GameConst::kGloryPassThirdObject);
  view_->count1Text->SetText(ToText(ConstValue(GameConst::kGloryPassFirstCount)));
  view_->count2Text->SetText(ToText(ConstValue(GameConst::kGloryPassSecondCount)));
  view_->count3Text->SetText(ToText(ConstValue(GameConst::kGloryPassThirdCount)));
}

void LevelGloryBuyUICtrl::OnCloseButtonClick() {
  GameAnalysisMgr::GameAnalysisMethod(kCloseEvent);
  Close();
}

void LevelGloryBuyUICtrl::PlaySuccessShow() {
  // Local handles, so the sequence can capture the crown by value without holding `this`.
  const Handle<Graphic> mask = view_->buySucceesMask, tipImage = view_->buySuccesTipImage,
                        tipText = view_->buySuccesTipText;
  const Handle<SkeletonGraphic> crown = view_->buySucceesAnimation;
  Animation().SetMaskEnable(false);
  view_->outLine->SetActive(false);
  tipImage->SetColor(Colors::kWhite.WithAlpha(0));
  tipText->SetColor(kSuccessTextColor);
  mask->SetColor(Colors::kClear);
  mask->SetActive(true);
  crown->SetActive(false);

  // The mask darkens until 0.5 s, the crown appears, the tip fades in from 1.5 to 1.8 s and fades
  // out from 3.6 to 4.1 s. `Join` runs a fade beside the one appended before it.
  Sequence()
      .Append(Tweens::Fade(mask, kMaskAlpha, kMaskSeconds))
      .AppendCallback([crown] {
        crown->SetActive(true);
        crown->Play("idle");
      })
      .AppendInterval(kTipDelaySeconds)
      .Append(Tweens::Fade(tipImage, 1, kTipInSeconds))
      .Join(Tweens::Fade(tipText, 1, kTipInSeconds))
      .AppendInterval(kTipHoldSeconds)
      .Append(Tweens::Fade(tipImage, 0, kTipOutSeconds))
      .Join(Tweens::Fade(tipText, 0, kTipOutSeconds));
  // Runs beside the sequence, not after it: the window is hidden at 3.633 s, just after the tip
  // begins to fade out.
  Tweens::Delay(kShowSeconds, Guarded(this, [this, crown] {
                  crown->ClearTracks();
                  // The player may have closed the window during the show.
                  if (UIMgr::IsOpen<LevelGloryBuyUICtrl>()) Hide();
                }));
}
