/*
 * Runs the shared building show with a copy that already has the new level's look, and turns on
 * the effect that suits the kind of building.
 */
#include "game/effects/be_level_up.h"

#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(BeLevelUp)

void BeLevelUp::Show(Handle<MapObject> mapObject, int level, Action callback) {
  constexpr float kSeconds = 2;
  const MapObjectGameData& data = *mapObject->Data();
  // The old level is swapped for the new in the id: from 3 to 4, it loses 3 and gains 4.
  const int newId = data.Id() - LevelOfObject(data.Id()) + level;
  Begin(*mapObject, CopyMapObjectPropertiesModel::CopyMapObject(newId, mapObject->GetNode()), kSeconds,
        std::move(callback));

  wall->SetActive(data.IsWall());
  basecamp->SetActive(data.IsBaseCamp());
  towerAndRes->SetActive(!data.IsWall() && !data.IsBaseCamp());
  setLayer->GetNode().SetPosition(mapObject->LogicPosition());
  const auto [layer, order] = mapObject->GetLayer();
  // The copy has the building's own order, the bar comes 1 above it and the effect 2 above.
  setLayer->SetLayerData(layer, order + 2);
  ShowBar(*mapObject, 1, kSeconds);
}

void BeLevelUp::Hide() {
  // Stop ends the timer and returns the copy, but leaves the component active.
  Stop();
  SetActive(false);
}
