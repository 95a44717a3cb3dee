// A live cell: its data, and the object that each of its layers shows.
#pragma once

#include "game/map/model/map_fwd.h"
#include "game/map/model/map_grid_data.h"

class MapGrid {
 public:
  explicit MapGrid(Ref<MapGridData> cell) : data(std::move(cell)) {}

  Ref<MapGridData> data;
  Loan<MapObject> sea;
  Loan<MapObject> land;
  Loan<MapObject> sand;
  /// On every cell that the object covers.
  Loan<MapObject> entity;
  Loan<MapObject> sealLock;

  Point GetPoint() const { return data->point; }
  MapGridState State() const { return data->State(); }
  /// The shown object and the record of a layer other than `None`.
  Loan<MapObject>& ObjectOn(MapObjectTypeEnum layer);
  Ref<MapObjectGameData>& RecordOn(MapObjectTypeEnum layer) const;

  /// Neither locked nor mystery land.
  bool CanMergeGrid() const;
  bool IsLand() const;

  void GridStateChange(MapGridState state) { data->SetState(state); }
  void GridStateChangeToDead(int deadLevel);

  /// Shows the land, or the land and the entity, as the cell's state asks.
  void RefreshLand();
  void ShowGrid();
  /// Shows both in that state, whichever the cell is in.
  void DisplayAs(MapGridState state);

 private:
  void Display(const Loan<MapObject>& object, MapGridState state) const;
};

using MapGrids = CellArray<Ref<MapGrid>>;
