/*
 * Exercises the tile map from the layout arithmetic up to the scene objects and meshes drawn for
 * it. The fixture owns a 4 by 4 map reached through its renderer, so a write to the map shows up
 * as a scene object in the same test. Painting tools are driven through a whole press, drag and
 * release, and undo then shows how the writes were grouped into operations.
 */
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "game/map/tiles/painting_tools.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/tiles/tile_mesh_renderer.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;

class TileMapTest : public EngineTest {
 protected:
  // Runs after the member initialisers below, so map is already bound here.
  TileMapTest() { map.ResizeMap(4, 4, false); }

  long CountOf(const Ref<ScriptableTile>& tile) const {
    return std::ranges::count_if(map.Cells(), [&](Point cell) { return map.GetTileAt(cell) == tile; });
  }
  // Plays one stroke in the order of a pointer: hover, press, drag, release. The region is read
  // before the release, while the stroke is still open.
  std::vector<Point> Drag(TileMapping::ScriptableTool&& tool, Point from, Point to) {
    tool.GetRegion(from, grass, map);
    tool.OnClickDown(from, grass, map);
    tool.OnClick(to, grass, map);
    const std::vector<Point> region = tool.GetRegion(to, grass, map);
    tool.OnClickUp(to, grass, map);
    return region;
  }

  TileSceneObjectRenderer& renderer = *Node::Create("layer")->AddComponent<TileSceneObjectRenderer>();
  // Refers into renderer and so must be declared after it.
  TileMap& map = renderer.CurTile();
  Ref<ScriptableTile> grass = Tiles::Load("Tile_land_1");
  Ref<ScriptableTile> water = Tiles::Load("Tile_land_2");
};

TEST(TileLayout, EveryLayoutFindsTheCellOfItsOwnPositions) {
  using enum TileLayout::Layout;
  const std::pair<TileLayout, Vec2> layoutsWithAWayInside[] = {
      {{.mapLayout = CartesianCoordinate}, {0.1f, 0.1f}},
      {{.mapLayout = IsometricDiamond}, {0, 0}},
      {{.mapLayout = IsometricDiamondFreestyle}, {0, 0.1f}},
      {{.mapLayout = IsometricStaggered}, {0, 0.75f}},
      {{.mapLayout = Hexagonal}, {0.1f, 0.1f}},
      {{.mapLayout = Hexagonal, .orientation = HexOrientation::FlatSideUp}, {0.1f, 0.1f}}};
  for (const auto& [layout, inside] : layoutsWithAWayInside) {
    for (const Point cell : {Point{0, 0}, Point{2, 1}, Point{1, 4}, Point{37, 23}}) {
      // The offset moves the point off the cell's own position, into its inside, before it is
      // turned back to a coordinate and floored.
      EXPECT_EQ(Point::Floor(layout.CoordinateOf(layout.PositionOf(cell.ToVec2()) + inside)), cell)
          << static_cast<int>(layout.mapLayout) << cell.ToString();
    }
  }
  // Coordinates just below zero must floor to -1; cutting them towards zero would give cell (0,
  // 0).
  EXPECT_EQ(Point::Floor(TileLayout().CoordinateOf({0, -0.01f})), (Point{-1, -1}));
}

TEST_F(TileMapTest, LandShowsCliffsOnlyTowardsTheSeaAndAlternatesItsShade) {
  map.SetSimpleTileAt(1, 1, grass);
  map.SetSimpleTileAt(2, 1, water);
  const auto shownAt = [&](Point cell) {
    const Handle<Node> piece = renderer.GetTileSceneObject(cell);
    // Fitted only now that both tiles are placed, so each piece is matched against its final
    // neighbours.
    piece->GetComponent<CustomRuleTile>()->FitTo(cell, renderer.GetNearTitle(cell));
    std::vector<std::string> sprites;
    for (const char* name : {"grass_M", "grass_L", "grass_D", "bank_L"}) {
      const auto part = piece->Find(name) ? piece->Find(name)->GetComponent<SpriteRenderer>() : nullptr;
      // The names searched for are those of child nodes, while the names collected are those of
      // their sprites; a missing or disabled part is left out.
      if (part && part->Enabled()) sprites.push_back(part->GetSprite()->name);
    }
    return sprites;
  };
  EXPECT_THAT(shownAt({1, 1}), ElementsAre("grass_d", "cliffLeft", "cliffRight"));
  EXPECT_THAT(shownAt({2, 1}), ElementsAre("grass_b", "cliffRight", "bank"));
}

TEST_F(TileMapTest, AReusedObjectGainsItsOrderOnlyOnce) {
  const Handle<Node> pooled = grass->GetTile(nullptr, {})->Clone();
  // Every creation hands back the same object and destruction does nothing, so the second write
  // below meets an object that has already been given its order.
  renderer.OverrideCreateInstance = [&](int, int, const Node&) { return pooled; };
  renderer.OverrideDestoryInstance = [](int, int, Node&) {};
  map.SetSimpleTileAt(2, 3, grass);
  map.SetSimpleTileAt(2, 3, grass);
  // An order added again on reuse would move this value away from -81.
  EXPECT_EQ(pooled->Find("grass_L")->GetComponent<SpriteRenderer>()->SortingOrder(), -81);
}

TEST_F(TileMapTest, UndoRestoresACellThatWasPaintedTwice) {
  map.BeginOperation();
  map.SetTileAt({0, 0}, grass);
  map.SetTileAt({0, 0}, water);
  map.FinishOperation();
  map.Undo();
  // Undo goes back to the empty cell from before the operation, not to the grass written midway.
  EXPECT_FALSE(renderer.GetTileSceneObject(0, 0));
  EXPECT_FALSE(map.CanUndo());
  map.Redo();
  // Redo brings back the last write of the operation.
  EXPECT_EQ(map.GetTileAt(0, 0), water);
}

TEST_F(TileMapTest, EachToolPaintsItsCellsInOneOperation) {
  using namespace TileMapping;
  EXPECT_THAT(Drag(Line(), {0, 0}, {3, 1}), ElementsAre(Point{0, 0}, Point{1, 0}, Point{2, 1}, Point{3, 1}));
  map.Undo();
  Drag(Ellipse(), {0, 0}, {2, 2});
  // Five of the nine cells in the 3 by 3 box; the line was undone first, so none of its cells are
  // counted.
  EXPECT_EQ(CountOf(grass), 5);
  map.Undo();

  Rectangle frame;
  frame.filled = false;
  // Dragged from the far corner back, which must give the same frame: 9 cells less the middle one.
  Drag(std::move(frame), {3, 3}, {1, 1});
  EXPECT_EQ(CountOf(grass), 8);
  Drag(TileMapping::Fill(), {0, 0}, {0, 0});
  // The flood adds the 7 cells of the 16 that lie outside the 3 by 3 box, so 8 + 7 = 15.
  EXPECT_EQ(CountOf(grass), 15) << "the middle of the frame is out of the flood's reach";
  map.Undo();
  // One undo takes back the whole flood and leaves the frame, so the flood was a single operation.
  EXPECT_EQ(CountOf(grass), 8);
}

TEST(AutoTile, ReducesEverySumToOneOf47Pieces) {
  int pieces = 0;
  // A result of -1 marks a sum that is kept as it is; the comparison adds 1 for each of these, and
  // the other 209 sums are mapped to another number.
  for (int sum = 0; sum < 256; ++sum) pieces += AutoTile::GetMapIndex(sum) == -1;
  EXPECT_EQ(pieces, 47);
  EXPECT_EQ(AutoTile::GetMapIndex(45), 61);
  EXPECT_EQ(AutoTile::GetMapIndex(0), 240);
}

TEST_F(TileMapTest, TheMeshRendererWaitsForTheEndOfABatch) {
  TileMeshRenderer& mesh = *Node::Create("mesh")->AddComponent<TileMeshRenderer>();
  mesh.BeginBatch();
  mesh.CurTile().SetTileAt({0, 0}, grass);
  mesh.CurTile().SetTileAt({24, 24}, grass);
  EXPECT_TRUE(mesh.GetMesh().vertices.empty());
  mesh.EndBatch();
  // Two tiles with four vertices each, built when the batch closes.
  EXPECT_EQ(mesh.GetMesh().vertices.size(), 8);
}

}  // namespace
