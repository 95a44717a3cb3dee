// While a wall is dragged, the links that it would make are shown as they would stand.

#include "engine/render/sprite_renderer.h"
#include "game/defence/wall_link_find.h"
#include "game/defence/wall_link_for_drag.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/view/map_object.h"
#include "tables/object_ids.h"
#include "ui/sprite_atlas_util.h"

// Old links are recycled before the check of the target, so the preview also vanishes over a cell
// that is not cured.
void DragObjectMgr::LinkWallNode(int wallId, Point target, const std::vector<Point>& ignored) {
  PoolMgr_WallLinkForDrag.RecycleAllWallLinkForDrag();
  if (MapMgr::GetMapGrid(target)->State() != MapGridState::UnlockAndCured) return;

  constexpr int kLongestLink = 1;
  WallLinkFind search(target, kLongestLink, ignored);
  // The search looks from the target for walls at most one step away, with the level of the
  // dragged wall.
  search.FindNextWallNode(target, LevelOfObject(wallId), false);
  for (const auto& [key, path] : search.allPointPathDic) {
    // A found wall in the target's row gets links of the X kind, any other the Y kind. The level
    // of the sprite comes from the found wall, not from the dragged one.
    const bool horizontal = search.findGrid.at(key).y == target.y;
    const int kind = horizontal ? ObjectKind::ISWALLLINK_TYPE_X : ObjectKind::ISWALLLINK_TYPE_Y;
    for (const Point cell : path) {
      const Loan<MapObject> link = PoolMgr_WallLinkForDrag.GetWallLinkForDrag();
      link->spriteRenderer->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(ObjectIdOf(kind, LevelOfObject(key))));
      link->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(cell));
      link->SetLinkWallObjectForUI();
    }
  }
}
