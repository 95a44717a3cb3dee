#include "game/collection/my_monster_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/collection/monster_merges.h"
#include "game/collection/monster_msg_item_ctrl.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/collection/monsterbreakthrough_ui_ctrl.h"
#include "game/collection/sliding_tab.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/hud/confirm_dialogs.h"
#include "game/hud/hud_util.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MyMonsterUICtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kTitleText{203000001};
constexpr TextId kAskTitleText{203000006};
constexpr TextId kAskText{203000007};
constexpr TextId kAskNoMoreText{203000008};
constexpr TextId kAskOkText{203000009};
constexpr TextId kNothingReadyText{203000037};
constexpr std::array kQuickMergeEvents{1101, 10803};
constexpr std::array kBreakthroughEvents{1104, 10804};
constexpr int kDetailsEvent = 1106;
constexpr int kCardsInView = 5;

void FillTab(SlidingTab& tab, const MyMonsterTypeData& type) {
  tab.redDotComponent->ShowRedDotText(type.redCount);
  tab.iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(type.monsterData->id, true));
  tab.qualityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(type.objectData->rarity));
  tab.qualityBoxImage->SetSprite(SpriteAtlasUtil::GetObjectBox(type.objectData->rarity));
}

}  // namespace

void MyMonsterUICtrl::OnCreate() {
  quickMergeButton->onClick.Add(this, &MyMonsterUICtrl::OnQuickMergeButtonClick);
  monsterTypeKDScrollView->OnNewCell<SlidingTab>([this](SlidingTab& tab) {
    tab.tabButton->onClick.Add(this, [this, tab = Handle(tab)] { ChooseTab(tab->Index()); });
  });
  monsterMsgKDScrollView->Initialize(false);
  monsterMsgKDScrollView->OnNewCell<MonsterMsgItemCtrl>([this](MonsterMsgItemCtrl& card) { SetUpCard(card); });
  MyMonsterModel::Event_MonsterCountChange.Add(this, [this] {
    if (UIMgr::IsOpen<MyMonsterUICtrl>()) Refresh();
  });
}

void MyMonsterUICtrl::SetUpCard(MonsterMsgItemCtrl& cell) {
  const Handle card(cell);
  card->mergeButton->onClick.Add(this, [this, card] { Merge(card->Data()); });
  card->breakThroughButton->onClick.Add(this, [card] {
    for (const int event : kBreakthroughEvents) GameAnalysisMethod(event);
    UIMgr::ShowUI<MonsterbreakthroughUICtrl>(card->Data());
  });
  card->monsterMsgButton->onClick.Add(this, [this, card] {
    focus_ = card->Data()->objectData;
    GameAnalysisMethod(kDetailsEvent, focus_->id);
    UIMgr::ShowUI<MonsterMsgUICtrl>(focus_);
  });
}

void MyMonsterUICtrl::OnShow() {
  Animation().SetAlphaIntervalValue(0, 1);
  if (const auto ready = MyMonsterModel::GetCanMergeMaxCountMonster()) focus_ = ready;
  Refresh();
  monsterTypeKDScrollView->MoveToTargetPosition(choiceIndex_);
  ScrollToFocus();
}

void MyMonsterUICtrl::Refresh() {
  types_ = MyMonsterModel::ChooseMonsterType();
  const auto chosen = std::ranges::find(types_, focus_ ? focus_->objectType : 0, &MyMonsterTypeData::objectType);
  choiceIndex_ = chosen == types_.end() ? 0 : static_cast<int>(chosen - types_.begin());
  kinds_ = types_.empty() ? MonsterKinds() : MyMonsterModel::GetMonsterRefresh(types_[choiceIndex_]->objectType);

  monsterTypeKDScrollView->Fill<SlidingTab>(types_, [this](SlidingTab& tab, const auto& type) {
    FillTab(tab, *type);
    tab.ShowChoice(choiceIndex_);
  });
  monsterMsgKDScrollView->Fill<MonsterMsgItemCtrl>(kinds_, [](auto& card, const auto& kind) { card.SetData(kind); });
  TextExpansion::SetText(titleText, kTitleText, types_.empty() ? 0 : MyMonsterModel::MonsterCount());
  monsterPowerText->SetText(std::to_string(MyMonsterModel::MonsterPower()));
  emptyText->SetActive(types_.empty());
  quickMergeButton->SetActive(MyMonsterModel::CheckCanFiveMerge());
}

/// Afterwards the focus is on the first kind of the family that is shown.
void MyMonsterUICtrl::ScrollToFocus() {
  if (kinds_.empty()) return;
  const auto found = std::ranges::find(kinds_, focus_ ? focus_->id : 0, &MyMonsterData::Id);
  const bool scrolls = std::ssize(kinds_) > kCardsInView && found != kinds_.end();
  monsterMsgKDScrollView->MoveToTargetPosition(scrolls ? static_cast<int>(found - kinds_.begin()) : 0);
  focus_ = kinds_.front()->objectData;
}

void MyMonsterUICtrl::ChooseTab(int index) {
  SlidingTab::SetChoiceAnimation(*monsterTypeKDScrollView, choiceIndex_, index);
  focus_ = types_.at(index)->objectData;
  Refresh();
  ScrollToFocus();
}

Handle<MonsterMsgItemCtrl> MyMonsterUICtrl::CardOf(int id) const {
  for (const auto& card : monsterMsgKDScrollView->ItemList<MonsterMsgItemCtrl>()) {
    if (card->Data()->Id() == id) return card;
  }
  return {};
}

void MyMonsterUICtrl::Merge(Ref<MyMonsterData> kind) {
  const int gained = kind->CanFiveMerge() ? 2 : 1;
  focus_ = kind->objectData;
  MyMonsterModel::MergeMonster(*kind);

  const Ref<MyMonsterData> next = MyMonsterModel::GetNextLevel(*kind);
  const Handle<MonsterMsgItemCtrl> card = next ? CardOf(next->Id()) : nullptr;
  if (!card) return;
  card->HoldBack(gained);
  const auto countIn = [this, next, gained] {
    if (const auto shown = CardOf(next->Id())) shown->PlayAnimation(gained);
  };
  UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(Article{next->Id(), gained}, Guarded(this, countIn), true);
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
        MergeAll();
        SettingModel::ChangeSwitch(SwitchSettingEnum::No_Five_Nerge_Tip, askNoMore);
      });
}

void MyMonsterUICtrl::MergeAll() {
  Hide();
  MyMonsterModel::DisposableMonster();
}
