// The live cells of the map that is connected. A point off that map throws.
#pragma once

#include <span>

#include "game/map/loading/map_grid.h"

namespace MapGridControlBase {

/// Empty while no map is connected.
const MapGrids& GridObjects();
void SetGridObjes(Ref<MapGrids> grids);
/// Holds a new array without cells.
void ContainerInit(int width, int height);
void ClearMap();
Ref<MapGrid> CreateMapGrid(Point point, Ref<MapGridData> data);

Ref<MapGrid> GetGrid(Point point);
Loan<MapObject> GetEntity(Point point);
Ref<MapObjectGameData> GetEntityData(Point point);
Ref<MapObjectGameData> GetLandData(Point point);

/// Shows `object` on a layer, bound to the cell's record of that layer.
void SetMapObjectAndData(Point point, MapObjectTypeEnum layer, Loan<MapObject> object);
/// These bind the object to `data`, and leave the cell's record as it is.
void AddLandAndData(Point point, Ref<MapObjectGameData> data, Loan<MapObject> object);
void AddEntityAndData(Point point, Ref<MapObjectGameData> data, Loan<MapObject> object);
void SetEntityData(Point point, Ref<MapObjectGameData> data);
void RemoveEntityObjectAndData(Point point);

/// Exchanges the shown entities only; the records and the objects' own cells are the caller's to update.
void ChangeTheObjectsByEntity(Point source, Point target);
void ChangeTheDatasAndObjectByEntity(std::span<const Point> sources, std::span<const Point> targets);

/// Enables the entity that is anchored there.
void RefreshEntityMapGrid(Point point);
/// Shows hidden land again, unless it is locked.
void RefreshLandMapGrid(Point point);

}  // namespace MapGridControlBase
