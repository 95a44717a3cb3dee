/*
 * Fills a family's tab with its portrait, rarity and red dot, and passes itself to listeners when
 * tapped. OnAwake ties the red dot to the event that SetData raises, so it has to run first or the
 * count is missed.
 */
#include "game/collection/monster_type_ctrl.h"

#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MonsterTypeCtrl)
REGISTER_COMPONENT(MonsterTypeView)

void MonsterTypeCtrl::OnAwake() {
  redDotComponent->RegisterEvent(0, Event_RedDotChange);
  monsterTypeView->typeButton->onClick.Add(this, [this] { Event_TypeButtonClick.Raise(Handle(*this)); });
}

void MonsterTypeCtrl::SetData(Ref<MyMonsterTypeData> type, int choiceIndex) {
  data_ = std::move(type);
  Event_RedDotChange.Raise(data_->redCount);
  const Ref<Sprite> portrait = SpriteAtlasUtil::GetObjectIcon(data_->monsterData->id, true);
  // Both looks get the same sprites here, so ShowLook only has to switch between them.
  for (const Handle<Image>& image : {monsterTypeView->monsterOneImage, monsterTypeView->monsterTwoImage})
    image->SetSprite(portrait);
  const Ref<Sprite> rarity = SpriteAtlasUtil::GetObjectRarity(data_->objectData->rarity);
  for (const Handle<Image>& image : {monsterTypeView->qualityOneImage, monsterTypeView->qualityTwoImage})
    image->SetSprite(rarity);
  monsterTypeView->qualityBoxImage->SetSprite(SpriteAtlasUtil::GetObjectBox(data_->objectData->rarity));
  ShowChoice(choiceIndex);
}

void MonsterTypeCtrl::ShowLook(bool chosen) {
  // Without its button, the chosen tab cannot be tapped again.
  monsterTypeView->typeButton->SetActive(!chosen);
  monsterTypeView->choiceTypeTransform->SetActive(chosen);
}
