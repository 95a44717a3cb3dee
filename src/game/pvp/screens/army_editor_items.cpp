/*
 * Draws one place of an army and one card of the monsters that can join it, and raises taps as
 * events without changing the army itself.
 */
#include "game/pvp/screens/army_editor_items.h"

#include <fmt/format.h>

#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(ArmyUnitItem)
REGISTER_COMPONENT(LineupUnitItem)

namespace {
constexpr TextId kLevelText{201000004};
}

void ArmyUnitItem::OnAwake() {
  deleteButton->onClick.Add(this, [this] { Event_OnDeleteButtonClick.Raise(*this); });
  lockedButton->onClick.Add(this, [this] { Event_OnLockedButtonClick.Raise(*this); });
}

void ArmyUnitItem::Refresh(int index, int monsterId) {
  index_ = index;
  const bool filled = monsterId != 0;
  // A place that holds a monster is never locked. With a capacity of 4 and no monster, index 3 is
  // empty and index 4 locked.
  const bool locked = !filled && index >= ArmyItemData::Capacity();
  unlocked->SetActive(filled);
  empty->SetActive(!filled && !locked);
  lockedButton->SetActive(locked);
  if (locked) TextExpansion::SetText(unlockLevel, kLevelText, UnlockLevel());
  if (!filled) return;
  face->Show(monsterId);
  objectDominate->SetText(std::to_string(TableDataMgr::GetSingleMonsterTableData(monsterId)->soldierNumber));
}

int ArmyUnitItem::UnlockLevel() const {
  for (const auto& level : TableDataMgr::GetAllRoleLevelTableData()) {
    // Indices start at 0, so index 4 needs a battleField of at least 5. The first matching row in
    // table order wins.
    if (level->battleField > index_) return level->id;
  }
  return 0;
}

void LineupUnitItem::OnAwake() {
  boxButton->onClick.Add(this, [this] { Event_OnItemClick.Raise(*card_); });
}

void LineupUnitItem::Refresh(Ref<LineupUnitItemData> card) {
  card_ = std::move(card);
  face->Show(card_->id);
  countText->SetText(fmt::format("x{}", card_->remainCount));
}
