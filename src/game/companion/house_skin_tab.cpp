/*
 * Lists the skins of one map object, sells the locked ones and lets the player choose among the
 * unlocked. The cells only raise events; the view handles them and keeps the choice in
 * curSelectData_. A choice stays inside the tab until DisposeSkinReplace requests it and puts it
 * on the wearer. SetMapObject has to come before Show, which without a wearer gives an empty list.
 */
#include "game/companion/house_skin_tab.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/animation/interface_animations.h"
#include "game/common/com_util/supplies.h"
#include "game/companion/vuzi_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_color_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(VuziHouseUI_HouseBuyItem)
REGISTER_COMPONENT(VuziHouseUI_HouseBuyInterface)

namespace {

constexpr int kDefaultNameText = 206000009, kBonusText = 206000010, kDefaultDescriptionText = 206000015;
constexpr Vec2 kIconSize{198, 186};
constexpr Vec2 kSlideStart{270, 0}, kSlideOvershoot{-8, 0};
constexpr float kUseDelay = 0.2f;

// The mark's bounce.
constexpr float kQuick = 0.0666f, kSlow = 0.0999f;
constexpr Vec3 kStretched{0.75f, 1.2f, 1}, kSquashed{1.1f, 0.9f, 1};
constexpr float kTickLow = -10, kTickHigh = 12;
constexpr float kButtonSwell = 1.2f;

}  // namespace

void VuziHouseUI_HouseBuyItem::OnAwake() {
  skinKuangButton->onClick.Add(this, &VuziHouseUI_HouseBuyItem::OnUseButtonClick);
  skinBuyButton->onClick.Add(this, [this] { Event_VuziSkinBuy.Raise(*this); });
}

void VuziHouseUI_HouseBuyItem::Show(Ref<SkinModel_Data> skin, bool isSelect) {
  data_ = std::move(skin);
  const SkinTableData& row = *data_->tableData;
  ImageExpand::SetSpriteWithSize(*skinIcon, SpriteAtlasUtil::LoadSprite(Format("skin_{0}", row.id), kVuziAtlas),
                                 kIconSize);
  skinNmaeText->SetText(L10Mgr::GetText(data_->IsDefault() ? kDefaultNameText : row.skinName));
  // The bonus is what the factor lacks to 100: a table value of 9550 gives 100 - 95.5 = 4.5.
  // Dividing by a float keeps the fraction.
  skinDesText->SetText(data_->IsDefault() ? L10Mgr::GetText(kDefaultDescriptionText)
                                          : L10Mgr::GetText(kBonusText, 100 - row.speedupFactory / 100.f));
  if (row.cost) TextColorMgr::RefreshText(SkinBuyPriceText, *row.cost);
  // A bounce that ran on would apply its scales, and the ShowMark(false) of a deselection, to the
  // skin shown from now on.
  markAnimation_.Complete();
  skinBuyButton->SetActive(!data_->isUnlock);
  ShowMark(isSelect);
}

void VuziHouseUI_HouseBuyItem::ShowMark(bool selected) {
  skinBeSelected->SetActive(selected);
  // A deselection leaves the background stretched, so its scale is put back each time.
  skinBeSelectedBG->SetLocalScale(1);
  skinKuangButton->SetActive(data_->isUnlock && !selected);
}

void VuziHouseUI_HouseBuyItem::SlideIn() {
  Tweens::Kill(itemOutline);
  AnimMgr::PlayVuziScrollItemAnimation(itemOutline, kSlideStart, kSlideOvershoot, Index());
}

void VuziHouseUI_HouseBuyItem::OnUseButtonClick() {
  // The button stays off during the 0.2 second delay, so a second press can't start a second
  // timer.
  skinKuangButton->SetInteractable(false);
  const auto select = [this] {
    skinKuangButton->SetInteractable(true);
    Event_VuziSkinSelect.Raise(*this);
  };
  TimerMgr::StartOneTimerWithSecond(kUseDelay, Guarded(this, select), true);
}

void VuziHouseUI_HouseBuyItem::PlaySelect() {
  markAnimation_.Complete();
  ShowMark(true);
  skinBeSelectedBG->SetLocalScale(kStretched);
  skinBeSelectedIcon->GetComponent<RectTransform>()->SetAnchoredPosition({0, kTickLow});
  // Append follows on, while Insert counts from the start. The background squashes until 0.067 s
  // and settles by 0.167 s; the tick waits until 0.067 s, rises from -10 to 12 by 0.133 s and
  // comes to rest at 0 by 0.233 s.
  markAnimation_ = Sequence()
                       .Append(Tweens::Scale(skinBeSelectedBG, kSquashed, kQuick))
                       .Append(Tweens::Scale(skinBeSelectedBG, 1, kSlow))
                       .Insert(kQuick, Tweens::AnchoredMoveY(skinBeSelectedIcon, kTickHigh, kQuick))
                       .Insert(2 * kQuick, Tweens::AnchoredMoveY(skinBeSelectedIcon, 0, kSlow));
}

void VuziHouseUI_HouseBuyItem::PlayDeselect() {
  markAnimation_.Complete();
  // The button is still hidden at this point. ShowMark(false) reveals it in the middle of the
  // sequence, already swollen, and the last tween shrinks it to its normal size.
  skinKuangButton->GetNode().SetLocalScale(kButtonSwell);
  markAnimation_ = Sequence()
                       .Append(Tweens::Scale(skinBeSelectedBG, kSquashed, kSlow))
                       .Append(Tweens::Scale(skinBeSelectedBG, kStretched, kQuick))
                       .AppendCallback(Guarded(this, [this] { ShowMark(false); }))
                       .Append(Tweens::Scale(skinKuangButton->GetNode(), 1, kSlow));
}

void VuziHouseUI_HouseBuyInterface::OnAwake() {
  kDScrollView->OnNewCell<VuziHouseUI_HouseBuyItem>([this](VuziHouseUI_HouseBuyItem& cell) {
    cell.Event_VuziSkinBuy.Add(this, &VuziHouseUI_HouseBuyInterface::EventVuziHouseBuyHandler);
    cell.Event_VuziSkinSelect.Add(this, &VuziHouseUI_HouseBuyInterface::EventVuziHouseSelectHandler);
  });
}

void VuziHouseUI_HouseBuyInterface::SetMapObject(Loan<MapObject> wearer) {
  wearer_ = std::move(wearer);
  // Until the tab is shown the choice is the skin that is worn, and not one left from another wearer.
  curSelectData_ = wearer_ ? wearer_->Data()->SkinUseData() : nullptr;
}

void VuziHouseUI_HouseBuyInterface::Show() {
  curSelectData_ = wearer_ ? wearer_->Data()->SkinUseData() : nullptr;
  skinDatas_ =
      wearer_ ? SkinModel::GetSkinDataListByMapObjectId(wearer_->Data()->Id()) : std::vector<Ref<SkinModel_Data>>{};
  FillList();
  for (const auto& cell : kDScrollView->ItemList<VuziHouseUI_HouseBuyItem>()) cell->SlideIn();
}

void VuziHouseUI_HouseBuyInterface::FillList() {
  kDScrollView->Fill<VuziHouseUI_HouseBuyItem>(skinDatas_,
                                               [this](VuziHouseUI_HouseBuyItem& cell, const Ref<SkinModel_Data>& skin) {
                                                 // Records are matched by reference and not by id, so
                                                 // the mark depends on the list holding the same
                                                 // record that the wearer has in use.
                                                 cell.Show(skin, skin == curSelectData_);
                                               });
}

void VuziHouseUI_HouseBuyInterface::EventVuziHouseSelectHandler(VuziHouseUI_HouseBuyItem& cell) {
  Debug::LogFormat("选中了乌兹房屋的皮肤 ：{0}", cell.Data()->tableData->id);
  for (const auto& other : kDScrollView->ItemList<VuziHouseUI_HouseBuyItem>()) {
    // The cell that loses the mark is found through the old choice, which therefore may be
    // replaced only after this loop.
    if (other->Data() == curSelectData_) other->PlayDeselect();
  }
  curSelectData_ = cell.Data();
  cell.PlaySelect();
}

void VuziHouseUI_HouseBuyInterface::EventVuziHouseBuyHandler(VuziHouseUI_HouseBuyItem& cell) {
  const Ref<const SkinTableData> row = cell.Data()->tableData;
  if (!row->cost || SkinModel::IsBuy()) return;
  if (!ComUtil::AreSuppliesSufficient(static_cast<data::Variable>(row->cost->id), row->cost->count)) return;
  // The refill shows the new unlocked state and leaves curSelectData_ alone: buying a skin does
  // not choose it.
  SkinModel::BuySkin(row, Guarded(this, [this] { FillList(); }));
}

void VuziHouseUI_HouseBuyInterface::DisposeSkinReplace() {
  // Nothing is sent when the choice is the skin already worn.
  if (!wearer_ || !curSelectData_ || curSelectData_ == wearer_->Data()->SkinUseData()) return;

  SkinModel::RequestUseSkin(curSelectData_->tableData->id, *wearer_);
  if (wearer_->vuziEatData) wearer_->vuziEatData->SkinId = curSelectData_->tableData->id;
  // The wearer's data has to change before the redraw below, which is not told which skin to show.
  wearer_->Data()->SetSkinUseData(curSelectData_);
  wearer_->ShowMapObjectSkin();
}
