/*
 * Shows the list of props, the dialog for using one and the exchange dialog. The list turns a
 * cell's index into a prop kind, the cell paints its icon and count from that kind, and a tap
 * hands the kind to the use dialog, which derives its title, description and icon from it.
 */
#include "game/hud/props/prop_screens.h"

#include "game/account/props_model.h"
#include "game/hud/hud_util.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(PropItem)
REGISTER_COMPONENT(PropUICtrl)
REGISTER_COMPONENT(UsePropUICtrl)
REGISTER_COMPONENT(PropExchangeDiamondUICtrl)

namespace {

/// The list's cells show the prop kinds from this one on, one a cell.
constexpr int kFirstPropKind = 1001;
/// A prop's texts follow these by its number within its thousand.
constexpr TextId kTitlesAfter{232000002};
// Leaves room for remainders 1 to 10: with 11 the description would be 232000026, which is
// kUseText.
constexpr TextId kDescriptionsAfter{232000015};
constexpr int kKindsPerGroup = 1000;
constexpr TextId kNoneLeftText{296000035};
constexpr TextId kUseText{232000026}, kCancelText{232000027}, kExchangeText{232000028};
constexpr Color kShadowColor = Color::FromBytes(0xda, 0xb4, 0x6a, 0xcc);

}  // namespace

void PropItem::OnAwake() {
  // The kind is read at the tap and not at wake-up, so a cell that has been given another kind
  // opens the prop it shows now.
  propIconButton->onClick.Add(this, [this] { UIMgr::ShowUI<UsePropUICtrl>(suppliesEnum); });
}

void PropItem::InitData() {
  propImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(suppliesEnum));
  propShadowImage->SetColor(kShadowColor);
  propCountText->SetText(std::to_string(PropsModel::Count(suppliesEnum)));
}

void PropUICtrl::OnShow() {
  // The dictionary gives only the number of cells; kinds count up without gaps, so index 2 becomes
  // 1003. The kind must be set before InitData, which reads it.
  kDScrollView->Fill<PropItem>(static_cast<int>(PropsModel::PropsDataDic().size()), [](PropItem& cell, int index) {
    cell.suppliesEnum = static_cast<data::Variable>(index + kFirstPropKind);
    cell.InitData();
  });
}

void UsePropUICtrl::OnCreate() {
  useButton->onClick.Add(this, &UsePropUICtrl::OnUseButtonClick);
  cancleButton->onClick.Add(this, &UsePropUICtrl::OnCancleButtonClick);
  TextExpansion::SetText(useButtonText, kUseText);
  TextExpansion::SetText(cancleButtonText, kCancelText);
}

// What a prop does is not defined: with one at hand the button does nothing.
void UsePropUICtrl::OnUseButtonClick() {
  if (PropsModel::Count(suppliesEnum_) < 1) Hud::Toast(kNoneLeftText);
}

void UsePropUICtrl::OnCancleButtonClick() { Close(); }
void UsePropUICtrl::OnCloseButtonClick() { Close(); }

void UsePropUICtrl::OnShow(data::Variable suppliesEnum) {
  suppliesEnum_ = suppliesEnum;
  // Kind 1003 leaves 3, which gives title 232000005 and description 232000018.
  TextExpansion::SetText(titleText, kTitlesAfter + suppliesEnum % kKindsPerGroup);
  TextExpansion::SetText(desText, kDescriptionsAfter + suppliesEnum % kKindsPerGroup);
  useIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(suppliesEnum));
  shadowsBGImage->SetColor(kShadowColor);
}

void PropExchangeDiamondUICtrl::OnCreate() {
  TextExpansion::SetText(exchangeDesText, kExchangeText);
  cancelButton->onClick.Add(this, [this] { Close(); });
}
