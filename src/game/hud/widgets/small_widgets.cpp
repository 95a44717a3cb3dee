/*
 * Draws a stone counter, an attribute bar and a line-up cell. The counter follows the player's
 * change event, while the other two show what Init or SetData last gave them. A click on a line-up
 * cell is passed on as the cell's own event, which leaves the response to its listeners.
 */
#include "game/hud/widgets/small_widgets.h"

#include "framework/com_util/number_texts.h"
#include "game/account/player_model.h"
#include "game/animation/message_dialogue_window.h"
#include "game/collection/tower_lineup_model.h"
#include "game/common/com_util/item_windows.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(BreakThroughBar)
REGISTER_COMPONENT(AttributeBar)
REGISTER_COMPONENT(BattleMonster)
REGISTER_COMPONENT(PopUpCommonView)

void BreakThroughBar::OnAwake() {
  // The event brings the new count along. Nothing is drawn at this point, so the first number
  // needs a call of Refresh.
  PlayerModel::GameData().Event_OnBreakthroughMaterialChanged.Add(this, [this](int count) { Refresh(count); });
  tipButton->onClick.Add(this, &BreakThroughBar::Explain);
}

void BreakThroughBar::Refresh() { Refresh(PlayerModel::GameData().BreakThroughStone()); }

void BreakThroughBar::Refresh(int count) {
  breakThroughCount->SetText(ComUtil::ConvertIntToString_K(static_cast<float>(count)));
}

void BreakThroughBar::Explain() {
  constexpr Vec3 kBubbleOffset{0, 0.35f, 0};
  // The bubble of the last tap goes first, so repeated taps do not pile up bubbles. Other widgets'
  // bubbles are left alone.
  PoolMgr_MessageDialogueWindow.RecycleOne(messageDialogueWindow_);
  messageDialogueWindow_ = ComUtil::ShowItemMsgUpDown(data::VariableBreakthroughMaterial,
                                                      tipButton->GetNode().Position() + kBubbleOffset, -1);
}

void AttributeBar::Init(float progress, int amount) {
  filledImage->SetFillAmount(progress);
  text->SetText(std::to_string(amount));
}

void BattleMonster::OnAwake() {
  objectBox->Event_OnObjectBoxClick.Add(this, [this] { Event_OnLineupMonsterClick.Raise(*this); });
}

void BattleMonster::SetData(Ref<LineupSingleMonsterData> data) {
  data_ = std::move(data);
  objectBox->RefreshWithLevelNoChangeIconSize(data_->mapObject->Data()->Id(), true, false, true);
  countText->SetText(Format("x{0}", TowerLineupModel::GetTheNumberOfNoLineUp(*data_)));
  RefreshSelect();
}

// Reads the flag afresh from the shared data, so a change of selection needs no second SetData. It
// does need a first one, since data_ starts null.
void BattleMonster::RefreshSelect() { linedup->SetActive(data_->islineUIUp); }
