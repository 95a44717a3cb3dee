#include "game/hud/task_tip.h"

#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(TaskTip)

void TaskTip::InitTaskTip(std::string_view des, Ref<Sprite> sprite) {
  TaskDesText->SetActive(true);
  TaskDesText->SetText(des);
  TaskTipImage->SetSprite(std::move(sprite));
}

void TaskTip::InitTaskTipForComplete() {
  TaskDesText->SetActive(false);
  TaskTipImage->SetSprite(SpriteAtlasUtil::LoadSprite("icon_tick"));
}
