// The lines that the map editor lays over a tile map: the grid, the footprint under the pointer and the selection.
#pragma once

#include "engine/render/line_renderer.h"
#include "engine/scene/attributes.h"
#include "game/map/tiles/tile_map.h"

/// Only the editor's scene has one.
class MapUtil : public Component {
 public:
  /// The one that started last.
  static inline Handle<MapUtil> Instance;

  Handle<TileMap> tileMap;
  /// What the footprint follows. Without it there is only the grid.
  Handle<Node> tran;
  /// How far `tran` stands above the near corner of its cell.
  float PianYi = 0;

  /// Each makes its line anew, without points: the grid, the footprint and the selection.
  void SetLine();
  void SetNewLine();
  void SetListLine();
  void DrawMapGridLine(int width, int height);
  /// Outlines the cells of a footprint of that size.
  void DrawGridHightLight(Point area);
  /// Outlines the cells between these columns and rows.
  void DrawListLineGrid(int x0, int x1, int y0, int y1);
  void ClearLineList();
  void DisableDraw() { canvas_->SetActive(false); }
  void EnableDraw() { canvas_->SetActive(true); }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void CreateLine(Handle<LineRenderer>& line, std::string name, Color color) const;
  Handle<LineRenderer> MakeLine(std::string name, Color color) const;
  std::vector<Vec2> GridBetween(Point low, Point high, float drop = 0) const;

  Handle<Node> canvas_;
  Handle<LineRenderer> line_, newLine_, listLine_;
  BINDINGS(MapUtil, tileMap, tran, PianYi)
};
