/*
 * Draws marks from the outline pool in two layers: those that show what the object itself can do,
 * and warnings on the cells it may not have. Draw takes and colours the first kind for a selection
 * or a drag, and only those of a drag are remembered, so that MoveDragOutLine can shift them. The
 * warnings are thrown away and drawn afresh for each new anchor. DrawDragOutLine therefore has to
 * run before MoveDragOutLine has anything to move.
 */
#include "game/map/input/object_outlines.h"

#include "game/app/game_mgr.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/range_out_line.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace ObjectOutlines {
namespace {

using Outline = Loan<MapObjectOutline>;

constexpr int kGreenCircle = 1;
constexpr int kAboveOtherOutlines = 2;

/// In the order of the dragged object's footprint.
std::vector<Outline> dragOutlines;

// A floating object is never held back here. Any other is, if it started locked and is now a
// normal, draggable object, or if it is a producer that has something in store or in production.
bool CannotMergeNow(const MapObjectGameData& data) {
  const MapObjectTableData& row = *data.basicTableData;
  const bool wasLocked = row.initLock && row.canDrag && data.objectStatus == MapObjectStatus::Normal;
  const bool isBusy = data.CanProduce() && (data.HasStore() || data.produceID > 0);
  return !data.IsFloatingObject() && (wasLocked || isBusy);
}

/// What could merge but cannot move keeps the colour of its cell.
void Paint(const Outline& outline, const MapObject& object) {
  const MapObjectGameData& data = *object.Data();
  if (CannotMergeNow(data) || (object.CanDrag() && !data.CanMerge())) {
    outline->SetSpriteColor(MapObjectOutline::CAN_MOVE_NO_MERGE, 0);
  } else if (object.CanDrag()) {
    outline->SetSpriteColor(MapObjectOutline::CAN_MOVE_CAN_MERGE, 0);
  } else if (!data.CanMerge()) {
    outline->SetSpriteColor(MapObjectOutline::NO_MOVE_NO_MERGE, 0);
  }
}

void PutOn(const Outline& outline, Point cell) {
  outline->GetNode().SetPosition(Vec3(MapMgr::GetPointCenterPosition(cell), 0));
}

/// A circle that follows a floating object, or a square on each cell of another.
std::vector<Outline> Draw(const Loan<MapObject>& object, Outline (OutLinePool::*take)()) {
  std::vector<Outline> outlines;
  if (object->Data()->IsFloatingObject()) {
    const Outline circle = outlines.emplace_back((PoolMgr_OutLine.*take)());
    circle->GetNode().SetParent(object->GetNode());
    circle->GetNode().SetLocalPosition(Vec3(0));
    circle->InitNoPostion(kGreenCircle);
  } else {
    PoolMgr_RangeOutline::GetDefenceRangeOutLine(object);
  }
  for (const Ref<MapGrid>& cell : object->StaticMapGridList()) {
    const Outline square = outlines.emplace_back((PoolMgr_OutLine.*take)());
    PutOn(square, cell->GetPoint());
    square->Init(cell->State());
  }
  // Colouring comes last, over the look that Init took from the state of the cell.
  for (const Outline& outline : outlines) Paint(outline, *object);
  return outlines;
}

// A dead cell is forbidden even when empty; otherwise an empty cell and the object's own are free.
// Another object forbids its cell if it is not purified, on the defence map in any case, and in
// the main scene if it cannot be dragged away.
bool IsForbidden(const MapGrid& cell, const Loan<MapObject>& dragged) {
  if (cell.State() == MapGridState::UnlockButDead) return true;
  if (!cell.entity || cell.entity == dragged) return false;
  const GameState state = GameMgr::GetGameState();
  return !cell.entity->IsPurified() || state == GameState::FightDefMap ||
         (state == GameState::MainScene && !cell.entity->CanDrag());
}

}  // namespace

void DrawSelection(Loan<MapObject> object) { Draw(object, &OutLinePool::GetClickOutline); }

void DrawDragOutLine(Loan<MapObject> object) { dragOutlines = Draw(object, &OutLinePool::GetDragOutline); }

void MoveDragOutLine(Loan<MapObject> object, Point anchor) {
  const Footprint footprint = FootprintAt(anchor, object->Data()->Area());
  // Mark i belongs to cell i of the footprint, so both lists must keep the same order. The loop
  // ends with the shorter list, and a mark that no longer exists is skipped.
  for (size_t i = 0; i < footprint.size() && i < dragOutlines.size(); ++i) {
    if (dragOutlines[i]) PutOn(dragOutlines[i], footprint[i]);
  }
  DrawMapGridOutLine(object, anchor);
}

void DrawMapGridOutLine(Loan<MapObject> object, Point anchor) {
  // The old warnings go first, so that a cell the object has left, or one that has become free,
  // does not stay red.
  PoolMgr_OutLine.RecycleAllMapGridOutLine();
  for (const Point point : FootprintAt(anchor, object->Data()->Area())) {
    const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
    if (!IsForbidden(*cell, object)) continue;
    const Outline warning = PoolMgr_OutLine.GetMapGridOutline();
    PutOn(warning, point);
    warning->Init(cell->State());
    warning->SetSpriteColor(MapObjectOutline::NO_PLACE, kAboveOtherOutlines);
  }
}

}  // namespace ObjectOutlines
