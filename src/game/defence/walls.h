// How the walls of the defence map join.
#pragma once

#include <vector>

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// How far a wall looks for the next. At 1 no new link piece is ever made, but those of stored maps still bind.
inline constexpr int WALL_CHECK_DISCTANCE = 1;

// Bits: 1 up, 2 down, 4 left, 8 right.
/// The sides on which the wall shows an arm.
int GetWallShowValue(Loan<MapObject> wallObject);
/// The sides on which another wall stands.
int GetWallNearbyWallValue(Loan<MapObject> wallObject);

/// Makes the links of a wall, or takes them away and gives the walls that have lost one.
std::vector<Loan<MapObject>> LinkWallNode(Loan<MapObject> wall, bool action);
/// Renews the looks of the four walls beside it.
void RefreshSurrounding(Loan<MapObject> wall);
void ShowWallPerformance();

/// Raises the link pieces to the level that the codex grants, and binds each to its walls.
void InitLinkWallNode();
/// That level; 0 for none.
int GrantedWallLevel();
/// The cells of the two walls that a piece of that direction would join, or none.
std::vector<Ref<MapGrid>> FindLinkGridList(Point tagertMapGrid, WallLinkDerEnum der);
/// Binds the piece, if it lies between two walls.
void BindWallLink(Loan<MapObject> link);

/// The pieces between the two walls that this piece joins.
std::vector<Loan<MapObject>> GetAllWallLinkInWall(Loan<MapObject> link);
/// The pieces that lead away from the wall.
std::vector<Loan<MapObject>> FindAllWallLinkForWall(Loan<MapObject> wall);
/// The pieces that join the two.
std::vector<Loan<MapObject>> FindRelatednessWallLink(Loan<MapObject> startObject, Loan<MapObject> otherObject);

void ResetWallData();
void ClearWallEntity();
void ClearWallLineEntity();

}  // namespace MapMgr
