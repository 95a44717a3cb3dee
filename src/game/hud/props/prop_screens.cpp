#include "game/hud/props/prop_screens.h"

#include "game/account/props_model.h"
#include "game/hud/hud_util.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(PropItem)
REGISTER_COMPONENT(PropUICtrl)
REGISTER_COMPONENT(UsePropUICtrl)
REGISTER_COMPONENT(PropExchangeDiamondUICtrl)

namespace {

/// A prop's texts follow these by its number within its thousand.
constexpr TextId kTitlesAfter{232000002};
constexpr TextId kDescriptionsAfter{232000015};
constexpr int kKindsPerGroup = 1000;
constexpr TextId kNoneLeftText{296000035};

}  // namespace

void PropItem::OnAwake() {
  propIconButton->onClick.Add(this, [this] { UIMgr::ShowUI<UsePropUICtrl>(suppliesEnum_); });
}

void PropItem::InitData(data::Variable suppliesEnum, int count) {
  suppliesEnum_ = suppliesEnum;
  propImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(suppliesEnum));
  propCountText->SetText(std::to_string(count));
}

void PropUICtrl::OnShow() {
  using Prop = std::pair<data::Variable, int>;
  const std::vector<Prop> props(PropsModel::PropsDataDic().begin(), PropsModel::PropsDataDic().end());
  kDScrollView->Fill<PropItem>(props, [](PropItem& cell, const Prop& prop) { cell.InitData(prop.first, prop.second); });
}

void UsePropUICtrl::OnCreate() {
  cancleButton->onClick.Add(this, [this] { Close(); });
  useButton->onClick.Add(this, [this] {
    const auto& props = PropsModel::PropsDataDic();
    if (!props.contains(suppliesEnum_) || props.at(suppliesEnum_) < 1) Hud::Toast(kNoneLeftText);
  });
}

void UsePropUICtrl::OnShow(data::Variable suppliesEnum) {
  suppliesEnum_ = suppliesEnum;
  TextExpansion::SetText(titleText, kTitlesAfter + suppliesEnum % kKindsPerGroup);
  TextExpansion::SetText(desText, kDescriptionsAfter + suppliesEnum % kKindsPerGroup);
  useIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(suppliesEnum));
}

void PropExchangeDiamondUICtrl::OnCreate() {
  for (const Handle<Button>& button : {recieveButton, cancelButton}) button->onClick.Add(this, [this] { Close(); });
}
