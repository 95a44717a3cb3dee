/*
 * Draws a monster's picture and the battle card around it. A card widget keeps the data it was
 * last given, and each refresh redraws all of it from there: the face, the count, the badge, the
 * glow and the lift. Clicks hand that same data to the subscribers.
 */
#include "game/pvp/hud/combat_unit_item.h"

#include <fmt/format.h>

#include "game/common/object_info.h"
#include "l10n/text_expansion.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MonsterFace)
REGISTER_COMPONENT(CombatUnitItem)

namespace {

constexpr TextId kLevelText{201000004};
constexpr float kSelectedLift = 15;

}  // namespace

void MonsterFace::Show(int monsterId) {
  const ObjectInfo monster(monsterId);
  objectBox->SetSprite(SpriteAtlasUtil::GetObjectBox(monster.Rarity));
  objectIcon->SetSprite(SpriteAtlasUtil::GetObjectIcon(monsterId, /*showAvatar=*/true));
  objectRarity->SetSprite(SpriteAtlasUtil::GetObjectRarity(monster.Rarity));
  objectClassification->SetSprite(SpriteAtlasUtil::GetMonsterClassfication(monsterId));
  TextExpansion::SetText(objectLevel, kLevelText, monster.Level);
}

void MonsterFace::SetGrey(bool grey) {
  // The classification badge keeps its colours.
  for (const auto& image : {objectBox, objectIcon, objectRarity}) image->SetGrey(grey);
}

void CombatUnitItem::ShowAll(std::span<const Handle<CombatUnitItem>> widgets, const CombatCards& cards,
                             bool useMaxCount) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    widgets[i]->SetActive(i < cards.size());
    // With five widgets and three cards, the last two are hidden and keep their old data. Cards
    // beyond the last widget are not shown.
    if (i >= cards.size()) continue;
    useMaxCount ? widgets[i]->RefreshUIByMaxCount(cards[i]) : widgets[i]->RefreshUI(cards[i]);
  }
}

void CombatUnitItem::OnAwake() {
  // `data` is read at the click, so this one subscription serves whatever card the widget holds by
  // then.
  masterButton->onClick.Add(this, [this] { Event_OnMasterClick.Raise(data); });
}

void CombatUnitItem::RefreshUI(Ref<CombatUnitItemData> card) {
  data = std::move(card);
  RefreshMonster(false);
}

void CombatUnitItem::RefreshUIByMaxCount(Ref<CombatUnitItemData> card) {
  data = std::move(card);
  RefreshMonster(true);
}

// `data` must be set before this is called.
void CombatUnitItem::RefreshMonster(bool useMaxCount) {
  const int count = useMaxCount ? data->maxCount : data->remainCount;
  face->Show(data->monsterId);
  face->SetGrey(count < 1);
  reinforce->SetActive(data->unitType == CombatUnitType::Reinforce);
  glow->SetActive(data->selected);
  masterCount->SetText(fmt::format("x{}", count));
  // The position is absolute, so repeated refreshes do not lift the card further.
  masterButton->GetComponent<RectTransform>()->SetAnchoredPosition({0, data->selected ? kSelectedLift : 0});
}
