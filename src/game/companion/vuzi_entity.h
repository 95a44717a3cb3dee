// The companions on the current map: how they come and go, what they choose from, taps and sayings.
#pragma once

#include <string>
#include <vector>

#include "base/handle.h"
#include "game/companion/vuzi_switches.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

void CreateVuziEntity();
void RecycleVuziEntity();
void VuziStateMachineFixedUpdate();

const std::vector<Loan<MapObject>>& Companions();
Loan<MapObject> GetSelfVuzi();
/// The keeps of the current map.
std::vector<Loan<MapObject>> GetBaseCampObjects();

// Food, houses and walkable cells.

void AddVuziFeedList(Loan<MapObject> object);
void AddVuziHouseList(Loan<MapObject> object);
void RemoveVuziRelatedEntity(Loan<MapObject> object);
void SetVuziCanMoveList(bool isAdd, const Ref<MapGrid>& grid);
/// Whether paths may cross the cell although it has neither land nor sand.
bool VuziCanMoveGrid(const Ref<MapGrid>& grid);

bool HasVuziFeed();
/// Hands out the first purified food, or none, until `RefreshVuziFeedList` takes it back.
Loan<MapObject> GetCanFeedItem();
void RefreshVuziFeedList();
Loan<MapObject> GetVuziHouse(int onlyId);
/// A random cured cell to walk to; empty when there is none.
Ref<MapGrid> GetCanMoveItem();

// Taps and the speech bubble.

void VuziBeClick(Loan<MapObject> vuzi);
/// The own companion says something if it idles in the base camp, and again after a while.
void RefreshDialogueWindow(Loan<MapObject> vuzi);
/// Empty when no saying suits the player's level.
std::string GetVuziSayMessage();

}  // namespace MapMgr
