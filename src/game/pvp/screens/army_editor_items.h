// The slots and the cards of the army editor.
#pragma once

#include "game/pvp/hud/combat_unit_item.h"
#include "game/pvp/model/armies.h"
#include "ui/kd_scroll_view_item.h"

/// One place in an army: filled, empty, or locked until a later level.
class ArmyUnitItem : public BindableView {
 public:
  /// `monsterId` is 0 for none.
  void Refresh(int index, int monsterId);
  int Index() const { return index_; }
  /// The first player level with this many places; 0 if none has.
  int UnlockLevel() const;

  Event<ArmyUnitItem&> Event_OnLockedButtonClick, Event_OnDeleteButtonClick;

 private:
  void OnAwake() override;

  Handle<Node> unlocked, empty;
  Handle<MonsterFace> face;
  Handle<Label> objectDominate, unlockLevel;
  Handle<Button> deleteButton, lockedButton;
  int index_ = 0;
  BINDINGS(ArmyUnitItem, unlocked, empty, face, objectDominate, unlockLevel, deleteButton, lockedButton)
};

/// Monsters that can join the army.
class LineupUnitItem : public KDScrollViewItem {
 public:
  void Refresh(Ref<LineupUnitItemData> card);

  Event<LineupUnitItemData&> Event_OnItemClick;
  Handle<Button> boxButton;

 private:
  void OnAwake() override;

  Handle<MonsterFace> face;
  Handle<Label> countText;
  Ref<LineupUnitItemData> card_;
  BINDINGS(LineupUnitItem, boxButton, face, countText)
};
