// What a journey does on the map. Cells are reached as a player reaches them, through the camera and a finger.
#pragma once

#include <ostream>

#include "game/map/model/map_fwd.h"
#include "support/player.h"

/// The id of the object that covers the cell, or 0.
int IdAt(Point cell);
/// The objects of that id on the current map: on cells or floating, on any kind of land.
int CountOnMap(int id);
/// Those of them that are not on dead or locked land.
int CountOnCuredLand(int id);
/// The first of those, which must exist.
Loan<MapObject> FindOnMap(int id);

/// The middle of the cell on the screen, wherever the camera is.
Vec2 ScreenPointOf(Point cell);
/// Centres the camera on the cell, as far as its range allows, unless the cell is in the middle of the screen already.
void BringIntoView(Player& player, Point cell);
/// Also zooms out until both are well inside the screen.
void BringIntoView(Player& player, Point one, Point other);
/// Moves the camera so that the screen shows that point of the world at `point`, as far as its range allows.
void LookSoThat(Player& player, Vec3 world, Vec2 point);
/// Where a finger reaches the object. Fails if others cover all of it.
Vec2 GripOf(const MapObject& object);
bool CanGrip(const MapObject& object);

// These bring their cells into view first.

/// Taps the object on the cell, or else the ground.
void TapCell(Player& player, Point cell);
void DoubleTap(Player& player, Point cell);
void TapObject(Player& player, Loan<MapObject> object);
/// Takes up the object on `from` and holds it with its anchor over `to`, until `player.Release()`.
void HoldOver(Player& player, Point from, Point to);
/// Also lets go, and waits for the slide. A merge takes longer: wait for its result.
void DragCell(Player& player, Point from, Point to);

// From one of the player's own maps to the other, by the button. They wait until the map has come to rest.
void GoToDefenceMap(Player& player);
void GoToBaseCamp(Player& player);

inline void PrintTo(Point point, std::ostream* out) { *out << point.ToString(); }
