// One layer of the edited map: its tile map, its templates and the drawing of a cell on it.
#pragma once

#include <string>
#include <vector>

#include "base/handle.h"
#include "base/ref.h"
#include "editor/editor_types.h"
#include "game/map/tiles/scriptable_tile.h"

class Node;
class TileMap;
class TileSceneObjectRenderer;

class GridOperationClass {
 public:
  Handle<TileMap> tileMap;
  /// A tile index is a position in this list.
  std::vector<Ref<ScriptableTile>> tileList;
  /// The decoration templates; only on the decoration layer.
  std::vector<Handle<Node>> predefList;
  EditorGridEnum editorGridEnum = EditorGridEnum::沙地;
  Handle<TileSceneObjectRenderer> tileSceneObjectRenderer;

  /// The template at `index`, or none for -1.
  void SetTileAt(int x, int y, int index, bool updateNeighbours);
  /// The object tile of that id, re-skinned; -1 clears the cell.
  void SetObjectTile(int x, int y, int id);
  void SetObjectTile(int x, int y, const Ref<ScriptableTile>& tile);
  /// The layer's number tile labelled `numberText`, or none for index -1.
  void SetSealLockOrPurificationTile(int x, int y, const std::string& numberText, int index);
  /// Shows the drawn tile's picture in place of its number while `show` is set.
  void SetSealLockOrPurificationPreviewTile(int x, int y, const std::string& numberText, bool show);
  /// Re-skins every sprite under the object and gives it that sorting.
  static void SetDecorateSprite(Node& sceneObject, const std::string& sortingLayer, int order);
  void LoadTileMap() {}

  /// What is drawn at the cell, none outside the map.
  Handle<Node> DrawnAt(int x, int y) const;
  bool HasTileAt(int x, int y) const;
  bool IsInBounds(int x, int y) const;

 private:
  static void Reskin(Node& object, bool logMissing);
};
