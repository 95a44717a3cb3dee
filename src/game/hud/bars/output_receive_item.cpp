/*
 * Switches between a button with the output's icon and a charging bar, with one of the two active
 * at a time. A tap only raises the event, so the collecting is up to its listeners.
 */
#include "game/hud/bars/output_receive_item.h"

#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(OutputReceiveItem)

void OutputReceiveItem::OnAwake() {
  receiveButton->onClick.Add(this, [this] { Event_OnReceiveButtonClick.Raise(); });
}

void OutputReceiveItem::Init(int rewardId) {
  receiveButton->SetActive(true);
  spriteSlider->SetActive(false);
  iconSprite->SetSprite(SpriteAtlasUtil::GetObjectIcon(rewardId));
}

void OutputReceiveItem::InitSpriteSlider(Handle<MapObject> mapObject) {
  const MapObjectGameData& data = *mapObject->Data();
  const auto [layer, order] = mapObject->GetLayer();
  receiveButton->SetActive(false);
  spriteSlider->SetActive(true);
  // Has to come before SetTimer, because Init resets the slider's timer to 0.
  spriteSlider->Init(true, layer, order, 1);
  spriteSlider->SetTimer(data.fixedOutPutTimeForm, static_cast<float>(data.fixedOutPutData->chargeTime), 1);
  const int output = data.fixedOutPutData->resourcesOutput;
  // An output of 0 names no object, so the icon is emptied and does not keep that of an earlier
  // building.
  iconSliderSprite->SetSprite(output != 0 ? SpriteAtlasUtil::GetObjectIcon(output) : nullptr);
}
