/*
 * Lays link pieces on the cells between walls that stand in line, takes them away again, and works
 * out on which sides a wall shows an arm. The searches run through WallLinkFind, whose two maps
 * share their keys, so that each path can be matched with the wall at its end. LinkWallNode
 * changes the map and then renews the walls concerned, while InitLinkWallNode binds the pieces
 * that are already listed. The remaining finders only read the map and the lists.
 */
#include "game/defence/walls.h"

#include "game/collection/museum_model.h"
#include "game/common/com_util/wire_records.h"
#include "game/defence/defence_lists.h"
#include "game/defence/wall_link_find.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/move_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

/// In the order of the masks' bits.
constexpr Point kSides[] = {Point::kNorth, Point::kSouth, Point::kWest, Point::kEast};

bool IsWall(const Loan<MapObject>& object) { return object && object->Data()->IsWall(); }

bool IsLink(const Loan<MapObject>& object) { return object && object->Data()->IsWallLink(); }

// Bit i stands for kSides[i], so a match to the north and the west gives 1 | 4 = 5. The object in
// dragEndObject is passed over as if its cell were empty.
template <class Test>
int SidesWhere(const MapObject& wall, Test test) {
  int mask = 0;
  for (size_t i = 0; i < std::size(kSides); ++i) {
    const Loan<MapObject> neighbour = GetEntity(wall.StaticPos() + kSides[i]);
    if (neighbour && neighbour != DragObjectMgr::dragEndObject && test(neighbour, kSides[i])) mask |= 1 << i;
  }
  return mask;
}

// The level only affects the keys of the result, so callers that want nothing but cells leave it
// at 1.
WallLinkFind WallsAround(Point cell, int level = 1) {
  WallLinkFind search(cell, WALL_CHECK_DISCTANCE);
  search.FindNextWallNode(cell, level, false);
  return search;
}

void AppendWalls(MapObjectList& list, const WallLinkFind& search) {
  for (const auto& [key, cell] : search.findGrid) AppendOnce(list, GetEntity(cell));
}

// An occupied cell is left as it is, so a second call lays nothing twice. Ends at (3,5) and (3,8)
// differ in y and get the Y piece.
void PlaceLink(Point cell, Point from, Point to, int level) {
  if (GetEntity(cell)) return;
  const int kind = from.y != to.y ? ObjectKind::ISWALLLINK_TYPE_Y : ObjectKind::ISWALLLINK_TYPE_X;
  AddOneMapObject_Ground(cell, ObjectIdOf(kind, level))->SetLinkWallObject(GetMapGrid(from), GetMapGrid(to), 1);
  AppendOnce(AddWallMapGridList(), cell);
}

void TakeLinkAway(Point cell) {
  const Loan<MapObject> link = GetEntity(cell);
  if (!link) return;
  // The record has to be made while the piece is still on the map.
  RemoveWallMapGridDic()[cell] = ComUtil::ConverMapObjectToObjectInfo(*link);
  RemoveOneMapObject(link);
}

Loan<MapObject> RaiseLink(const Loan<MapObject>& link, int level) {
  // Data, walls and cell are read before the removal, because the new object starts without the
  // direction and the walls of the old one.
  const Ref<MapObjectGameData> old = link->Data();
  const std::vector<Ref<MapGrid>> walls = link->linkMapObject;
  const Point cell = link->StaticPos();
  RemoveOneMapObject(link);
  const Loan<MapObject> raised = AddOneMapObject_Ground(cell, ObjectIdOf(old->basicTableData->objectType, level));
  raised->Data()->wallLinkDerValue = old->wallLinkDerValue;
  raised->linkMapObject = walls;
  return raised;
}

MapObjectList LinksOn(const std::vector<Point>& cells) {
  MapObjectList links;
  for (const Point cell : cells) {
    if (IsLink(GetEntity(cell))) links.push_back(GetEntity(cell));
  }
  return links;
}

}  // namespace

int GetWallShowValue(Loan<MapObject> wallObject) {
  return SidesWhere(*wallObject, [&](const Loan<MapObject>& neighbour, Point side) {
    // Between two walls, the arm is the nearer one's.
    if (side == Point::kNorth || side == Point::kEast) return IsWall(neighbour) || IsLink(neighbour);
    // Of two walls side by side, the left one sees a wall to the east and sets 8, while the right
    // one sees no link to the west and sets nothing. The joint is thus drawn once.
    return IsLink(neighbour) && !neighbour->IsBelongWall(wallObject);
  });
}

int GetWallNearbyWallValue(Loan<MapObject> wallObject) {
  return SidesWhere(*wallObject, [](const Loan<MapObject>& neighbour, Point) { return IsWall(neighbour); });
}

std::vector<Loan<MapObject>> LinkWallNode(Loan<MapObject> wall, bool action) {
  const Point own = wall->StaticPos();
  // The search is made once, before any piece is laid or removed, and the loop below works from
  // that result.
  const WallLinkFind search = WallsAround(own, LevelOfObject(wall->Data()->Id()));
  MapObjectList unlinked;
  if (!action) {
    if (GetEntity(own)) unlinked.push_back(GetEntity(own));
    AppendWalls(unlinked, search);
  }
  for (const auto& [key, path] : search.allPointPathDic) {
    for (const Point cell : path) {
      if (action) {
        // A key of 203 means south with a lower level of 3. That level goes to the piece, so a
        // link is never above the weaker of its walls.
        PlaceLink(cell, own, search.findGrid.at(key), LevelOfObject(key));
      } else {
        TakeLinkAway(cell);
        // Searching again from the emptied cell also finds walls that stand beside the path rather
        // than at its ends. AppendOnce keeps each wall in the list once.
        AppendWalls(unlinked, WallsAround(cell));
      }
    }
  }
  if (IsWall(wall)) {
    // The walls are renewed after the loop, when the cells between them have reached their final
    // state.
    for (const auto& [key, cell] : search.findGrid) GetEntity(cell)->InitWall();
    wall->InitWall();
  }
  return unlinked;
}

void RefreshSurrounding(Loan<MapObject> wall) {
  for (const Point cell : wall->StaticPos().Surrounded()) {
    if (IsWall(GetEntity(cell))) GetEntity(cell)->InitWall();
  }
}

void ShowWallPerformance() {
  for (const Loan<MapObject>& wall : wallEntityList.All()) wall->InitWall();
}

int GrantedWallLevel() {
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(ObjectKind::WALL_TYPE);
  return granted ? granted->level : 0;
}

void InitLinkWallNode() {
  const int level = GrantedWallLevel();
  for (const Loan<MapObject>& link : wallLineEntityList.All()) {
    // A granted level of 0 raises nothing, and a piece at or above the level is never lowered. A
    // raised piece already carries its old walls, which stay if BindWallLink finds no pair.
    BindWallLink(link->Data()->basicTableData->level < level ? RaiseLink(link, level) : link);
  }
}

std::vector<Ref<MapGrid>> FindLinkGridList(Point tagertMapGrid, WallLinkDerEnum der) {
  WallLinkFind search(tagertMapGrid, WALL_CHECK_DISCTANCE, {}, der);
  // Passing true lets the search cross every link piece, as the start is a piece and not a wall.
  search.FindNextWallNode(tagertMapGrid, 1, true);
  const std::vector<Point> walls = search.findGrid.Values();
  // One wall alone is no pair, so anything but exactly two gives an empty list.
  if (walls.size() != 2) return {};
  return {GetMapGrid(walls[0]), GetMapGrid(walls[1])};
}

void BindWallLink(Loan<MapObject> link) {
  const bool vertical = link->Data()->IsOfType(ObjectKind::ISWALLLINK_TYPE_Y);
  const auto walls =
      FindLinkGridList(link->StaticPos(), vertical ? WallLinkDerEnum::Vertical : WallLinkDerEnum::Horizontal);
  if (!walls.empty()) link->SetLinkWallObject(walls[0], walls[1], 1);
}

std::vector<Loan<MapObject>> GetAllWallLinkInWall(Loan<MapObject> link) {
  if (!wallLineEntityList.Contains(link) || link->linkMapObject.size() != 2) return {};
  const Point one = link->linkMapObject[0]->GetPoint();
  const Point other = link->linkMapObject[1]->GetPoint();
  if (one.x != other.x && one.y != other.y) return {};
  // Walls at (2,5) and (6,5) give a strip of 5 by 1 from (2,5). It includes both walls, which
  // LinksOn then leaves out.
  const Point lowest{std::min(one.x, other.x), std::min(one.y, other.y)};
  return LinksOn(FootprintAt(lowest, {std::abs(one.x - other.x) + 1, std::abs(one.y - other.y) + 1}));
}

std::vector<Loan<MapObject>> FindAllWallLinkForWall(Loan<MapObject> wall) {
  std::vector<Point> cells;
  for (const auto& path : WallsAround(wall->StaticPos()).allPointPathDic.Values()) {
    cells.insert(cells.end(), path.begin(), path.end());
  }
  return LinksOn(cells);
}

std::vector<Loan<MapObject>> FindRelatednessWallLink(Loan<MapObject> startObject, Loan<MapObject> otherObject) {
  // The filter works on a list of its own, so the shared one keeps its pieces.
  MapObjectList links = wallLineEntityList.All();
  std::erase_if(links,
                [&](const auto& link) { return !link->IsBelongWall(startObject) || !link->IsBelongWall(otherObject); });
  return links;
}

// Only the walls are forgotten here; the link pieces need ClearWallLineEntity.
void ResetWallData() { ClearWallEntity(); }

void ClearWallEntity() { wallEntityList.Clear(); }

void ClearWallLineEntity() { wallLineEntityList.Clear(); }

}  // namespace MapMgr
