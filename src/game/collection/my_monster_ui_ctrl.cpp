/*
 * Fills the tabs and cards of the collection screen from MyMonsterModel and passes the merge
 * clicks back to it. Showing the window, choosing a tab and a count change in the model lead to
 * FillTabs and ShowObjecttType, which refill the two lists. monsterData carries the kind to focus
 * from one call to the next, and ShowObjecttType replaces it once it has filled a list that is not
 * empty. mergeAnimation is raised just around a card's merge, so that a refresh raised inside it
 * leaves the scroll position alone.
 */
#include "game/collection/my_monster_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/collection/monster_merges.h"
#include "game/collection/monster_msg_item_ctrl.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/collection/monster_type_ctrl.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/hud/confirm_dialogs.h"
#include "game/hud/hud_util.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(MyMonsterView)
REGISTER_COMPONENT(MyMonsterUICtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kTitleText{203000001};
constexpr TextId kQuickMergeText{203000005};
constexpr TextId kAskTitleText{203000006};
constexpr TextId kAskText{203000007};
constexpr TextId kAskNoMoreText{203000008};
constexpr TextId kAskOkText{203000009};
constexpr TextId kNothingReadyText{203000037};
constexpr std::array kQuickMergeEvents{1101, 10803};
constexpr int kDetailsEvent = 1106;
// A family with this many owned kinds or fewer is shown from its first card; only a longer list
// scrolls to the kind in focus.
constexpr int kCardsInView = 5;

}  // namespace

void MyMonsterUICtrl::OnCreate() {
  TextExpansion::SetText(view->titleText, kTitleText, 0);
  TextExpansion::SetText(view->quickMergeButtonText, kQuickMergeText);
  view->quickMergeButton->onClick.Add(this, &MyMonsterUICtrl::OnQuickMergeButtonClick);
  // The click handlers are attached when a cell is new, not in Fill, so refilling the list does
  // not attach them a second time.
  view->monsterTypeKDScrollView->OnNewCell<MonsterTypeCtrl>(
      [this](MonsterTypeCtrl& tab) { tab.Event_TypeButtonClick.Add(this, &MyMonsterUICtrl::OnTypeButtonClick); });
  view->monsterMsgKDScrollView->Initialize(false);
  view->monsterMsgKDScrollView->OnNewCell<MonsterMsgItemCtrl>([this](MonsterMsgItemCtrl& row) {
    row.Event_OnMergeButtonClick.Add(this, &MyMonsterUICtrl::OnMergeButtonClick);
    row.Event_OnMonsterMsgButtonClick.Add(this, &MyMonsterUICtrl::OnMonsterMsgButtonClick);
  });
  // The subscription is made on creation, not on show, so the event also arrives while the window
  // is closed; OnMonsterCountChange checks for that.
  MyMonsterModel::Event_MonsterCountChange.Add(this, &MyMonsterUICtrl::OnMonsterCountChange);
}

void MyMonsterUICtrl::OnShow() {
  mergeAnimation = false;
  // A kind that is ready for a five-merge takes precedence over the kind and tab left from the
  // last time.
  if (const auto ready = MyMonsterModel::GetCanMergeMaxCountMonster()) {
    choiceTypeData = nullptr;
    choiceIndex = 0;
    monsterData = ready;
  }
  Animation().SetAlphaIntervalValue(0, 1);
  MyMonsterModel::ChooseMonsterType();
  const auto& types = MyMonsterModel::ChooseObjectTypeList();
  // ChooseType reads the family list with at(), which throws on an empty one, so an empty camp is
  // shown and left here.
  if (types.empty()) {
    monsterTypeListData.clear();
    view->monsterTypeKDScrollView->Fill<MonsterTypeCtrl>(0, [](MonsterTypeCtrl&, int) {});
    view->monsterMsgKDScrollView->Fill<MonsterMsgItemCtrl>(0, [](MonsterMsgItemCtrl&, int) {});
    TextExpansion::SetText(view->titleText, kTitleText, 0);
    view->emptyText->SetActive(true);
    view->quickMergeButton->SetActive(false);
    return;
  }
  view->emptyText->SetActive(false);
  const auto chosen = std::ranges::find(types, choiceTypeData);
  if (chosen != types.end()) choiceIndex = static_cast<int>(chosen - types.begin());
  const auto focused =
      std::ranges::find(types, monsterData ? monsterData->objectType : 0, &MyMonsterTypeData::objectType);
  // Opens the tab of the kind in focus: with families 7, 4 and 9 listed and a kind of family 4,
  // that is index 1. Without such a kind, or if its family is no longer listed, the first tab
  // opens.
  ChooseType(focused != types.end() ? static_cast<int>(focused - types.begin()) : 0);
  view->monsterTypeKDScrollView->MoveToTargetPosition(choiceIndex);
  RefreshCounts();
}

void MyMonsterUICtrl::FillTabs() {
  view->monsterTypeKDScrollView->Fill<MonsterTypeCtrl>(
      MyMonsterModel::ChooseObjectTypeList(),
      [this](MonsterTypeCtrl& tab, const Ref<MyMonsterTypeData>& type) { tab.SetData(type, choiceIndex); });
}

void MyMonsterUICtrl::ChooseType(int index) {
  // Set before FillTabs, which hands this index to the tabs so that they can tell which one is
  // chosen.
  choiceIndex = index;
  choiceTypeData = MyMonsterModel::ChooseObjectTypeList().at(index);
  FillTabs();
  ShowObjecttType(choiceTypeData->objectType);
}

void MyMonsterUICtrl::ShowObjecttType(int type) {
  objectType = type;
  monsterTypeListData = MyMonsterModel::GetMonsterRefresh(type);
  view->monsterMsgKDScrollView->Fill<MonsterMsgItemCtrl>(monsterTypeListData,
                                                         [](auto& row, const auto& kind) { row.SetData(kind); });
  // A merge can use up the last monsters of the family; front() below needs at least one kind.
  if (monsterTypeListData.empty()) return;
  if (!mergeAnimation) {
    // With eight owned kinds and the fourth in focus the list moves to index 3. With five kinds,
    // or none in focus, it moves to 0.
    const auto found = std::ranges::find(monsterTypeListData, monsterData ? monsterData->id : 0, &MyMonsterData::Id);
    const bool scrolls = std::ssize(monsterTypeListData) > kCardsInView && found != monsterTypeListData.end();
    view->monsterMsgKDScrollView->MoveToTargetPosition(scrolls ? static_cast<int>(found - monsterTypeListData.begin())
                                                               : 0);
  }
  // The focus is spent, even if scrolling was skipped. The first kind still names this family, by
  // which the next OnShow finds the tab again.
  monsterData = monsterTypeListData.front()->objectData;
}

void MyMonsterUICtrl::RefreshCounts() {
  view->monsterPowerText->SetText(std::to_string(MyMonsterModel::MonsterPower()));
  TextExpansion::SetText(view->titleText, kTitleText, MyMonsterModel::MonsterCount());
  view->quickMergeButton->SetActive(MyMonsterModel::CheckCanFiveMerge());
}

void MyMonsterUICtrl::OnMonsterCountChange() {
  if (!UIMgr::IsOpen<MyMonsterUICtrl>()) return;
  MyMonsterModel::ChooseMonsterType();
  const auto& types = MyMonsterModel::ChooseObjectTypeList();
  const auto chosen = std::ranges::find(types, choiceTypeData);
  // Relisting can move the family: if one before it has gone, index 2 becomes 1. If the chosen
  // family itself has gone, the old index stays.
  if (chosen != types.end()) choiceIndex = static_cast<int>(chosen - types.begin());
  FillTabs();
  if (choiceTypeData) ShowObjecttType(choiceTypeData->objectType);
  view->emptyText->SetActive(types.empty());
  RefreshCounts();
}

void MyMonsterUICtrl::OnTypeButtonClick(Handle<MonsterTypeCtrl> tab) {
  const int lastIndex = choiceIndex;
  // Started before ChooseType refills the tabs, because SlidingTab::ShowChoice leaves a panel
  // alone once its tween is running, but otherwise puts it in place at once.
  SlidingTab::SetChoiceAnimation(*view->monsterTypeKDScrollView, lastIndex, tab->Index());
  // No kind is in focus after a click on a tab, so the new list starts at its top.
  monsterData = nullptr;
  ChooseType(tab->Index());
}

// Returns an empty handle if no listed row shows the kind; both uses test for that.
Handle<MonsterMsgItemCtrl> MyMonsterUICtrl::RowOf(int id) const {
  for (const auto& row : view->monsterMsgKDScrollView->ItemList<MonsterMsgItemCtrl>()) {
    if (row->Data()->Id() == id) return row;
  }
  return {};
}

void MyMonsterUICtrl::OnMergeButtonClick(Ref<MyMonsterData> kind, Handle<MonsterMsgItemCtrl>) {
  // Read before MergeMonster, as the merge size depends on canOperateList, from which merges take
  // their monsters. A five-merge counts as 2 gained, a smaller one as 1.
  const int gained = kind->CanFiveMerge() ? 2 : 1;
  monsterData = kind->objectData;
  mergeAnimation = true;
  MyMonsterModel::MergeMonster(*kind);
  mergeAnimation = false;

  animationData = MyMonsterModel::GetNextLevelCount(*kind->objectData);
  const int next = animationData.mergeTagertId;
  const Handle<MonsterMsgItemCtrl> row = next != 0 ? RowOf(next) : nullptr;
  // The last kind of a family has no next one, and the next kind may have no row in the list; the
  // gain window is then not opened.
  if (!row) return;
  row->HoldBack(gained);
  // Keeps the id and looks the row up again when it runs, since the list may have been refilled by
  // then and the old row may show another kind.
  const auto countIn = [this, next, gained] {
    if (const auto shown = RowOf(next)) shown->PlayAnimation(gained);
  };
  UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(Article{next, gained}, Guarded(this, countIn), true);
}

void MyMonsterUICtrl::OnMonsterMsgButtonClick(Ref<MyMonsterData> kind) {
  GameAnalysisMethod(kDetailsEvent, kind->Id());
  UIMgr::ShowUI<MonsterMsgUICtrl>(kind->objectData);
  // Unless some kind is ready for a five-merge, the next OnShow opens on this one.
  monsterData = kind->objectData;
}

void MyMonsterUICtrl::OnQuickMergeButtonClick() {
  using L10Mgr::GetText;
  for (const int event : kQuickMergeEvents) GameAnalysisMethod(event);
  if (!MyMonsterModel::CheckCanFiveMerge())
    return Hud::Toast(kNothingReadyText, ConstValue(GameConst::kQuickMergeTipNumber));
  if (SettingModel::IsOn(SwitchSettingEnum::No_Five_Nerge_Tip)) return MergeAll();
  UIMgr::ShowUI<HasToggleTipUICtrl>()
      ->Init(GetText(kAskTitleText), GetText(kAskText), GetText(kAskNoMoreText), GetText(kAskOkText))
      .Event_OkButtonClick.Add(this, [this](bool askNoMore) {
        // The switch is stored only from the OK handler; once it is on, later clicks merge without
        // asking.
        MergeAll();
        SettingModel::ChangeSwitch(SwitchSettingEnum::No_Five_Nerge_Tip, askNoMore);
      });
}

void MyMonsterUICtrl::MergeAll() {
  Hide();
  MyMonsterModel::DisposableMonster();
  // Set here directly, because OnMonsterCountChange skips its refresh while the window is closed.
  view->quickMergeButton->SetActive(MyMonsterModel::CheckCanFiveMerge());
}
