// Tools that turn clicks and drags on a tile map into undoable painting.
#pragma once

#include <string_view>
#include <vector>

#include "game/map/tiles/tile_map.h"

namespace TileMapping {

/// An editing surface calls `GetRegion` while it hovers or drags, and the three clicks as they happen.
class ScriptableTool {
 public:
  using Tile = Ref<ScriptableTile>;

  // The views own no text, so whatever they refer to must outlive the tool; the literals used
  // below do.
  struct Label {
    std::string_view name;
    char shortcut;
    std::string_view description;
  };

  explicit ScriptableTool(Label label) : label_(label) {}
  virtual ~ScriptableTool() = default;

  std::string_view Name() const { return label_.name; }
  // std::hash promises equal results just within one run of the program, so this number is not one
  // to store.
  std::uint32_t ID() const { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(label_.name)); }
  char Shortcut() const { return label_.shortcut; }
  std::string_view Description() const { return label_.description; }

  // By default a press counts as the first step of the drag. Tools that act differently on the
  // press override it.
  virtual void OnClickDown(Point point, const Tile& tile, TileMap& map) { OnClick(point, tile, map); }
  /// While dragging.
  virtual void OnClick(Point point, const Tile& tile, TileMap& map) = 0;
  virtual void OnClickUp(Point, const Tile&, TileMap& map) { map.FinishOperation(); }
  /// The cells that the next painting affects.
  virtual const std::vector<Point>& GetRegion(Point point, const Tile&, const TileMap&) { return region_ = {point}; }

 protected:
  /// Within the open operation, or a new one.
  void PaintRegion(const Tile& tile, TileMap& map) const;

  // The cells of the last `GetRegion`, which hands out a reference to them: the next call or click
  // may change what a caller holds.
  std::vector<Point> region_;

 private:
  Label label_;
};

enum class BrushShape { Square, Circle };

class Brush : public ScriptableTool {
 public:
  // The label is a parameter so that a derived brush can bring its own name and shortcut.
  explicit Brush(Label label = {"Brush", 'b', "A simple brush"}) : ScriptableTool(label) {}

  // In cells, with the centre counted in. `GetRegion` brings it into the range from 1 to 64.
  int radius = 1;
  BrushShape shape = BrushShape::Square;

  // Ignores the point and paints the stored region, so a drag needs a `GetRegion` before each
  // click.
  void OnClick(Point, const Tile& tile, TileMap& map) override { PaintRegion(tile, map); }
  const std::vector<Point>& GetRegion(Point point, const Tile& tile, const TileMap& map) override;
};

class Eraser : public Brush {
 public:
  Eraser() : Brush({"Eraser", 'e', "Sets the painted tile to nothing"}) {}
  // Painting with no tile empties the cells; the chosen tile plays no part.
  void OnClick(Point, const Tile&, TileMap& map) override { PaintRegion(nullptr, map); }
};

class Pencil : public ScriptableTool {
 public:
  Pencil() : ScriptableTool({"Pencil", 'p', "The simplest brush"}) {}
  void OnClick(Point point, const Tile& tile, TileMap& map) override;
};

/// Only marks the cell; the editing surface reads its tile.
class TilePicker : public ScriptableTool {
 public:
  TilePicker() : ScriptableTool({"TilePicker", 't', "Sets the primary tile to whatever you click"}) {}
  void OnClick(Point, const Tile&, TileMap&) override {}
  // The inherited version would finish an operation, and this tool never begins one.
  void OnClickUp(Point, const Tile&, TileMap&) override {}
};

// The press does the painting and the inherited release closes the operation. Dragging does
// nothing, so one press fills one area.
class Fill : public ScriptableTool {
 public:
  Fill() : ScriptableTool({"Fill", 'f', "A flood fill tool"}) {}

  void OnClickDown(Point point, const Tile& tile, TileMap& map) override;
  void OnClick(Point, const Tile&, TileMap&) override {}
  const std::vector<Point>& GetRegion(Point point, const Tile& tile, const TileMap& map) override;
};

/// A figure between the two ends of a drag, painted on release.
class CustomShape : public ScriptableTool {
 public:
  using ScriptableTool::ScriptableTool;

  void OnClickDown(Point point, const Tile& tile, TileMap& map) override;
  // Just moves the far end; the next `GetRegion` traces the figure anew.
  void OnClick(Point point, const Tile&, TileMap&) override { end_ = point; }
  void OnClickUp(Point point, const Tile& tile, TileMap& map) override;
  const std::vector<Point>& GetRegion(Point point, const Tile& tile, const TileMap& map) override;

 private:
  // The ends come in the order of the drag, so `start` may lie on any side of `end`. Called just
  // for ends that differ.
  virtual std::vector<Point> Trace(Point start, Point end) const = 0;

  // Kept equal outside a drag, which is how `GetRegion` knows to follow the pointer.
  Point start_, end_;
};

class Line : public CustomShape {
 public:
  Line() : CustomShape({"Line", 'l', "Draws a line"}) {}

 private:
  std::vector<Point> Trace(Point start, Point end) const override;
};

class FilledShape : public CustomShape {
 public:
  using CustomShape::CustomShape;

  // False leaves the outline. Read while tracing, so a change shows with the next `GetRegion`.
  bool filled = true;
};

class Rectangle : public FilledShape {
 public:
  Rectangle() : FilledShape({"Rectangle", 'g', "Draws a rectangle"}) {}

 private:
  std::vector<Point> Trace(Point start, Point end) const override;
};

class Ellipse : public FilledShape {
 public:
  Ellipse() : FilledShape({"Ellipse", 'w', "Draws a rectangle"}) {}

 private:
  std::vector<Point> Trace(Point start, Point end) const override;
};

}  // namespace TileMapping
