/*
 * Carries out the end of a drag or of an ordered move. A drop is first judged: it may merge, be
 * laid where it last fitted, go to the nearest room, or slide home. The grid changes at once and
 * the slide animation follows it, so an object's `StaticPos` is already its goal while it is still
 * on its way. Wall links are taken away before a move and must be made again on every path,
 * refused ones included. Reports to the server come last, when all the objects stand on their new
 * cells.
 */
#include "game/map/manager/moves.h"

#include "base/debug.h"
#include "game/animation/anim_mgr.h"
#include "game/creatures/collecting.h"
#include "game/creatures/semicircle_menu.h"
#include "game/defence/walls.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/drag_preview.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/move_messages.h"
#include "game/map/manager/placement.h"
#include "game/map/manager/shown_map.h"
#include "game/map/merge/merge.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/tap_dispatch.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"

namespace MapMgr {
namespace {

constexpr float kSlideSeconds = 0.3f;
/// Lets the player see the tap mark before the object sets off.
constexpr float kOrderedMoveDelay = 0.1f;

/// An object of a move, and where it was when the move began.
struct Mover {
  // Takes the object's state at this moment, so it must be made before the object leaves its
  // cells. Rolling back and reporting both rely on `home`.
  explicit Mover(const Loan<MapObject>& moved)
      : object(moved), home(moved->StaticPos()), position(moved->GetNode().Position()) {}

  Loan<MapObject> object;
  Point home;
  Vec3 position;
};

const MapObjectTableData& RowOf(const Loan<MapObject>& object) { return *object->Data()->basicTableData; }

// False for a point outside the map, which has no cell.
bool IsCured(Point point) {
  const Ref<MapGrid> cell = GetMapGrid(point);
  return cell && cell->State() == MapGridState::UnlockAndCured;
}

bool MergesAt(const Loan<MapObject>& object, Point cell) { return CheckCanMerge(object, GetMapGrid(cell)); }

// The goal is read from the object's cells, so it must have been placed before this is called.
void SlideFrom(const Loan<MapObject>& object, Vec3 from, std::function<void(Handle<MapObject>)> onArrival = {}) {
  const auto arrive = [object, onArrival](Handle<MapObject>) {
    // The object may have been recycled or merged away during the slide.
    if (!object) return;
    ReSelfOrder(object);  // the slide has changed its depth, by which fingers pick
    if (onArrival) onArrival(object);
  };
  AnimMgr::PlayMoveAnimation(object, from, GetWorldPosByPoint(object->StaticPos()), kSlideSeconds, arrive);
}

void SendHome(const Loan<MapObject>& object, Vec3 from) {
  // Only x and y are compared: a difference in depth alone needs no slide, just the new drawing
  // order.
  if (Vec2(from) != Vec2(GetWorldPosByPoint(object->StaticPos()))) SlideFrom(object, from);
  ReSelfOrder(object);
}

void LinkWalls(const MapObjectList& walls) {
  for (const Loan<MapObject>& wall : walls) {
    if (wall) LinkWallNode(wall, true);
  }
}

/// The object has stayed, but the links that were taken away for its move are made anew.
void RestoreWalls(const MapObjectList& walls) {
  if (!OnDefenceMap()) return;
  Server_MoveReadyObjectData();
  LinkWalls(walls);
  Server_RequestRemoveWallObject();
  if (MoveChangesWallLinks()) Server_RequestMoveObject();
}

// Call it once all movers are laid, as their present cells are sent as the goal. The message is
// emptied first, but the link records are not, so links removed or added earlier in the move still
// get in. The walls must be linked before the records are turned into message entries.
void Report(const std::vector<Mover>& movers, const MapObjectList& wallsToLink) {
  Server_MoveReadyObjectData();
  for (const Mover& mover : movers) {
    Server_MoveAddObjectData(mover.home, mover.object->StaticPos(), mover.object->Data()->Id());
  }
  LinkWalls(wallsToLink);
  Server_RequestRemoveWallObject();
  Server_RequestMoveObject();
  for (const Mover& mover : movers) {
    // The server keeps a harvest's count but not the end of its recharge, which only the row of its new cell carries:
    // a kill before the next hand-over to the writer would leave the recharge in the row of the cell that it left.
    if (mover.object->Data()->collectionChargeTimeStamp != 0) SaveEntityRowNow(*mover.object);
    mover.object->Event_MapObjectBeMove.Raise();
  }
}

// An object that covers several of the cells is listed once. The moving object itself does not
// count, so it may shift by less than its own size.
MapObjectList ObjectsInTheWay(const Loan<MapObject>& object, Point anchor) {
  MapObjectList others;
  for (const Ref<MapGrid>& cell : GetMapGridsByPointAndArea(anchor, object->Data()->Area())) {
    if (cell->entity && cell->entity != object) AppendOnce(others, cell->entity);
  }
  return others;
}

// A trial that changes nothing on the map. The goal cells are barred and the object's present
// cells count as free, since it will leave them. Each room found is barred for the next: if two
// small objects are in the way and the first would get cell A, the second must find another. With
// nothing in the way the answer is true.
bool CanPushAside(const Loan<MapObject>& object, Point anchor, bool logRoom) {
  PlacementOptions options{.ignored = FootprintAt(anchor, object->Data()->Area()), .free = FootprintOf(*object)};
  for (const Loan<MapObject>& pushed : ObjectsInTheWay(object, anchor)) {
    const std::optional<Footprint> room = GetCanBePlaceGrids(object->GetNode().Position(), RowOf(pushed), options);
    if (!room) return false;
    if (logRoom) Debug::LogWarningFormat("{0}: 寻找到位置:{1}", pushed->Data()->Id(), room->front().ToString());
    options.ignored.insert(options.ignored.end(), room->begin(), room->end());
  }
  return true;
}

std::optional<Point> NearestRoom(const Loan<MapObject>& object, Point start) {
  const std::optional<Footprint> room = GetCanBePlaceGrids(start, RowOf(object), {.free = FootprintOf(*object)});
  if (!room) Debug::LogError("拖动结束了物体确找不到位置放入场景了");
  return room ? std::optional(room->front()) : std::nullopt;
}

// Whether a dropped object may claim the cell: it must be cured, and either empty or held by
// something that can be dragged and does not produce.
bool GivesWay(Point point) {
  const Loan<MapObject> occupant = GetEntity(point);
  return IsCured(point) && (!occupant || (occupant->CanDrag() && !occupant->Data()->CanProduce()));
}

/// Lays the first mover at `anchor` and the others around it. If one finds no room, all stand where they stood.
bool LayMovers(const std::vector<Mover>& movers, Point anchor) {
  // All movers must be off the grid already. The first is laid before the search for the others
  // begins, so that they cannot be given its cells.
  SetGridEntityByPoint(anchor, movers.front().object);
  for (auto pushed = movers.begin() + 1; pushed != movers.end(); ++pushed) {
    if (const std::optional<Footprint> room = GetCanBePlaceGrids(anchor, RowOf(pushed->object))) {
      SetGridEntityByPoint(room->front(), pushed->object);
      continue;
    }
    Debug::LogErrorFormat("{0}:不应放不下", pushed->object->Data()->Id());
    // Everything laid so far is lifted before anyone goes back, because a home cell may be covered
    // by another mover. The one that found no room was never laid and is left out.
    for (auto laid = movers.begin(); laid != pushed; ++laid) TakeOutGridEntityByMapObject(laid->object);
    for (const Mover& mover : movers) SetGridEntityByPoint(mover.home, mover.object);
    return false;
  }
  return true;
}

// The merge looks at the cell under the finger, the move at the anchor where the whole footprint
// fits; the two can differ for the same drop.
void MergeOrMove(const Loan<MapObject>& object, Point dropCell, Point anchor, const MapObjectList& wallsToLink) {
  if (object->CanMerge() && MergesAt(object, dropCell)) {
    Merge(object, GetMapGrid(dropCell));
  } else {
    SetMapObjectEntityEnterGrid(object, anchor, wallsToLink);
  }
}

void TidyUpRefusedDrop(const Loan<MapObject>& object) {
  DragTagertLeftOffsetToNormol();
  DragEndChangePosition();
  ReOrderLawn(*object);
  RestoreWalls(DragObjectMgr::wallRefreshCheck);
}

}  // namespace

// A false judgement also covers an object that has already been moved to other room. The tidying
// up is right for both, as that move has emptied the list of walls to link.
void DragEnd(Loan<MapObject> object, Point dropCell, Point lastValidAnchor) {
  ReturnToIdle(object);
  if (JudgingCanSuccessMove(object, lastValidAnchor, dropCell)) {
    StopLeaning();
    MergeOrMove(object, dropCell, lastValidAnchor, DragObjectMgr::wallRefreshCheck);
    DragTagertLeftOffsetToNormol();
  } else {
    TidyUpRefusedDrop(object);
  }
  semicircleComponentMapobject = nullptr;
}

void AbandonDrag(Loan<MapObject> object) {
  SendHome(object, object->GetNode().Position());
  TidyUpRefusedDrop(object);
}

// A decoration is moved, and a monster dropped on a purified object that can be harvested starts
// collecting. For anything else nothing happens here.
void DragFloatingEnd(Loan<MapObject> object, Vec3 position) {
  if (object->Data()->IsDecoration()) return DragFlyObjectToMove(object);
  const Loan<MapObject> target = GetEntity(position);
  if (object->Data()->IsMonster() && target && target->IsPurified() && target->Data()->CanHarvest()) {
    DragMonsterToCollect(object, target);
  }
}

MapObjectList LiftWall(Loan<MapObject> wall, bool neighboursLetGo) {
  LandTile().checkPoint.clear();
  MapObjectList neighbours = LinkWallNode(wall, false);
  wall->HideAllAround();
  // Set before the surroundings are refreshed, and still set on return; `MoveEnd` resets it.
  if (neighboursLetGo) DragObjectMgr::dragEndObject = wall;
  RefreshSurrounding(wall);
  return neighbours;
}

void MoveEnd(Loan<MapObject> object, Point target) {
  // Must come before the wall is lifted, or links noted by an earlier action would be reported
  // with this move.
  ClearWallLinkRecords();
  const MapObjectList wallsToLink = object->Data()->IsWall() ? LiftWall(object) : MapObjectList{};
  DragObjectMgr::dragEndObject = nullptr;
  ReturnToIdle(object);

  // A shared setting that also delays the slide home of a refused move. It is put back to 0 at the
  // end, so that later slides start at once.
  AnimMgr::moveDelayTime = kOrderedMoveDelay;
  if (WhetherItCanBeMoved(target, object, object->GetNode().Position())) {
    MergeOrMove(object, target, target, wallsToLink);
  } else {
    RestoreWalls(wallsToLink);
  }
  AnimMgr::moveDelayTime = 0;
}

// The order of the checks matters. The tutorial can veto everything. A merge is tried before the
// test for an unmoved object, so an object whose last valid anchor is still its home can merge
// with the one under the finger. Each refusal sends the object home from where it was dropped.
bool JudgingCanSuccessMove(Loan<MapObject> object, Point lastValidAnchor, Point dropCell) {
  const Vec3 dropPosition = object->GetNode().Position();
  const auto refuse = [&] {
    SendHome(object, dropPosition);
    return false;
  };
  Tweens::Kill(object->GetNode());

  if (!NoviceGuideMgr::CanConstraintMerge(object, GetMapGrid(lastValidAnchor))) return refuse();
  if (MergesAt(object, dropCell)) return true;
  if (lastValidAnchor == object->StaticPos()) return refuse();
  const Loan<MapObject> occupant = GetEntity(lastValidAnchor);
  if (occupant && occupant->CurrentStatus == StatusName::Lock) return refuse();
  // It has been moved or sent home already, so `refuse` must not run and start a second slide.
  if (FindEmptyPointMove(dropCell, object, dropPosition)) return false;
  if (!CanPushAside(object, lastValidAnchor, false)) return refuse();
  if (IsCured(dropCell)) return true;
  // The room found is only a test and is not used as the goal: if the nearest one is the object's
  // own place, or there is none, it goes home.
  const std::optional<Point> room = NearestRoom(object, lastValidAnchor);
  return (room && *room != object->StaticPos()) || refuse();
}

bool WhetherItCanBeMoved(Point anchor, Loan<MapObject> object, Vec3 dropPosition) {
  const bool fits = CanPushAside(object, anchor, true);
  if (!fits) SendHome(object, dropPosition);
  return fits;
}

// False has two meanings: the cells at `dropCell` can be claimed, so no detour is needed, or there
// is no room at all. In both cases the object has not been touched.
bool FindEmptyPointMove(Point dropCell, Loan<MapObject> object, Vec3 dropPosition) {
  if (std::ranges::all_of(FootprintAt(dropCell, object->Data()->Area()), GivesWay)) return false;
  const std::optional<Point> room = NearestRoom(object, dropCell);
  if (!room) return false;
  // The object's own cells count as free in the search, so its present place can win.
  if (*room == object->StaticPos()) {
    SendHome(object, dropPosition);
    return true;
  }

  const Mover mover(object);
  MoveGridEntityByPoint(*room, object);
  ReSelfOrder(object);
  // Takes the walls out of the shared list while linking them, so that the tidying up after the
  // drag finds none left and sends no second report.
  Report({mover}, std::exchange(DragObjectMgr::wallRefreshCheck, {}));
  return true;
}

// Lifts the object and all it pushes, lays them anew, then starts the slides and reports. The
// cells are settled before any animation begins.
void SetMapObjectEntityEnterGrid(Loan<MapObject> object, Point anchor, const MapObjectList& wallsToLink) {
  std::vector<Mover> movers{Mover(object)};
  TakeOutGridEntityByMapObject(object);

  MapObjectList pushedWalls, bereftWalls;
  for (const Loan<MapObject>& pushed : ObjectsInTheWay(object, anchor)) {
    Tweens::Complete(pushed->GetNode());
    // Ending its slide may have merged it away.
    if (!pushed || GetEntity(pushed->StaticPos()) != pushed) continue;
    if (pushed->Data()->IsWall()) {
      pushedWalls.push_back(pushed);
      // Remembers the neighbours that lose a link to the pushed wall, each once, for the repair
      // below.
      for (const Loan<MapObject>& wall : LinkWallNode(pushed, false)) AppendOnce(bereftWalls, wall);
    }
    movers.emplace_back(pushed);
    TakeOutGridEntityByMapObject(pushed);
  }

  if (!LayMovers(movers, anchor)) {
    for (const Mover& mover : movers) SendHome(mover.object, mover.position);
    // Walls pushed aside have lost their links as well, so they are restored together with those
    // lifted before the move.
    pushedWalls.insert(pushedWalls.end(), wallsToLink.begin(), wallsToLink.end());
    return RestoreWalls(pushedWalls);
  }

  // Only the object that was moved may merge on arrival; those pushed aside just slide.
  MoveOverCheckMerge(object, movers.front().position);
  for (auto pushed = movers.begin() + 1; pushed != movers.end(); ++pushed) SlideFrom(pushed->object, pushed->position);
  // Pushed walls are linked again only when a wall displaced them. Otherwise the neighbours they
  // left behind are set up anew.
  if (object->Data()->IsWall()) {
    LinkWalls(pushedWalls);
  } else {
    for (const Loan<MapObject>& wall : bereftWalls) {
      if (wall) wall->InitWall();
    }
  }
  ReOrderLawn(*object);
  Report(movers, wallsToLink);
}

Loan<MapObject> MoveGridEntityByPoint(Point anchor, Loan<MapObject> object) {
  // The place on screen must be read before the cells change, as the slide starts from it.
  const Vec3 from = object->GetNode().Position();
  TakeOutGridEntityByMapObject(object);
  SetGridEntityByPoint(anchor, object);
  SlideFrom(object, from);
  return object;
}

void MoveOverCheckMerge(Loan<MapObject> object, Vec3 from) { SlideFrom(object, from, MoveOverCallBack); }

// Runs at the end of the slide, so whether it can merge is decided by what the cell holds then and
// not by what it held at the drop.
void MoveOverCallBack(Loan<MapObject> object) {
  if (!object) return;
  if (MergesAt(object, object->StaticPos())) {
    Merge(object, GetMapGrid(object->StaticPos()));
  } else {
    ReturnToIdle(object);
  }
}

}  // namespace MapMgr
