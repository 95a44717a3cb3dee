#include "game/activities/novice_benefits_ui_ctrl.h"

#include "framework/com_util/number_texts.h"
#include "game/common/com_util/object_offsets.h"
#include "game/hud/tip_fly_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(NoviceBenefitsItem)
REGISTER_COMPONENT(NoviceBenefitsView)
REGISTER_COMPONENT(NoviceBenefitsUICtrl)

namespace Model = NoviceBenefitsModel;

namespace {

constexpr TextId kDayText{216000001};
constexpr Color kDueTitle = Color::FromBytes(43, 89, 141);
constexpr Color kPlainTitle = Color::FromBytes(125, 85, 39);
constexpr float kSecondsPerMillisecond = 0.001f;

}  // namespace

void NoviceBenefitsItem::SetData(const Ref<NoviceBenefitsItemData>& data) {
  SetActive(static_cast<bool>(data));
  if (!data) return;
  const auto gift = TableDataMgr::GetSingleMapObjectTableData(data->item.id);
  const bool isLastDay = data->day >= Model::NoviceBenefitsMaxDay;
  const bool showsFigure = isLastDay && gift->detachGrid && skeletonGraphic;

  iconImage->SetEnabled(!showsFigure);
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(gift->id));
  if (skeletonGraphic) skeletonGraphic->SetActive(showsFigure);
  if (showsFigure) {
    skeletonGraphic->SetData(ComUtil::GetMonsterSkeleton(gift->id));
    skeletonGraphic->Loop("idle");
  }
  if (!isLastDay) {
    titleText->SetColor(data->CanReceive() ? kDueTitle : kPlainTitle);
    titleBGImage->SetActive(data->CanReceive());
  }
  if (rewardDesText) TextExpansion::SetText(rewardDesText, gift->describe);
  TextExpansion::SetText(titleText, kDayText, data->day);
  rewardCountText->SetText(Format("x{0}", data->item.count));
  receivedMask->SetActive(data->isReceived);
}

void NoviceBenefitsUICtrl::OnCreate() {
  view->receiveButton->onClick.Add(this, &NoviceBenefitsUICtrl::Claim);
  view->skeletonGraphic->onEvent.Add(this, &NoviceBenefitsUICtrl::OnBankEvent);
}

void NoviceBenefitsUICtrl::OnShow() {
  // Shown again over itself, as the answer to a second look at the sign-in opens it, while its claim is under way: the
  // claim goes on, and the screen with it.
  if (claimTapped_) return;
  // Shown again as it shrinks away after its claim, by the answer to a look sent before the claim came in, which still
  // finds today's gift due: the new show would stop its closing and offer the claimed gift again.
  if (claimSent_) return Close();
  bankFilled_ = false;
  view->receiveButton->SetInteractable(true);
  view->skeletonGraphic->Loop("idle");
  view->dailyDiamondCountText->SetText(Format("x{0}", Model::ThatDayDiamondCount()));
  view->diamondCountText->SetText(Format("x{0}", Model::DiamondTotalCount()));
  RefreshTiles();
}

void NoviceBenefitsUICtrl::OnUpdate() {
  view->timeText->SetText(ComUtil::GetTimeStr2(ComUtil::GetDayEndRemianTime() * kSecondsPerMillisecond));
}

void NoviceBenefitsUICtrl::RefreshTiles() {
  for (int day = 1; const auto& tile : view->rewardList) tile->SetData(Model::NoviceBenefitsDict().ValueOr(day++));
}

void NoviceBenefitsUICtrl::Claim() {
  if (IsClosing()) return;
  view->receiveButton->SetInteractable(false);
  claimTapped_ = true;
  for (const auto& [day, entry] : Model::NoviceBenefitsDict()) entry->isReceived |= day <= Model::ThatDay();
  RefreshTiles();

  const Article deposit{data::VariableDiamond, Model::ThatDayDiamondCount()};
  if (deposit.count <= 0) return FillBank();  // Nothing would fly, and so nothing would arrive.
  TipFlyMgr::PlayFlyAnimations(deposit, view->rewardList.at(Model::ThatDay() - 1)->IconPosition(),
                               view->skeletonGraphic->GetNode().Position(), TipFlyType::UIToUI,
                               Guarded(this, [this](const TipFlyMessage&) { FillBank(); }));
}

void NoviceBenefitsUICtrl::FillBank() {
  if (std::exchange(bankFilled_, true)) return;
  view->skeletonGraphic->Play("idle2");
  view->diamondCountText->SetText(Format("x{0}", Model::DiamondTotalCount() + Model::ThatDayDiamondCount()));
}

void NoviceBenefitsUICtrl::OnBankEvent(const SkeletonEvent& event) {
  if (event.name != "over") return;
  view->receiveButton->SetInteractable(true);
  SendClaim();
  claimSent_ = true;
  Close();
}

void NoviceBenefitsUICtrl::OnHide() {
  SendClaim();
  claimSent_ = false;
}

void NoviceBenefitsUICtrl::SendClaim() {
  // Nothing when the record is gone, as a logout forgets it: the account that tapped is gone with it.
  const bool known = Model::NoviceBenefitsDict().ValueOr(Model::ThatDay()) != nullptr;
  if (std::exchange(claimTapped_, false) && known) Model::ReceiveReward();
}
