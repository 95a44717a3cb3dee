/*
 * Runs the shared building show with a copy of the ruin or the building, and sets a fire and a
 * timer bar over it.
 */
#include "game/effects/be_attacked_fire.h"

#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(BeAttackedFire)

void BeAttackedFire::Show(Handle<MapObject> mapObject, Action callback) {
  constexpr float kSeconds = 2.6f;
  constexpr float kBarSeconds = 5;  // so the bar starts half full
  const MapObjectGameData& data = *mapObject->Data();
  // Taking the level off the id gives the look at level 0, which is the ruin; the base camp, walls
  // and links keep their own id.
  const bool hasNoRuin = data.IsBaseCamp() || data.IsWall() || data.IsWallLink();
  const int shownId = hasNoRuin ? data.Id() : data.Id() - LevelOfObject(data.Id());
  Begin(*mapObject, CopyMapObjectPropertiesModel::CopyMapObject(shownId, mapObject->GetNode()), kSeconds,
        std::move(callback));
  fire->SetPosition(mapObject->LogicPosition());
  // The fire grows with the root of the width, so a building 4 cells wide gets twice the scale of
  // a single cell.
  fire->SetLocalScale(std::sqrt(static_cast<float>(data.Area().x)));
  ShowBar(*mapObject, 0, kBarSeconds);
}
