// The picture of a monster on a card, and the card of a battle: `<CombatUnit/>`.
#pragma once

#include <span>

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "game/pvp/model/combat_unit_item_data.h"
#include "ui/bindable_view.h"

/// Frame, portrait, badges and level: `<MonsterFace/>`.
class MonsterFace : public BindableView {
 public:
  void Show(int monsterId);
  void SetGrey(bool grey);

 private:
  Handle<Image> objectBox, objectIcon, objectRarity, objectClassification;
  Handle<Label> objectLevel;
  BINDINGS(MonsterFace, objectBox, objectIcon, objectRarity, objectClassification, objectLevel)
};

class CombatUnitItem : public BindableView {
 public:
  /// Fills a widget for each card, and hides the other widgets.
  static void ShowAll(std::span<const Handle<CombatUnitItem>> widgets, const CombatCards& cards,
                      bool useMaxCount = false);

  void RefreshUI(Ref<CombatUnitItemData> card);
  void RefreshUIByMaxCount(Ref<CombatUnitItemData> card);
  void RefreshMonster(bool useMaxCount);

  Event<Ref<CombatUnitItemData>> Event_OnMasterClick;
  Ref<CombatUnitItemData> data;
  Handle<Button> masterButton;

 private:
  void OnAwake() override;

  Handle<MonsterFace> face;
  Handle<Node> reinforce, glow;
  Handle<Label> masterCount;
  BINDINGS(CombatUnitItem, masterButton, face, reinforce, glow, masterCount)
};
