// The data of one cell. The model, the live cell and the loader all share it as a `Ref`.
#pragma once

#include <functional>

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"
#include "tables/rows/world.h"

class MapGridData {
 public:
  /// Every layer starts with an empty slot.
  explicit MapGridData(Point point = {});

  /// Sets the starting values without raising the event. `rot` is the level of dead land, or 0.
  void InitGridData(MapGridState state, int purificationValue, int rot);

  MapGridState State() const { return state_; }
  /// Setting the state that the cell already has is an error.
  void SetState(MapGridState state);

  int CurPurificationValue() const { return curPurificationValue_; }
  /// Cures the cell once the value reaches what its dead land needs.
  void SetCurPurificationValue(int value);
  int RemainderPurificationValue() const;
  int GetRot() const { return deadLandTableData ? deadLandTableData->id : 0; }

  /// One subscriber, which the loader assigns when it connects the map.
  std::function<void(Point point, MapGridState oldState, MapGridState newState)> Event_GameRuningMapGridStatusChanged;

  Point point;
  int hue = 0;  ///< Colour index of the land.
  Ref<MapObjectGameData> sea;
  Ref<MapObjectGameData> sand;
  Ref<MapObjectGameData> land;
  Ref<MapObjectGameData> entity;  ///< `Using` on the object's anchor, `Occupied` on the rest of its footprint.
  Ref<MapObjectGameData> sealLock;
  Ref<const DeadLandTableData> deadLandTableData;  ///< Empty unless the land is dead.

 private:
  MapGridState state_ = MapGridState::None;
  int curPurificationValue_ = 0;
};
