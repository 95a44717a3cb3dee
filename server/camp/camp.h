// A user's base camp: its cells, objects, creatures, loot balls and codex. The client changes its map first and reports
// the result, so these functions repeat what it has done, and refuse when the stored camp cannot have been its start.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "server/core/user.h"
#include "tables/rows/items.h"
#include "tables/rows/map_events.h"

namespace Camp {

template <class Record>
using List = google::protobuf::RepeatedPtrField<Record>;
/// Counts by item id: the content of an object or a loot ball.
using Stock = google::protobuf::Map<uint32_t, uint32_t>;

/// The key of a cell in the records of both maps.
constexpr uint32_t CellKey(uint32_t x, uint32_t y) { return x * 1000 + y; }
data::Coordinate CoordinateOf(int x, int y);
/// The cells of a table's list of x, y pairs.
std::vector<data::Coordinate> CellsOf(const std::vector<int>& pairs);
/// The cells that an object covers from its anchor.
std::vector<data::Coordinate> FootprintOf(int objectId, const data::Coordinate& anchor);
/// Refuses an unknown id.
const MapObjectTableData& RowOf(int objectId);

// Objects. One is stored on its anchor cell only.

data::GridInfo& CellAt(const User& user, const data::Coordinate& at);
/// The anchor cell of the object that covers a cell, if any does.
data::GridInfo* AnchorOver(const User& user, const data::Coordinate& at);
/// Refuses unless the cell holds an object of that id.
data::MapObjectData& ObjectAt(const User& user, const data::CoordinateData& at);
/// Takes the object off the camp, and forgets what the ledger holds of it. Lift all that a message removes before
/// placing anything.
data::MapObjectData Lift(const User& user, const data::CoordinateData& at);
/// Refuses when another object is anchored there.
void Put(const User& user, const data::Coordinate& at, data::MapObjectData object);
void Move(const User& user, const List<network::MoveObject>& moves);
/// The object with the counters that a client names for it kept within its rows; none below 0 but a spawner's of a row
/// without a limit, and a harvest's of a row without a count.
data::MapObjectData Bounded(data::MapObjectData object);
/// The object with the counters that its rows give a new one, whatever a client names: the most taps, spawns, harvests
/// and timed outputs, as the client starts it.
data::MapObjectData Fresh(data::MapObjectData object);
/// Files a new object by its table row, with the counters of a new one: on its cell, among the creatures, or afloat.
/// Refuses one that holds a stock.
void Add(const User& user, const network::ObjectInfo& added);
void Add(const User& user, const List<network::ObjectInfo>& added);

/// Adds or moves an object that floats over the camp.
void SetFlying(const User& user, const data::FlyObjectInfo& flying);
/// Most floating objects are never reported, so an unknown one is no error.
void RemoveFlying(const User& user, const data::MapObjectData& object);

// Stocks and loot balls

/// Keeps a ball that the client has made; nothing happens for an empty one.
void AddBall(const User& user, const data::FloatingInfo& ball);
void AddToStock(Stock& stock, const List<data::CommonItem>& items);
/// Refuses when the stock has none.
void TakeFromStock(Stock& stock, int itemId);
/// Takes out what leaves a stock unreported whenever it is opened: currencies, which are credited, and particles.
void ReleaseLooseItems(const User& user, Stock& stock);

// Creatures

/// How `MonsterData.collect` and the den name a creature.
int64_t GlobalIdOf(const data::SingleMonster& monster);
bool IsMonster(const MapObjectTableData& row);
/// How many creatures of a rarity and a level have come to the camp, by a merge or otherwise, since the server kept
/// count.
int64_t CreaturesJoined(const User& user, int rarity, int level);
/// With the action points that the client gives a new one.
data::SingleMonster NewMonster(int monsterId, uint32_t onlyId);
/// With no more action points than a new one of its row has.
void AddMonster(const User& user, const data::SingleMonster& monster);
/// Stores what the client names of it, but action points only as far as they have fallen: they come back only by
/// `RestoreMonster`. Refuses an unknown creature.
void UpdateMonster(const User& user, const data::SingleMonster& monster);
/// A harvest or a timed output taken costs a creature one of the action points that the server holds; refuses one
/// that has none.
void SpendAction(const User& user, const data::SingleMonster& monster);
/// Gives back the action points that the client names, up to its row's and the bonus.
void RestoreMonster(const User& user, const data::SingleMonster& monster, int bonus);
/// Takes it off the sentry tower that it mans, if any.
void Dismount(const User& user, int monsterId, uint32_t onlyId);
/// It also leaves the den and its tower, and what it carried is forgotten. Refuses an unknown creature.
void RemoveMonster(const User& user, const data::SingleMonster& monster);

// Land and codex

/// Makes a cell healthy, which may wake the object on it. The experience is the caller's to give.
void Cure(const User& user, const data::Coordinate& at);
/// Takes the seals off an area of the MapUnlock table, whatever its conditions.
void OpenArea(const User& user, int areaId);
/// Enters an object in the codex and pays its experience, as the client does without a word when it first meets one.
void Discover(const User& user, int objectId);
/// Enters an object as already revealed, for nothing.
void MarkKnown(const User& user, int objectId);

// What the rows allow. A client rolls the dice, and the camp takes only an outcome that its rows can give.

/// What one report may give: the most of each id, and the most items of all ids together.
struct Yield {
  std::map<int, int64_t> each;
  int64_t most = 0;

  /// Whatever a weighted output list can roll, through its Loot rows, so many times.
  void Allow(std::string_view list, int64_t times);
  void Allow(int id, int64_t times);
};
/// Counts by id of what a report gives.
using Given = std::map<int, int64_t>;
/// A special ball counts as the item that it offers.
void Count(Given& given, const List<network::ObjectInfo>& objects);
void Count(Given& given, const List<data::SingleMonster>& monsters);
void Count(Given& given, const List<data::CommonItem>& items);
void Count(Given& given, const Stock& items);
/// Whether the yield holds every id, and all the items together.
bool Fits(const Yield& yield, const Given& given);
/// Refuses an id that the yield does not hold, or more items than it allows.
void CheckYield(const Yield& yield, const Given& given);
/// The most of a closed count, and of an open one, whose max is left out unless it is the min; 0 when absent.
int MostOf(const std::optional<Range>& range);
int MostOpen(const std::optional<Range>& range);

/// How many rolls a merge of so many objects makes, and how many of them are left over.
struct MergeCounts {
  int rolls = 0;
  int leftover = 0;
};
MergeCounts CountsOfMerge(int participants);
/// The experience of merging so many objects of a level.
int MergeExp(int level, int count);
/// Whether an object merges into a merge of `mergedId`, by id or by that id's merge row.
bool MergesWith(int mergedId, int otherId);
/// What so many rolls of a merge row can give: its result, the items of its extra tiers and its special offers.
Yield MergeYield(const MergeEventTableData& rule, int rolls);

// The ledger: what the server holds of the camp beside the saved game, so that each report spends from what is there.

/// The counters of an object that recharge, each by its own row.
enum class Counter { kTaps, kHarvests, kTimedOutputs };
/// Refuses a counter's rise before its recharge is due by the server's clock: a whole recharge of `leastSeconds`
/// after the one before it, less a few seconds for the client's clock. The one before counts from no sooner than
/// `leastSeconds` and 90 s, what a dead connection may hold a report back, before it came; so over any time no more
/// recharges come than the clock allows and those of that bank. One without a recharge never rises; one that the
/// server never saw recharged may rise, but for one made since the server kept a note of it (`Made`), whose report
/// counts as the recharge before, and for one that the camp held from the start, whose account's start does.
void Recharged(const User& user, const data::MapObjectData& object, Counter counter, int64_t leastSeconds);
/// Notes when a new object that recharges came: its first recharge counts from that report as from a recharge.
void Made(const User& user, const data::MapObjectData& object);
/// Refuses a spawn of a spawner without a limit sooner than its row's pace by the server's clock: `leastSeconds`, its
/// shortest interval, after the one before, counted as a recharge's, so that two that a paused game held back may
/// come together.
void Spawned(const User& user, const data::MapObjectData& spawner, int64_t leastSeconds);
/// Refuses a harvest of a spent object beyond the creatures that may have been on their way to it at once.
void LateHarvest(const User& user, const data::MapObjectData& object, int atOnce);
/// What the ledger holds of an object that leaves the camp goes with it.
void Forget(const User& user, const data::MapObjectData& object);
/// Empties the cell of an object that its report or its row uses up, and forgets it.
void Remove(const User& user, data::MapObjectData& object);
/// Counts a merge of the camp, which arms every device that merges charge.
void NoteMerge(const User& user);
/// Refuses the use of a device that merges charge when no merge has come since its last use; spends its charge.
void UseMergeCharge(const User& user, const data::MapObjectData& device);
/// Keeps the food that a devourer has swallowed, which the client reports as a plain deletion.
void NoteSwallowed(const User& user, int foodId);
/// Refuses a digestion without a swallowed food of that devourer whose row can give it; spends that food.
void Digest(const User& user, int devourerId, const Given& given);
/// Keeps a floating object that a report has named, which the saved game holds only when its row says so.
void NoteAfloat(const User& user, const data::MapObjectData& object);
/// Refuses a tap on a floating object that the server has not been told of and that the weather could not have
/// brought; spends it.
void TakeAfloat(const User& user, const data::MapObjectData& object);
/// Moves a floating object that the server holds. One that it does not is charged as its tap would be: refused when its
/// row keeps it, which a report must have named, else taken from the weather's room, and noted so that its tap is not
/// charged again.
void MoveFlying(const User& user, const data::FlyObjectInfo& flying);
// The weather (weather.cpp): its schedule, and the room of what the weather that stands and the two before it may
// bring, which grows at the weather's pace from when it began until the end that the server counts itself.

/// How a weather that the client reports came about.
enum class WeatherCause {
  kAtWill,     ///< when the server's clock did not allow it: it lasts its row's time alone
  kScheduled,  ///< the next of the schedule, or the sunshine after a weather that ended: it takes over the rest
  kPrayed,     ///< by a device: the prayer's time and the rest
  kDebug,      ///< until the end that it names
};
/// Starts a weather, and moves the schedule on. What it may bring grows from nothing at its pace.
data::WeatherData BeginWeather(const User& user, data::WeatherType type, int64_t endTime, WeatherCause cause);
/// A prayer for the weather that stands: it lasts the prayer's time longer.
data::WeatherData ProlongWeather(const User& user, int64_t endTime);
/// Whether the weather that stands has ended by the server's count.
bool WeatherEnded(const User& user);
/// Whether the weather that stands came when the server's clock allowed it, so that its end may renew the sunshine's.
bool WeatherWasScheduled(const User& user);
/// Refuses an object that neither the weather that stands nor the two before it bring, nor a change that the client
/// made unheard, or one beyond what it can have brought by the server's clock; spends it. A change unheard of moves
/// the schedule on as its report would have.
void TakeFromWeather(const User& user, int objectId);

// The maps of a new account, as baked

const data::CampData& CampSeed();
/// With the cells of the locked steps too.
const data::DefensiveData& DefenceSeed();
/// The buildings of a fight level, by the name of its map.
data::DefensiveData FightSeed(const std::string& map);

}  // namespace Camp
