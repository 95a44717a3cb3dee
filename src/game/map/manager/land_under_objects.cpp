// Some objects stand in water: the land under them changes as they come and go.

#include "base/strings.h"
#include "engine/render/sprite_renderer.h"
#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/defence/defence_seal_locks.h"
#include "game/map/land/land_state.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/shown_map.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

// Only this style means water. ChangeLand passes 0 for the grass style, and
// SetTerrainStyle_InGameRuning treats any other value as grass too.
constexpr int kWaterStyle = 1;
constexpr float kDrainSeconds = 0.7f;
constexpr float kFloodDelay = 0.3f;
constexpr float kFloodSeconds = 1.1666667f;
constexpr float kOldGrassSeconds = 1.7f;

// Land changes only on these three kinds of map, and not while the seal lock animation plays.
// SetTerrainStyle_InGameRuning returns at once when this is false, so the cells keep their old
// land.
bool LandMayChange() { return (InBaseCamp() || InChapter() || OnDefenceMap()) && !isFightSeallockPlayAnimation; }

/// A copy stays behind while the new piece takes over.
Loan<MapObject> CopyOldLand(Point point, const Node& piece) {
  const Loan<MapObject> copy = CopyMapObjectPropertiesModel::CopyMapObject(piece.GetComponent<MapObject>());
  RefreshGridMapTile(point, copy->GetComponent<CustomRuleTile>(), LandRender().GetNearTitle(point));
  return copy;
}

void FadeInWater(const Handle<Node>& piece) {
  constexpr std::string_view kShownAtOnce[] = {"Stone_1", "Stone_2", "Water",  "grass_R",
                                               "grass_U", "grass_L", "grass_D"};
  AnimMgr::PlayColorAnimation1(piece);
  for (const Handle<SpriteRenderer>& sprite : piece->GetComponentsInChildren<SpriteRenderer>()) {
    // Parts not named above start transparent and fade in later, while the named ones stay visible
    // from the first frame.
    if (std::ranges::count(kShownAtOnce, sprite->GetNode().Name()) == 0) sprite->SetColor(ComUtil::ColorA);
  }
  AnimMgr::TweenWait(OnDefenceMap() ? 0 : kFloodDelay,
                     Guarded(piece, [piece] { AnimMgr::PlayColorAnimation(piece, Colors::kWhite, kFloodSeconds); }));
}

// The order matters: the old piece must be copied before SetSimpleTileAt puts another in its
// place, and the new piece can be fetched only after that.
void ChangeLand(Point point, const Node& oldPiece, bool toWater) {
  const Loan<MapObject> copy = CopyOldLand(point, oldPiece);
  if (!OnDefenceMap()) SetTerrainStyleWithAnimation(point.x, point.y, toWater ? kWaterStyle : 0);
  if (toWater) {
    // The old grass has to outlast the water's fade-in. That ends after 0.3 + 1.1666667, about
    // 1.47 seconds, or 1.17 on the defence map, and the copy goes at 1.7.
    TimerMgr::StartOneTimerWithSecond(
        kOldGrassSeconds, Guarded(copy, [copy] { CopyMapObjectPropertiesModel::RecycleLandMapobject(copy); }), false);
  } else {
    AnimMgr::PlayColorAnimation(copy, ComUtil::ColorA, kDrainSeconds);
  }

  LandTile().SetSimpleTileAt(point.x, point.y, Tiles::Load(toWater ? WaterTileName() : GrassTileName()));
  const Handle<Node> piece = LandRender().GetTileSceneObject(point);
  if (toWater) FadeInWater(piece);
  // The cell's entry must follow the new piece, or it would still name the tile that was just
  // replaced.
  curLoad->refreshGridMapTileDict[point].landTile = piece->GetComponent<CustomRuleTile>();
}

}  // namespace

void SetTerrainStyle_InGameRuning(int style, Loan<MapObject> object) {
  if (!LandMayChange()) return;
  const bool toWater = style == kWaterStyle;
  std::vector<Point> refreshList;
  for (const Point point : FootprintOf(*object)) {
    const Handle<Node> piece = LandRender().GetTileSceneObject(point);
    // Cells without a piece and cells already in the wanted state are skipped. For style 1 a piece
    // with "and_2" in its name gives true == true and is left alone; for grass it gives true ==
    // false and is changed.
    if (!piece || Strings::Contains(piece->Name(), "and_2") == toWater) continue;
    ChangeLand(point, *piece, toWater);
    GetNearList(point, refreshList);
  }
  // Neighbours are redrawn only after the whole footprint has changed, so they see the final land.
  // Those of a cell at the edge can lie off the map, hence the bounds check.
  for (const Point point : refreshList) {
    if (IsInBounds(point)) curLoad->RefreshLand(point);
  }
}

}  // namespace MapMgr
