// Tiles: shared assets that tell a renderer which template to show in a cell.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "base/handle.h"
#include "base/point.h"
#include "base/ref.h"

class Node;
class Texture;
class TileMap;

/// Two cells hold the same tile when they refer to the same object.
class ScriptableTile {
 public:
  explicit ScriptableTile(std::string name) : name_(std::move(name)) {}
  virtual ~ScriptableTile() = default;

  const std::string& Name() const { return name_; }
  virtual bool IsValid() const = 0;
  /// The template to show; `map` is null for a look that stands alone.
  virtual Handle<Node> GetTile(const TileMap* map, Point point) const = 0;
  virtual int GetTileIndex(const TileMap* map, Point point) const = 0;
  /// A blank placeholder for editing tools.
  Ref<Texture> GetPreview() const;

  /// Seconds between two ticks of an animated tile; 0 for one that stands still.
  virtual float TickRate() const { return 0; }
  virtual bool Tick() { return false; }
  /// Ticks if it is time to, and gives the result.
  bool CheckIfCanTick();

 private:
  std::string name_;
  float timeOffset_ = 0;
};

/// Always the same template.
class SimpleTile : public ScriptableTile {
 public:
  SimpleTile(std::string name, Handle<Node> look) : ScriptableTile(std::move(name)), template_(std::move(look)) {}

  const Handle<Node>& Template() const { return template_; }
  bool IsValid() const override { return static_cast<bool>(template_); }
  Handle<Node> GetTile(const TileMap*, Point) const override { return template_; }
  int GetTileIndex(const TileMap*, Point) const override { return 0; }

 private:
  Handle<Node> template_;
};

/// One of its templates, drawn anew each time.
class RandomTile : public ScriptableTile {
 public:
  using ScriptableTile::ScriptableTile;

  std::vector<Handle<Node>> templates;

  bool IsValid() const override { return !templates.empty(); }
  Handle<Node> GetTile(const TileMap* map, Point point) const override;
  int GetTileIndex(const TileMap* map, Point point) const override;
};

enum class AutoTileMode { Everything, SameTile, None };
enum class NeighbourMode { Four, Eight };

/// A template for each set of filled neighbours. Bit k of a sum stands for `Point::kNeighbour[k]`.
class AutoTile : public ScriptableTile {
 public:
  using ScriptableTile::ScriptableTile;
  using Slot = std::variant<Handle<Node>, Ref<RandomTile>>;

  std::array<Slot, 256> slots;
  AutoTileMode mode = AutoTileMode::Everything;
  NeighbourMode neighbourMode = NeighbourMode::Four;

  bool IsValid() const override;
  Handle<Node> GetTile(const TileMap* map, Point point) const override;
  int GetTileIndex(const TileMap* map, Point point) const override;
  bool IsElementValid(int index) const;
  /// The one of the 47 distinct pieces that looks like `from`; -1 if `from` is one of them itself.
  static int GetMapIndex(int from);
};
