/*
 * Fills the card of one monster kind, chooses between its merge and breakthrough buttons, and
 * animates the count when new monsters arrive. SetData must come first, as the other steps read
 * the kind it stores. PlayAnimation runs an effect with the old count, and after a delay
 * PlayAddAnimation slides the new count in and brings the button back. Both keep their tween in
 * sequence_, so a new kind or a new animation can stop the running one.
 */
#include "game/collection/monster_msg_item_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/collection/monsterbreakthrough_ui_ctrl.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MonsterMsgItemCtrl)
REGISTER_COMPONENT(MonsterMsgItemView)

namespace {

constexpr TextId kSmallMergeText{203000002};
constexpr TextId kBigMergeText{203000003};
constexpr TextId kBreakThroughText{203000004};
constexpr std::array kBreakthroughEvents{1104, 10804};
// Time from the start of the "unlock" animation until the count begins to move.
constexpr float kUnlockSeconds = 1.167f;
/// The new count lies this far below the old one.
constexpr float kCountLineHeight = 41;

std::string Times(int count) { return Format("x{0}", count); }

}  // namespace

// The listeners are added once and read data_ when clicked, so they follow whatever kind SetData
// has stored last. The merge event also passes the card itself, which lets the listener address
// it.
void MonsterMsgItemCtrl::OnAwake() {
  TextExpansion::SetText(monsterMsgView->breakThroughButtonText, kBreakThroughText);
  monsterMsgView->monsterMsgButton->onClick.Add(this, [this] { Event_OnMonsterMsgButtonClick.Raise(data_); });
  monsterMsgView->mergeButton->onClick.Add(this, [this] { Event_OnMergeButtonClick.Raise(data_, Handle(*this)); });
  monsterMsgView->breakThroughButton->onClick.Add(this, [this] {
    for (const int event : kBreakthroughEvents) GameAnalysisMgr::GameAnalysisMethod(event);
    UIMgr::ShowUI<MonsterbreakthroughUICtrl>(data_);
  });
}

void MonsterMsgItemCtrl::SetData(Ref<MyMonsterData> kind) {
  data_ = std::move(kind);
  // Refreshed before ShowButton, further down, decides what can be done with the kind.
  data_->GetCanOperateList();
  // Stopped before the resets below; a tween still running would go on changing the same scales
  // and position. An animation that was cut short may have left a button at scale 0 or the count
  // shifted upwards.
  sequence_.Kill();
  monsterMsgView->skeleton->SetActive(false);
  for (const auto& button : {monsterMsgView->mergeButton, monsterMsgView->breakThroughButton})
    button->GetNode().SetLocalScale(1);
  monsterMsgView->amountParent->SetAnchoredPosition(Vec2(0));
  monsterMsgView->amountParent->GetNode().SetLocalScale(1);

  const MapObjectTableData& row = *data_->objectData;
  // The level 1 row of the same object type is the yardstick: the rarity image shows only when
  // this row's rarity differs from it.
  const auto firstOfLine = TableDataMgr::GetSingleMapObjectTableData(ObjectIdOf(row.objectType, 1));
  monsterMsgView->monsterLevelText->SetText(Format("Lv.{0}", row.level));
  TextExpansion::SetText(monsterMsgView->monsterNameText, TextId{row.name});
  monsterMsgView->monsterQualityImage->SetActive(row.rarity != firstOfLine->rarity);
  monsterMsgView->monsterQualityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity2(row.rarity));
  monsterMsgView->monsterIconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(row.id));
  monsterMsgView->monsterAmountText->SetText(data_->Count() > 0 ? Times(data_->Count()) : "0");
  ShowButton();
}

// A breakthrough row wins over a merge as long as one monster is owned; whether there are enough
// for it is not checked here. With neither, the handle stays empty, both buttons are hidden and
// the name takes their place.
Handle<Button> MonsterMsgItemCtrl::ShowButton() {
  Handle<Button> button;
  if (data_->Count() > 0 && TableDataMgr::TryGetSingleMonsterBreakthroughTableData(data_->Id())) {
    button = monsterMsgView->breakThroughButton;
  } else if (data_->MergeSize() > 0) {
    button = monsterMsgView->mergeButton;
    const bool isBig = data_->CanFiveMerge();
    monsterMsgView->mergeButton->GetImage()->SetSprite(
        SpriteAtlasUtil::LoadSprite(isBig ? "button_yellow" : "button_green"));
    TextExpansion::SetText(monsterMsgView->mergeButtonText, isBig ? kBigMergeText : kSmallMergeText);
  }
  for (const auto& each : {monsterMsgView->mergeButton, monsterMsgView->breakThroughButton})
    each->SetActive(each == button);
  monsterMsgView->monsterNameText->SetActive(!button);
  return button;
}

// The kind's count already includes the new monsters: with 7 owned and 2 gained, the card shows
// x5.
void MonsterMsgItemCtrl::HoldBack(int gained) {
  monsterMsgView->monsterAmountText->SetText(Times(data_->Count() - gained));
}

// Hides the buttons for the length of the effect and shows the name instead. ShowButton settles
// both again once the count starts to move.
void MonsterMsgItemCtrl::PlayAnimation(int gained) {
  for (const auto& button : {monsterMsgView->mergeButton, monsterMsgView->breakThroughButton}) button->SetActive(false);
  monsterMsgView->monsterNameText->SetActive(true);
  monsterMsgView->skeleton->SetActive(true);
  monsterMsgView->skeleton->Play("unlock");
  HoldBack(gained);
  sequence_.Kill();
  sequence_ = Tweens::Delay(kUnlockSeconds, Guarded(this, [this] { PlayAddAnimation(); }));
}

// Moving the parent up by the line height brings the new count to where the old one stood. The
// steps run one after another: 0.1 + 0.2 + 0.1 + 0.1 = 0.5 seconds, and 0.15 more if a button
// appears.
void MonsterMsgItemCtrl::PlayAddAnimation() {
  monsterMsgView->monsterAmountNewText->SetText(Times(data_->Count()));
  Node& amount = monsterMsgView->amountParent->GetNode();
  const Sequence steps = Sequence()
                             .Append(Tweens::Scale(amount, 1.2f, 0.1f))
                             .Append(Tweens::AnchoredMoveY(amount, kCountLineHeight, 0.2f))
                             .Append(Tweens::Scale(amount, 1, 0.1f))
                             .AppendInterval(0.1f);
  // The button is activated right now, while the steps are still being built, so it is scaled to 0
  // to stay out of sight until its turn at the end.
  if (const Handle<Button> button = ShowButton()) {
    button->GetNode().SetLocalScale(0);
    steps.Append(Tweens::Scale(button->GetNode(), 1, 0.15f));
  }
  sequence_ = steps;
}
