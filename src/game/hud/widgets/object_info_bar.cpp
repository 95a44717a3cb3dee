/*
 * Shows the object that the player last pressed, with the buttons that suit it. `Select` takes the
 * press, fills the panel and sizes it by the count that `RefreshButtons` returns; `OnUpdate` then
 * hides the panel when the object is gone, and runs the countdown. The buttons read
 * `selectedMapObject_` when they are tapped, so a handler acts on the latest choice and has to
 * bear an empty one. `Fold` works on `objectContainer` apart from the selection, so a new press
 * does not unfold a folded bar.
 */
#include "game/hud/widgets/object_info_bar.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "game/account/purchase/month_card_model.h"
#include "game/app/game_mgr.h"
#include "game/collection/museum_model.h"
#include "game/collection/museum_ui_ctrl.h"
#include "game/creatures/centralized_harvest.h"
#include "game/hud/hud_util.h"
#include "game/hud/widgets/object_disposal.h"
#include "game/map/input/click_object_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/shop/month_card_ui_ctrl.h"
#include "tables/table_data_mgr.h"
#include "ui/dialogs/focus_collect_ui_ctrl.h"

REGISTER_COMPONENT(ObjectInfoBar)

namespace {

constexpr TextId kCollectTitle{201000040};
constexpr TextId kCollectNeedsCardText{201000041};
constexpr TextId kToCardText{201000042};
constexpr TextId kLaterText{201000043};
constexpr TextId kRecoveryText{296000031};
constexpr int kFoldEvent = 1018;
constexpr int kUnfoldEvent = 1019;

constexpr float kTextWidth = 410;
constexpr float kButtonWidth = 90;
constexpr float kFoldSeconds = 0.24f;
constexpr float kFadeSeconds = 0.0664f;
constexpr float kFadeDelay = 0.016666f;

/// The line as the object stands now, with its name in the language of the moment, so that it follows a change.
TextElement::TextSource NameLine(const MapObjectGameData& data) {
  const TextId name{data.basicTableData->name};
  const int level = data.basicTableData->level;
  if (!data.IsMonster()) {
    return [name, level] { return Format("{0} <color=#BFEB54>- Lv.{1}</color> ", L10Mgr::GetText(name), level); };
  }
  // `ap` and `maxAp` are copied here, so the figures stay those of the selection, while the name
  // is looked up again each time.
  return [name, level, ap = data.currentAp, maxAp = data.maxAp] {
    return Format("{0} <color=#BFEB54>- Lv.{1}</color>    <size=25><sprite=4></size>{2}/{3}", L10Mgr::GetText(name),
                  level, ap, maxAp);
  };
}

void OfferMonthCard() {
  UIMgr::ShowUI<FocusCollectUICtrl>()
      ->RefreshUI(L10Mgr::GetText(kCollectTitle), L10Mgr::GetText(kCollectNeedsCardText), {},
                  [] { UIMgr::ShowUI<MonthCardUICtrl>(); })
      .SetOkAndCancelButtonText(L10Mgr::GetText(kLaterText), L10Mgr::GetText(kToCardText), "button_green",
                                "button_yellow_1");
}

}  // namespace

void ObjectInfoBar::OnAwake() {
  showButton->onClick.Add(this, &ObjectInfoBar::Fold);
  objectHandbookButton->onClick.Add(this, &ObjectInfoBar::OpenCodex);
  collectButton->onClick.Add(this, &ObjectInfoBar::Collect);
  sellButton->onClick.Add(this, [this] { ObjectDisposal::Sell(selectedMapObject_); });
  deleteButton->onClick.Add(this, [this] { ObjectDisposal::Delete(selectedMapObject_); });
  ClickObjectMgr::Event_PressObject.Add(this, &ObjectInfoBar::Select);
  MapMgr::Event_OnCentralizedHarvestTimeEnd.Add(this, [this] { ShowCollecting(false); });
  // Undoes what `Fold` may have left, a hidden, clear or flattened group and a mirrored arrow, so
  // that the bar is unfolded again after a logout.
  GameMgr::OnLogout.Add(this, [this] {
    objectContainer->SetActive(true);
    objectContainer->SetAlpha(1);
    objectContainer->GetNode().SetLocalScale(1);
    detailToggleArrowImage->SetLocalScale(1);
  });
  objectInfoPanel->SetActive(false);
}

void ObjectInfoBar::OnUpdate() {
  // The loan ends however the object leaves the map.
  if (!selectedMapObject_ || !selectedMapObject_->Data()) return objectInfoPanel->SetActive(false);
  const MapObjectGameData& data = *selectedMapObject_->Data();
  const bool charging = data.CanFixOut() && !data.CanGainFixedOutPut();
  if (charging) descText->SetText(L10Mgr::GetText(kRecoveryText, ComUtil::GetTimeStr2(data.FixedOutPutRemainTime())));
  // True just in the update where charging has ended, so the description replaces the countdown
  // once and is not set again on every frame.
  if (std::exchange(showsCountdown_, charging) && !charging)
    TextExpansion::SetText(descText, data.basicTableData->describe);
}

void ObjectInfoBar::Select(Vec2 /*finger*/, Loan<MapObject> object) {
  const bool described = object && object->Data() && object->Data()->basicTableData && IsRunning();
  // A press that finds nothing to describe clears the choice as well, which keeps the button
  // handlers from acting on the object before it.
  selectedMapObject_ = described ? object : nullptr;
  objectInfoPanel->SetActive(described);
  if (!described) return Debug::Log("未选中任何物体!!");

  const MapObjectGameData& data = *object->Data();
  const Point cell = object->StaticPos();
  Debug::Log(Format("展示选中位置:x{0} : y{1} 位置的物体{2}", cell.x, cell.y, data.Id()));
  const int buttons = RefreshButtons();
  // Three buttons give 410 + 3 * 90 = 680 units; none gives 410.
  objectInfoPanel->SetWidth(kTextWidth + kButtonWidth * static_cast<float>(buttons));
  nameText->SetSource(NameLine(data));
  TextExpansion::SetText(descText, data.basicTableData->describe);
  Debug::Log(Format("展示选中位置:x{0} : y{1} 位置的物体{2} 按钮数目{3}", cell.x, cell.y, data.Id(), buttons));
}

int ObjectInfoBar::RefreshButtons() {
  // Needs a selection with its data, which `Select` sets before the call.
  const MapObjectTableData& row = *selectedMapObject_->Data()->basicTableData;
  const bool mayDispose = Hud::HasLevel(GameConst::kSellAndDeleteLevel);
  int count = 0;
  // Shows or hides the button and counts it in one step, so that the panel's width agrees with
  // what is shown; a true `offered` adds 1.
  const auto offer = [&count](const Handle<Button>& button, bool offered) {
    button->SetActive(offered);
    count += offered;
  };
  offer(collectButton, selectedMapObject_->Data()->CanHarvest());
  // The player's level and the object's own row must both allow it; `ObjectDisposal` tests the row
  // again, but not the level.
  offer(deleteButton, mayDispose && row.canDelete);
  offer(sellButton, mayDispose && row.canSale);
  offer(objectHandbookButton, MuseumModel::HaveTheMuseum(row.objectType));
  sellPriceText->SetText(std::to_string(row.salePrice));
  ShowCollecting(IsCollectedCentrally());
  return count;
}

void ObjectInfoBar::ShowCollecting(bool collecting) {
  Hud::ShowCampSprite(*collectImage, collecting ? "icon_cancel_collect" : "icon_collect");
}

bool ObjectInfoBar::IsCollectedCentrally() const {
  return std::ranges::count(MapMgr::CentrallyCollectedMapObject, selectedMapObject_) > 0;
}

void ObjectInfoBar::Collect() {
  if (!selectedMapObject_ || !Hud::RequireLevel(GameConst::kMonthCardLevel)) return;
  if (!MonthCardModel::HasSuperCard()) return OfferMonthCard();
  const bool starts = !IsCollectedCentrally();
  // A tap on an object already in the list cancels instead; the cancel takes no object, whereas
  // the start names this one.
  starts ? MapMgr::CollectMapObjectCentrally(selectedMapObject_) : MapMgr::CancleCentrallyCollect();
  ShowCollecting(starts);
}

void ObjectInfoBar::OpenCodex() {
  if (!selectedMapObject_ || !Hud::RequireLevel(GameConst::kCodexLevel)) return;
  const MapObjectTableData& row = *selectedMapObject_->Data()->basicTableData;
  const auto [tab, typeIndex, itemIndex] = MuseumModel::GetTypeAndItemIndexByItemId(row.objectType, row.id);
  UIMgr::ShowUI<MuseumUICtrl>(tab, typeIndex, itemIndex);
}

void ObjectInfoBar::Fold() {
  Node& group = objectContainer->GetNode();
  // Taps are ignored until the running fold ends, since `ActiveSelf` tells the direction and is
  // settled only by `OnComplete`.
  if (Tweens::IsTweening(group)) return;
  const bool opens = !group.ActiveSelf();
  Hud::ReportWithLevel(opens ? kUnfoldEvent : kFoldEvent);
  detailToggleArrowImage->SetLocalScale({opens ? 1 : -1, 1, 1});

  const float end = opens ? 1 : 0;
  // The group has to be active to be seen moving, even when it folds. It starts from the opposite
  // end: unfolding sets scale and alpha to 0 and moves both to 1.
  group.SetActive(true);
  group.SetLocalScale({1 - end, 1, 1});
  objectContainer->SetAlpha(1 - end);
  // The fade is over after about 0.083 seconds, well within the 0.24 of the scaling.
  Tweens::Fade(objectContainer, end, kFadeSeconds).SetDelay(kFadeDelay);
  Tweens::ScaleX(group, end, kFoldSeconds)
      .SetEase(opens ? Ease::OutBack : Ease::InBack)
      .OnComplete(Guarded(this, [this, opens] { objectContainer->SetActive(opens); }));
}
