/*
 * Runs the editor's screen: a bar of stock cells from which buildings are pulled onto the map, and
 * buttons that filter the view, empty the map, complete the edit or cancel it. Opening turns
 * editing on, takes the snapshot and fills the bar. Later changes reach the bar through
 * Event_EditFormationRefresh, or through a direct call of its handler after steps that do not
 * raise it. Complete and cancel both finish in Leave, which turns editing off before hiding;
 * OnHide relies on this to tell a finished edit from a screen that was hidden from outside, whose
 * changes it may undo.
 */
#include "game/defence/edit_formation_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/creatures/fixed_output.h"
#include "game/creatures/semicircle_menu.h"
#include "game/defence/defence_seal_locks.h"
#include "game/effects/map_object_outline.h"
#include "game/hud/confirm_dialogs.h"
#include "game/hud/land/fight_seallock_tip_component.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacking_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/rows/items.h"
#include "ui/dialogs/confirm_ui_ctrl.h"
#include "ui/expression_button_event.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(EditFormationItem)
REGISTER_COMPONENT(EditFormationUICtrl)
REGISTER_COMPONENT(EditFormationUIView)

using namespace EditFormationModel;

namespace {

constexpr TextId kRemoveAllTitle{213000009};
constexpr TextId kRemoveAllQuestion{213000010};
constexpr TextId kRemoveAllOk{213000011};
constexpr TextId kStockNotEmptyTip{213000054};
constexpr TextId kCancelTitle{213000055};
constexpr TextId kCancelQuestion{213000056};
constexpr TextId kCancelOk{213000057};
constexpr TextId kCancelBack{213000058};
constexpr TextId kStockCaption{213900001};

constexpr int kRemoveAllTapEvent = 2501;
constexpr int kReconnaissanceTapEvent = 2502;
constexpr int kOnlyWallsTapEvent = 2503;
constexpr int kCompleteTapEvent = 2504;
constexpr int kCancelTapEvent = 2505;
constexpr int kCancelledEvents[] = {12108, 12111};
constexpr int kCompletedEvent = 12109;
constexpr int kRemovedAllEvent = 12110;

// The bar is padded with empty places up to this number.
constexpr size_t kLeastStockPlaces = 10;
/// Between the stock's bar and each side of the window, as the layout places it.
constexpr float kStockMargin = 12;
constexpr Vec2 kMenuShown{-84, 60};
constexpr float kMenuHiddenX = 160;
constexpr float kMenuSlideSeconds = 0.4f;

void ReportTap(int event) { GameAnalysisMgr::GameAnalysisMethod(event, PlayerModel::GameData().Level()); }

// Changes the look only; a dimmed button can still be pressed unless it is also made not
// interactable.
void SetDimmed(Button& button, bool dimmed) {
  button.GetNode().GetOrAddComponent<CanvasGroup>()->SetAlpha(dimmed ? 0.5f : 1);
}

void SetLit(Image& content, bool lit) {
  content.SetSprite(SpriteAtlasUtil::LoadSprite(lit ? "button_blue" : "button_green"));
}

/// The seal's tip and the mines' buttons keep out of the editor's way.
void SetEditing(bool editing) {
  // Nothing stays selected or outlined from before the edit, nor from the edit after it.
  PoolMgr_OutLine.RecycleAllOutline();
  SetStartOperation(editing);
  MapMgr::OperateFixOutPutTip(!editing);
  if (const auto tip = MapMgr::GetCurUnlockFightSeallockTipComponent()) tip->RefreshUI();
}

}  // namespace

// Scrolling the list also resets the card, so one that was half pulled up drops back when the bar
// starts to move. A cell outside a KDScrollView simply goes without that.
void EditFormationItem::OnAwake() {
  KDScrollViewItem::OnAwake();
  const auto expressionButtonEvent = GetNode().GetOrAddComponent<ExpressionButtonEvent>();
  expressionButtonEvent->scrolllRect = GetNode().GetComponentInParent<ScrollRect>();
  expressionButtonEvent->Event_Drag.Add(this, &EditFormationItem::Event_DragHandler);
  expressionButtonEvent->Event_OnBeginDrag.Add(this, &EditFormationItem::Event_OnBeginDragHandler);
  expressionButtonEvent->Event_PointerUp.Add(this, &EditFormationItem::Event_PointerUpHandler);
  if (const auto list = GetNode().GetComponentInParent<KDScrollView>())
    list->Event_OnScrolling.Add(this, &EditFormationItem::Event_OnBeginDragHandler);
}

// A null group stands for an empty place: the box is shown instead of the card, and the icon and
// texts keep their old values unseen.
void EditFormationItem::SetData(Group data) {
  data_ = std::move(data);
  virtualBoxImage->SetActive(!data_);
  bgImage->SetActive(static_cast<bool>(data_));
  if (!data_) return;
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(data_->data->id));
  amountText->SetText(Format("x{0}", data_->GetCanUseForUICount()));
  TextExpansion::SetText(levelText, kStockCaption, L10Mgr::GetText(TextId{data_->data->name}));
}

// The card rises with the finger, between 0 and 100. The building leaves the stock once the finger
// is off the interface, or at the third event with the card at full height, even if the finger is
// still over the interface. With upward moves of 60, 60, 5 and 5 the card stands at 60, 100, 100
// and 100, the count goes 0, 1, 2, 3, and the fourth event starts the drag.
void EditFormationItem::Event_DragHandler(const PointerEvent& event) {
  constexpr float kFullPull = 100;
  constexpr int kEventsAtFullPull = 3;
  if (!data_) return;
  RectTransform& card = bgImage->GetRect();
  const float height = std::clamp(card.AnchoredPosition().y + event.delta.y, 0.f, kFullPull);
  card.SetAnchoredPosition({0, height});
  if (height >= kFullPull) ++waitAmount_;
  if (waitAmount_ < kEventsAtFullPull && GestureMgr::ReturnIsTouchOnUi()) return;
  // The card goes back to its place before the building takes over. DragStart ignores a null
  // record, a drag that is already running and an active filter, so further events do no harm.
  Event_OnBeginDragHandler();
  DragStart(data_->GetOneEditFormationMapObject());
}

void EditFormationItem::Event_OnBeginDragHandler() {
  waitAmount_ = 0;
  bgImage->GetRect().SetAnchoredPosition(Vec2(0));
}

void EditFormationItem::Event_PointerUpHandler() { Event_OnBeginDragHandler(); }

void EditFormationUICtrl::OnCreate() {
  view->operationDisplayButton->onClick.Add(this, &EditFormationUICtrl::OnOperationDisplayButtonClick);
  view->onlyShowWallButton->onClick.Add(this, &EditFormationUICtrl::OnOnlyShowWallButtonClick);
  view->reconnaissanceButton->onClick.Add(this, &EditFormationUICtrl::OnReconnaissanceButtonClick);
  view->removeAllButton->onClick.Add(this, &EditFormationUICtrl::OnRemoveAllButtonClick);
  view->completeButton->onClick.Add(this, &EditFormationUICtrl::OnCompleteButtonClick);
  view->cancelButton->onClick.Add(this, &EditFormationUICtrl::OnCancelButtonClick);
  Event_EditFormationRefresh.Add(this, &EditFormationUICtrl::Event_EditFormationRefreshHandler);
  screenAdaptationUtil->Event_AdaptationChange.Add(this, &EditFormationUICtrl::Event_AdaptationChangeHandler);
}

// The fraction is cut towards zero: an offset of -44.6 is kept as -44, and the hidden menu then
// goes to x = 160 + 44 = 204. A menu that is already hidden stays put until it is next moved.
void EditFormationUICtrl::Event_AdaptationChangeHandler(RectTransform& area) {
  leaveLenght_ = std::trunc(area.OffsetMax().x);
  FitStockToCells();
}

/// A window wider than the stock's cells ends the bar with its last cell, centred, rather than with a bare stretch; the
/// bar spans the window again once the cells outgrow it and scroll.
void EditFormationUICtrl::FitStockToCells() {
  RectTransform& list = view->editFormationScrollView->GetRect();
  RectTransform& stock = *list.GetNode().Parent()->GetComponent<RectTransform>();
  const RectTransform& area = *stock.GetNode().Parent()->GetComponent<RectTransform>();
  // The list's size delta is the difference from its parent's width, so subtracting it adds the
  // bar's own borders to the cells. For an area of 1000 the room is 976. Content of 700 with a
  // delta of -20 needs 720, which gives the bar a delta of -280; content of 1500 needs 1520, is
  // held to 976 and gives -24, a margin of 12 on each side.
  const float cells = view->editFormationScrollView->Content()->Width() - list.SizeDelta().x;
  const float room = area.Width() - 2 * kStockMargin;
  stock.SetSizeDelta({std::min(cells, room) - area.Width(), stock.SizeDelta().y});
}

void EditFormationUICtrl::OnShow() {
  // Showing the screen again during an edit must not take a new snapshot, or cancelling would go
  // back to the half-edited layout.
  if (StartOperation()) return;
  SetEditing(true);
  GetDefensiveSenceMapObject();
  operationDisplay_ = true;
  view->leftMenuImage->SetAnchoredPosition(kMenuShown);
  PointMenuButton();
  RecoveryState();
  Event_EditFormationRefreshHandler();
}

// The plain OnShow comes first because the stored layout is rebuilt on the records of the
// snapshot. Everything goes into the stock before that, as WriteCacheDataInSenceMapObject
// requires. Declining to continue discards the stored layout.
void EditFormationUICtrl::OnShow(bool continueEdit) {
  OnShow();
  if (!continueEdit) return DeleteCacheData();
  TakeOutAllMapObject();
  WriteCacheDataInSenceMapObject();
  Event_EditFormationRefreshHandler();
}

void EditFormationUICtrl::OnHide() {
  AbandonDrag();
  // Leave has already turned editing off by the time it hides the screen, so a completed layout is
  // not undone below.
  if (!StartOperation()) return;
  // Hidden from outside: no building may stay in the stock of a map that is kept.
  if (MapMgr::curLoad && MapMgr::curLoad == MapMgr::fightDefMapLoad && MapMgr::curLoad->IsBuilt()) {
    RecoveryState();
    EeductionPostion();
  }
  SetEditing(false);
}

// Three groups become ten places, seven of them null; twelve groups stay twelve. The bar is fitted
// after the fill because its width depends on the content.
void EditFormationUICtrl::Event_EditFormationRefreshHandler() {
  std::vector<Group> places = GetRefreshList();
  places.resize(std::max(places.size(), kLeastStockPlaces));
  view->editFormationScrollView->Fill<EditFormationItem>(
      std::move(places), [](EditFormationItem& cell, const Group& group) { cell.SetData(group); });
  FitStockToCells();
  ShowButtonAlpha();
}

// With nothing on the map, the remove button is really disabled. The complete button is only
// dimmed while the stock holds something, so that a press can still explain why the edit cannot be
// completed.
void EditFormationUICtrl::ShowButtonAlpha() {
  view->removeAllButton->SetInteractable(IsExistEnterTheSceneMapObject());
  SetDimmed(*view->removeAllButton, !IsExistEnterTheSceneMapObject());
  SetDimmed(*view->completeButton, !IsAllEnterTheSceneMapObject());
}

void EditFormationUICtrl::RefreshOnlyShowWallButton() {
  SetLit(*view->onlyShowWallButtonContent, filter_ == Filter::OnlyWalls);
}

void EditFormationUICtrl::RefreshReconnaissanceButton() {
  SetLit(*view->reconnaissanceButtonContent, filter_ == Filter::Reconnaissance);
}

// A drag is abandoned first, because restrictedOperation only keeps new ones from starting.
// SetActiveReconnaissance has to run before SetActiveWall: for any filter but its own it shows
// every group again, which would bring back the buildings that the walls filter hides. The stock's
// bar is visible only without a filter.
void EditFormationUICtrl::SetFilter(Filter filter) {
  AbandonDrag();
  MapMgr::RecycleSemicircleComponent();
  filter_ = filter;
  restrictedOperation = filter != Filter::None;
  SetActiveReconnaissance(filter == Filter::Reconnaissance);
  if (filter == Filter::OnlyWalls) SetActiveWall(true);
  view->editFormationScrollView->GetNode().Parent()->SetActive(filter == Filter::None);
  RefreshOnlyShowWallButton();
  RefreshReconnaissanceButton();
}

// Pressing the button of the active filter turns it off; pressing the other one switches straight
// over, so two filters are never on together.
void EditFormationUICtrl::ToggleFilter(Filter filter, int analyticsEvent) {
  ReportTap(analyticsEvent);
  SetFilter(filter_ == filter ? Filter::None : filter);
}

void EditFormationUICtrl::OnOnlyShowWallButtonClick() { ToggleFilter(Filter::OnlyWalls, kOnlyWallsTapEvent); }

void EditFormationUICtrl::OnReconnaissanceButtonClick() {
  ToggleFilter(Filter::Reconnaissance, kReconnaissanceTapEvent);
}

void EditFormationUICtrl::OnOperationDisplayButtonClick() {
  operationDisplay_ = !operationDisplay_;
  // A slide that is still running is stopped, or two of them would pull at the same x after quick
  // presses.
  Tweens::Kill(view->leftMenuImage->GetNode());
  Tweens::AnchoredMoveX(view->leftMenuImage->GetNode(), operationDisplay_ ? kMenuShown.x : kMenuHiddenX - leaveLenght_,
                        kMenuSlideSeconds);
  PointMenuButton();
}

void EditFormationUICtrl::PointMenuButton() {
  // The arrow points the way that the menu goes at the next press.
  view->operationDisplayButton->GetNode().FindDescendant("glyph")->SetLocalScale(
      Vec3(operationDisplay_ ? 1 : -1, 1, 1));
}

void EditFormationUICtrl::OnRemoveAllButtonClick() {
  ReportTap(kRemoveAllTapEvent);
  RecoveryState();
  UIMgr::ShowUI<DoubleConfirmTipUICtrl>()
      ->Init(L10Mgr::GetText(kRemoveAllTitle), L10Mgr::GetText(kRemoveAllQuestion), L10Mgr::GetText(kRemoveAllOk))
      .Event_OkButtonClick.Add(this, [this] {
        // The edit may have ended while the question was open, and then there is no layout to
        // empty.
        if (!StartOperation()) return;
        GameAnalysisMgr::GameAnalysisMethod(kRemovedAllEvent);
        TakeOutAllMapObject();
        Event_EditFormationRefreshHandler();
      });
}

void EditFormationUICtrl::OnCompleteButtonClick() {
  ReportTap(kCompleteTapEvent);
  // The layout is sent without regard to the stock, so this test is what guarantees that each
  // building has a place.
  if (!IsAllEnterTheSceneMapObject()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kStockNotEmptyTip));
  GameAnalysisMgr::GameAnalysisMethod(kCompletedEvent);
  RecoveryState();
  // Must come before Leave, while the edit is still open and its records describe the finished
  // layout.
  Server_EditFightMapEvent();
  DeleteCacheData();
  Leave();
}

void EditFormationUICtrl::OnCancelButtonClick() {
  ReportTap(kCancelTapEvent);
  RecoveryState();
  UIMgr::ShowUI<ConfirmUICtrl>()
      ->RefreshUI(L10Mgr::GetText(kCancelTitle), L10Mgr::GetText(kCancelQuestion),
                  Guarded(this, [this] { Event_CancelButtonClickHandler(); }))
      .SetOkAndCancelButtonText(L10Mgr::GetText(kCancelOk), L10Mgr::GetText(kCancelBack));
}

// The undo runs while editing is still on, because Leave turns it off and OnHide then undoes
// nothing.
void EditFormationUICtrl::Event_CancelButtonClickHandler() {
  if (!StartOperation()) return;
  for (const int event : kCancelledEvents) GameAnalysisMgr::GameAnalysisMethod(event);
  EeductionPostion();
  Leave();
}

void EditFormationUICtrl::Leave() {
  // Has to precede Hide: with editing still on, OnHide could put the buildings back where the
  // snapshot had them, even after a completed edit.
  SetEditing(false);
  Hide();
  UIMgr::ShowUI<DefensiveSceneUICtrl>();
  if (BattleModel::BeAttacking()) UIMgr::ShowUI<BeAttackingUICtrl>();
}
