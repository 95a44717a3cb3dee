#include "game/collection/monster_type_ctrl.h"

#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MonsterTypeCtrl)

void MonsterTypeCtrl::OnAwake() {
  redDotComponent->RegisterEvent(0, Event_RedDotChange);
  typeButton->onClick.Add(this, [this] { Event_TypeButtonClick.Raise(Handle(*this)); });
}

void MonsterTypeCtrl::SetData(Ref<MyMonsterTypeData> type, int choiceIndex) {
  data_ = std::move(type);
  Event_RedDotChange.Raise(data_->redCount);
  const Ref<Sprite> portrait = SpriteAtlasUtil::GetObjectIcon(data_->monsterData->id, true);
  for (const Handle<Image>& image : {monsterOneImage, monsterTwoImage}) image->SetSprite(portrait);
  const Ref<Sprite> rarity = SpriteAtlasUtil::GetObjectRarity(data_->objectData->rarity);
  for (const Handle<Image>& image : {qualityOneImage, qualityTwoImage}) image->SetSprite(rarity);
  qualityBoxImage->SetSprite(SpriteAtlasUtil::GetObjectBox(data_->objectData->rarity));
  ShowChoice(choiceIndex);
}

void MonsterTypeCtrl::ShowLook(bool chosen) {
  typeButton->SetActive(!chosen);
  choiceTypeTransform->SetActive(chosen);
}
