#include "game/shop/month_card_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/month_card_model.h"
#include "game/animation/interface_animations.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/rows/purchases.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(MonthCardSubUI)
REGISTER_COMPONENT(MonthCardUICtrl)

namespace {

constexpr TextId kTitle{220000032};
constexpr TextId kPanelTitle{220000034};
constexpr TextId kDaysLeft{220000015};
constexpr TextId kSuperDescription{220000017};
constexpr TextId kNormalDescription{220000018};
constexpr TextId kSuperDaily{220000022};
constexpr TextId kNormalDaily{220000033};

constexpr int kHelpEvent = 2802;
constexpr int kCloseEvent = 11816;
constexpr int kDaySeconds = 24 * 60 * 60;
constexpr float kHelpWidth = 500;
constexpr Vec3 kHelpOffset{0.5f, 1.2f, 0};
/// In the diamond store the super card comes first.
constexpr size_t kSuperEntry = 0;
constexpr size_t kNormalEntry = 1;

int FirstDailyReward(const PurchaseTableData& row) {
  return row.dailyReward.empty() ? 0 : row.dailyReward.front().count;
}

}  // namespace

void MonthCardSubUI::OnAwake() {
  buyButton->onClick.Add(this, [this] {
    if (data_) ShopModel::BuyGiftPackStoreObject(data_);
  });
  if (helpButton) helpButton->onClick.Add(this, &MonthCardSubUI::ShowHelp);
}

void MonthCardSubUI::Init(int cardType) {
  const bool super = cardType == config::MonthCardTypeSuper;
  const auto& cards = ShopModel::DiamondList();
  const size_t entry = super ? kSuperEntry : kNormalEntry;
  if (entry >= cards.size() || cards[entry]->type != GiftPackType::MonthlyCard) return;
  data_ = cards[entry];
  const PurchaseTableData& row = *data_->data;
  if (super) AnimMgr::PlayStreamerAnimation(lightingImage, -100, 100, 0.5f, 3);
  const auto type = super ? config::MonthCardTypeSuper : config::MonthCardTypeNormal;
  const int days = static_cast<int>(MonthCardModel::GetRemainingSeconds(type) / kDaySeconds);
  des_ = L10Mgr::GetText(super ? kSuperDaily : kNormalDaily,
                         std::to_string(FirstDailyReward(row)) + "<sprite name=classfication_6>");
  const bool held = super ? MonthCardModel::HasSuperCard() : MonthCardModel::HasNormalCard();
  remainingTimeText->SetActive(held);
  buyButton->SetActive(!held);
  if (held) TextExpansion::SetText(remainingTimeText, kDaysLeft, " " + std::to_string(days));
  TextExpansion::SetText(desText, super ? kSuperDescription : kNormalDescription);
  TextExpansion::SetText(titleDesText, kPanelTitle);
  diamondCountText->SetText(std::to_string(row.diamondCount));
  TextExpansion::SetText(buyButtonCostText, row.priceText);
  item->ShowIn(*kDScrollView, des_);
}

void MonthCardSubUI::ShowHelp() {
  GameAnalysisMgr::GameAnalysisMethod(kHelpEvent);
  if (!messageDialogueWindow_) messageDialogueWindow_ = PoolMgr_MessageDialogueWindow.GetDialogueWindow();
  messageDialogueWindow_->autoHide = true;
  messageDialogueWindow_->InitLeftAndRight(helpButton->GetNode().Position() + kHelpOffset, 1, des_, kHelpWidth,
                                           /*autoHideRecycle=*/false);
}

void MonthCardUICtrl::OnCreate() {
  TextExpansion::SetText(titleText, kTitle);
  closeButton->onClick.Add(this, &MonthCardUICtrl::Close);
  ShopModel::Event_RefreshPurchaseData.Add(this, [this] {
    if (UIMgr::IsOpen<MonthCardUICtrl>()) Refresh();
  });
}

void MonthCardUICtrl::OnShow() {
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear);
  Refresh();
}

void MonthCardUICtrl::Refresh() {
  normolCard->Init(config::MonthCardTypeNormal);
  superCard->Init(config::MonthCardTypeSuper);
}

void MonthCardUICtrl::Close() {
  GameAnalysisMgr::GameAnalysisMethod(kCloseEvent);
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] { Hide(); }));
}
