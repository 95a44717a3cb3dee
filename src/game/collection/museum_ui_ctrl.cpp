/*
 * Runs the codex window, which shows either the chains of one tab or the entries of one chain.
 * `museumType` tells which, and a switch refills the lists, the choice and the tab row together,
 * so that the index of a clicked cell fits the list behind it. Clicks on tabs, chains and the two
 * buttons choose what is shown. A card that reveals its entry reports back here, and the reveal is
 * handed to `MuseumModel`. The model's count event in turn refreshes the title and the location
 * button.
 */
#include "game/collection/museum_ui_ctrl.h"

#include "base/debug.h"
#include "engine/canvas/rect_transform.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/collection/museum_cells.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/hud_bars.h"
#include "game/hud/supply_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(MuseumView)
REGISTER_COMPONENT(MuseumUICtrl)

namespace {

using MuseumModel::kTabs;

constexpr TextId kLocationButtonText{219000002};
// In the order of the tabs.
constexpr std::array<TextId, kTabs.size()> kTitleTexts{219000004, 219000014, 219000015};
// Also in the order of the tabs. They become the `spriteName` of the tab records, which the click
// handler logs.
constexpr std::array kTabLabels{"生物", "奇迹", "非奇迹"};
constexpr int kEntryTapEvent = 3102;

/// The first that waits for its reveal, or else the first.
template <class List, class Waits>
int FirstWaiting(const List& list, Waits waits) {
  const auto found = std::ranges::find_if(list, waits);
  // 0 also stands for an empty list, so the result need not be the index of an existing element.
  return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

}  // namespace

void MuseumUICtrl::OnCreate() {
  TextExpansion::SetText(view->locationButtonText, kLocationButtonText);
  MuseumModel::Event_MuseumNeedPlayAnimationCountChanged.Add(
      this, &MuseumUICtrl::EventMuseumNeedPlayAnimationCountChangedHandler);
  // The handlers are added when a cell is made, not when it is filled, as a cell that is filled
  // again would otherwise report one click several times.
  view->museumTabKDScrollView->OnNewCell<MuseumUI_TabItem>([this](MuseumUI_TabItem& cell) {
    cell.Event_TabItemButtonClick.Add(this, &MuseumUICtrl::EventTabItemButtonClickHandler);
  });
  view->museumTypeKDScrollView->Initialize(false);
  view->museumTypeKDScrollView->OnNewCell<MuseumUI_TypeItem>([this](MuseumUI_TypeItem& cell) {
    cell.Event_MuseumTypeItemButtonClick.Add(this, &MuseumUICtrl::EventMuseumTypeItemButtonClickHandler);
  });
  view->museumItemKDScrollView->Initialize(false);
  view->museumItemKDScrollView->OnNewCell<MuseumUI_ObjectItem>([this](MuseumUI_ObjectItem& cell) {
    cell.Event_ObjectItemButtonClick.Add(this, &MuseumUICtrl::EventObjectItemButtonClickHandler);
    cell.Event_ObjectItemUnlock.Add(this, &MuseumUICtrl::EventObjectItemUnlockHandler);
  });
  view->backButton->onClick.Add(this, &MuseumUICtrl::OnBackButtonClick);
  view->locationButton->onClick.Add(this, &MuseumUICtrl::OnLocationButtonClick);
}

void MuseumUICtrl::OnShow(int tab, int typeIndex, int itemIndex) {
  Animation().SetAlphaIntervalValue(0, 1);
  RefreshUI({tab, typeIndex, itemIndex});
  // `choiceIndex` is set by the refresh, so the scrolling has to follow it.
  view->museumTabKDScrollView->MoveTargetToCenter(choiceIndex);
}

void MuseumUICtrl::RefreshUI(const MuseumPosition& position) {
  // Relies on `kTabs` being in ascending order without gaps: 0 becomes 1, and 9 becomes 3.
  const int tab = std::clamp(position.tab, kTabs.front(), kTabs.back());
  // An index of -1 or one past the last chain selects the overview of the tab, so
  // `GetTabListForType` gets only indices that exist.
  const bool hasType = position.typeIndex >= 0 && position.typeIndex < std::ssize(MuseumModel::GetMuseumTypeData(tab));
  hasType ? GetTabListForType(tab, position.typeIndex, position.itemIndex, true) : GetTabListForTab(tab);
}

void MuseumUICtrl::GetTabListForTab(int tab) {
  museumType = MuseumUIType::Type;
  view->backButton->SetActive(false);
  typeList = MuseumModel::GetMuseumTypeData(tab);
  tabList.clear();
  lastTabData.reset();
  for (int i = 0; i < std::ssize(kTabs); ++i) {
    // The reference holds only until the next `emplace_back`, which may move the records;
    // `lastTabData` therefore takes a copy.
    MuseumUI_TabData& record = tabList.emplace_back(kTabs[i], kTabLabels[i]);
    if (record.id == tab) {
      record.isSelect = true;
      lastTabData = record;
      choiceIndex = i;
    }
    record.CheckRedDot();
  }
  objectList = typeList.empty() ? std::vector<Ref<MuseumUI_ObjectData>>() : typeList.front()->itemDataList;
  FillTabs();
  view->museumTypeKDScrollView->Fill<MuseumUI_TypeItem>(typeList,
                                                        [](auto& cell, const auto& type) { cell.SetData(*type); });
  view->museumTypeKDScrollView->MoveTargetToCenter(
      FirstWaiting(typeList, &MuseumUI_TypeData::HaveNeedPlayUnLockAnimation));
  view->museumTypeKDScrollView->SetActive(true);
  view->museumItemKDScrollView->SetActive(false);
  // Comes last, since the title depends on `museumType` and `lastTabData`, both set above.
  EventMuseumNeedPlayAnimationCountChangedHandler();
}

// `type` must be an index into the chains of `tab`, since the `at` calls below throw on any other.
// `index` counts only with `isInit`.
void MuseumUICtrl::GetTabListForType(int tab, int type, int index, bool isInit) {
  museumType = MuseumUIType::Object;
  view->backButton->SetActive(true);
  typeList = MuseumModel::GetMuseumTypeData(tab);
  tabList.clear();
  for (int i = 0; i < std::ssize(typeList); ++i) {
    const MuseumUI_TypeData& chain = *typeList[i];
    // The tabs stand in the order of `typeList`, so that a tab's index is also the index of its
    // chain. The tab click handler depends on this.
    tabList.push_back({.id = chain.TableData->id,
                       .spriteName = std::to_string(chain.TableData->id),
                       .isSelect = i == type,
                       .redDotIsShow = chain.HaveNeedPlayUnLockAnimation(),
                       .isLock = !chain.HaveUnLockObject()});
  }
  lastTabData = tabList.at(type);
  choiceIndex = type;
  objectList = typeList.at(type)->itemDataList;
  // The button that leads to what waits stands beside the tabs, which are laid out in the room that it leaves them:
  // laid out before it came, the last of a long row could be centred under it.
  EventMuseumNeedPlayAnimationCountChangedHandler();
  RectTransform::FlushLayout();
  FillTabs();
  // Opened by a click, the chain starts at its first waiting entry: with entries 4 and 6 waiting
  // it opens at 4, with none at 0. When a position was asked for, its index is kept.
  if (!isInit) index = FirstWaiting(objectList, &MuseumUI_ObjectData::NeedPlayAnimation);
  FillEntries(index);
  view->museumItemKDScrollView->SetActive(true);
  view->museumTypeKDScrollView->SetActive(false);
}

void MuseumUICtrl::FillTabs() {
  view->museumTabKDScrollView->Fill<MuseumUI_TabItem>(
      tabList, [this](MuseumUI_TabItem& cell, const MuseumUI_TabData& tab) { cell.SetData(tab, choiceIndex); });
}

void MuseumUICtrl::FillEntries(int index) {
  // The list is in its place before any card is filled, or an entry could be revealed unseen.
  view->museumItemKDScrollView->Fill<MuseumUI_ObjectItem>(objectList, [](auto&, const auto&) {});
  // The empty fill above has given the list its cells, so there is something to scroll; the fill
  // below hands them their entries.
  view->museumItemKDScrollView->MoveTargetToCenter(index);
  view->museumItemKDScrollView->Fill<MuseumUI_ObjectItem>(objectList, [](auto& cell, const auto& entry) {
    // A cell may be reused while it still plays the reveal of another entry, which has to stop
    // first. If it keeps the same entry, its animation runs on.
    if (cell.Data() && cell.Data()->ItemId != entry->ItemId) cell.StopAnimatPlay();
    cell.SetData(entry);
  });
}

void MuseumUICtrl::EventMuseumNeedPlayAnimationCountChangedHandler() {
  const bool showsEntries = museumType == MuseumUIType::Object;
  // The count covers the whole codex, so the button may show although nothing in this chain waits.
  view->locationButtonSceneObject->SetActive(showsEntries && MuseumModel::NeedPlayAnimation() > 0);
  if (showsEntries) {
    if (objectList.empty()) return;
    const auto row = TableDataMgr::GetSingleItemTypeTableData(objectList.front()->TableData->objectType);
    // Counts the waiting entries too, while the title of a tab counts only the revealed ones. A
    // chain of 8 with 5 discovered, 2 of them waiting, reads 5/8 here but adds only 3 to its tab's
    // count.
    const auto discovered = std::ranges::count_if(objectList, &MuseumUI_ObjectData::IsUnLock);
    view->titleText->SetText(Format(" {0}<size=36>(<color=#ffe229>{1}</color>/{2})</size>",
                                    L10Mgr::GetText(TextId{row->name}), discovered, objectList.size()));
    return;
  }
  const int tab = lastTabData ? lastTabData->id : MuseumModel::MuseumKey_Monster;
  const auto found = std::ranges::find(kTabs, tab);
  if (found == kTabs.end()) return;
  const MuseumModel::MuseumTypeCount count = MuseumModel::GetMuseumTypeCount(tab);
  TextExpansion::SetText(view->titleText, kTitleTexts.at(found - kTabs.begin()), count.revealed, count.total);
}

void MuseumUICtrl::EventTabItemButtonClickHandler(Handle<MuseumUI_TabItem> cell) {
  // A copy, because the cell may be given other data when the tabs are filled again below.
  MuseumUI_TabData record = cell->Data();
  Debug::LogFormat("点击了ObjectItem{0}", record.spriteName);
  const int lastIndex = choiceIndex;
  if (lastIndex >= 0 && lastIndex < std::ssize(tabList)) {
    tabList[lastIndex].isSelect = false;
    // Entries may have been revealed since the old tab was filled, so its dot is worked out anew
    // before it is drawn unselected.
    tabList[lastIndex].CheckRedDot();
  }
  choiceIndex = cell->Index();
  tabList.at(choiceIndex).isSelect = true;
  lastTabData = tabList.at(choiceIndex);
  SlidingTab::SetChoiceAnimation(*view->museumTabKDScrollView, lastIndex, choiceIndex);
  // The id tells the two kinds of tab apart: one of the three tab keys means the overview is
  // shown, and any other id is that of a chain.
  if (std::ranges::find(kTabs, record.id) != kTabs.end()) {
    typeList = MuseumModel::GetMuseumTypeData(record.id);
    view->museumTypeKDScrollView->Fill<MuseumUI_TypeItem>(typeList,
                                                          [](auto& cell, const auto& type) { cell.SetData(*type); });
    view->museumTypeKDScrollView->MoveTargetToCenter(
        FirstWaiting(typeList, &MuseumUI_TypeData::HaveNeedPlayUnLockAnimation));
  } else {
    objectList = typeList.at(choiceIndex)->itemDataList;
    FillEntries(FirstWaiting(objectList, &MuseumUI_ObjectData::NeedPlayAnimation));
  }
  FillTabs();
  EventMuseumNeedPlayAnimationCountChangedHandler();
}

void MuseumUICtrl::EventMuseumTypeItemButtonClickHandler(Handle<MuseumUI_TypeItem> cell) {
  // Holds its own reference, since `GetTabListForType` replaces `typeList` while the chain is
  // still in use.
  const Ref<MuseumUI_TypeData> type = typeList.at(cell->Index());
  Debug::LogFormat("点击了TypeItem{0}", L10Mgr::GetText(TextId{type->TableData->name}));
  // A chain without a discovered entry does not open; the click is only logged.
  if (!type->HaveUnLockObject()) return;
  GetTabListForType(type->TableData->handbookType, cell->Index(), 0, false);
  view->museumTabKDScrollView->MoveTargetToCenter(choiceIndex);
}

void MuseumUICtrl::EventObjectItemButtonClickHandler(Handle<MuseumUI_ObjectItem> cell) {
  constexpr Vec3 kBubbleOffset{0, 2, 0};
  const MuseumUI_ObjectData& entry = *cell->Data();
  const MapObjectTableData& row = *entry.TableData;
  GameAnalysisMgr::GameAnalysisMethod(kEntryTapEvent, row.id);
  // The tap has been reported by now, also for a locked entry. The message window needs a
  // discovered entry whose row has `detachGrid`.
  if (!entry.IsUnLock || !row.detachGrid) {
    Debug::LogFormat("点击了ObjectItem{0},播放解锁动画!", std::string(row.standbyName));
    return;
  }
  ComUtil::ShowItemMsgUpDown(row.id, cell->IconPosition() + kBubbleOffset, 1);
  Debug::LogFormat("点击了ObjectItem{0}", std::string(row.standbyName));
}

void MuseumUICtrl::EventObjectItemUnlockHandler(Handle<MuseumUI_ObjectItem> cell) {
  Debug::Log("播放解锁动画!");
  MuseumUI_ObjectData& entry = *cell->Data();
  // The bar and the camp matter only for the flight of the diamonds; the reveal at the end goes
  // ahead without them.
  if (const auto bar = ComUtil::DiamondBar(); bar && GameMgr::GetGameState() == GameState::MainScene) {
    // The list may still scroll this card to its place.
    const Article diamonds{data::VariableDiamond, entry.TableData->handBookDiamond};
    Tweens::Delay(0, Guarded(this, [=] {
                    if (!cell) return;
                    TipFlyMgr::PlayFlyAnimations(diamonds, cell->DiamondPosition(), bar->icon->GetNode().Position(),
                                                 TipFlyType::UIToUI);
                  }));
  }
  // The count event that this raises brings the title and the location button of this window up to
  // date.
  MuseumModel::PlayUnLockAnimation(entry);
}

void MuseumUICtrl::OnBackButtonClick() {
  // Over the entries `lastTabData` holds the id of a chain, and the handbook type in that chain's
  // row is the tab to go back to. Without a row the monsters are shown.
  const auto row = lastTabData ? TableDataMgr::TryGetSingleItemTypeTableData(lastTabData->id) : nullptr;
  GetTabListForTab(row ? row->handbookType : MuseumModel::MuseumKey_Monster);
  view->museumTabKDScrollView->MoveTargetToCenter(choiceIndex);
}

void MuseumUICtrl::OnLocationButtonClick() {
  // The cells are about to get other entries, so reveals under way are stopped before the window
  // jumps.
  for (const auto& cell : view->museumItemKDScrollView->ItemList<MuseumUI_ObjectItem>()) cell->StopAnimatPlay();
  RefreshUI(MuseumModel::GetShowMuseumUIData());
  view->museumTabKDScrollView->MoveTargetToCenter(choiceIndex);
}
