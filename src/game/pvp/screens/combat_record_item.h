// One row of the combat records.
#pragma once

#include "game/pvp/hud/combat_unit_item.h"
#include "game/pvp/model/combat_records.h"
#include "game/pvp/screens/battle_result_cell.h"

class CombatRecordItem : public BattleResultCell {
 public:
  /// The colours of a row of a won battle and of a lost one.
  static constexpr const char *Background_Victory = "CFBEA4", *Background_Defeat = "D8AE97",
                              *BattleResultBg_Victory = "C0AB8D", *BattleResultBg_Defeat = "DD6D59",
                              *BattleResultText_Victory = "7F5729", *BattleResultText_Defeat = "631F11",
                              *Time_Victory = "906F49", *Time_Defeat = "7F4839", *Line_Victory = "BBA586",
                              *Line_Defeat = "BB9686";

  void RefreshUI(Ref<CombatRecordItemData> record);

  Event<const CombatRecordItemData&> Event_OnReplyButtonClick, Event_OnRevengeButtonClick;
  /// With the avatar's world position.
  Event<Ref<CombatRecordItemData>, Vec3> Event_OnAvatarClick;

 private:
  void OnAwake() override;

  Handle<Image> line;
  Handle<Label> destructPercent, goldCount;
  std::vector<Handle<Image>> starList;
  std::vector<Handle<CombatUnitItem>> combatUnitList;
  Handle<Button> replyButton, revengeButton;
  /// The buttons' own pictures, grey while they would be refused.
  Handle<Image> replyImage, revengeImage;
  Handle<Label> replyText, revengeText;
  Ref<CombatRecordItemData> record_;
  BINDINGS(CombatRecordItem, line, destructPercent, goldCount, starList, combatUnitList, replyButton, revengeButton,
           replyImage, revengeImage, replyText, revengeText)
};
