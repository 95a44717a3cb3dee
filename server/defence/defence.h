// A user's defence map. It lists every cell of the template but those of the sealed steps, the sea too; a building is
// stored by its kind, on its anchor only.
#pragma once

#include "server/core/user.h"

namespace Defence {

/// Refuses a cell that is not open, or that anchors nothing.
data::DefensiveGridData& ObjectAt(const User& user, const data::Coordinate& at);
/// The id under which the client shows the object of a cell of that map, by the levels that the map records.
int ObjectIdOf(const data::DefensiveData& map, const data::DefensiveGridData& object);
/// The same on the user's own map.
int ObjectIdOf(const User& user, const data::DefensiveGridData& object);
/// Takes the object off its cell. Lift all that a message moves before putting anything down.
data::DefensiveGridData Lift(const User& user, const data::Coordinate& at);
/// Refuses unless every cell of the footprint lies within the map on land of an opened area, and is free: the sea, a
/// sealed step and a cell under another object take nothing. Keeps the map's counter of unique ids in step.
void Put(const User& user, const data::Coordinate& at, const data::DefensiveGridData& object);

/// The obstacles that stand on open land of the map, as the game counts them against its level's limit.
int StandingObstacles(const User& user);
/// The stock that a full charge of the object gives; 0 for an object with no fixed output.
int CapacityOf(int objectId);

/// The level of a kind of building; 0 while none is built.
int LevelOf(const User& user, int kind);
void SetLevel(const User& user, int kind, int level);
/// The level that the codex allows a kind; nothing for a kind that does not follow the codex.
std::optional<int> GrantedLevel(const User& user, int kind);

/// Lists the cells of the next area, with what the template has on them.
void OpenNextArea(const User& user);
/// Starts a mine's charge; does nothing for another object.
void StartCharge(const User& user, data::DefensiveGridData& object);
/// Ends the running research if its time is up. The client never reports that.
void FinishDueResearch(const User& user);
void FinishResearch(const User& user);

}  // namespace Defence
