/*
 * Reads a saved game's camp and builds the messages that report a change to it, without sending
 * them or touching the save. `OpenCells` finds the room, `PutOnOpenCells` fills it with what was
 * rolled, and `NewOnlyId` numbers each object. As the save stays as it was, two calls on the same
 * one see the same open cells and the same taps left; `made`, which the caller keeps from call to
 * call, is what keeps the ids apart. An empty optional means that the camp or the tables give
 * nothing to report.
 */
#include "support/server/honest_camp.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "base/random.h"
#include "tables/game_constants.h"
#include "tables/prices.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace HonestCamp {
namespace {

/// A cell's key in the camp's grid.
constexpr uint32_t kRowWidth = 1000;
/// The bit of a weather row's `outputScenario` for the base camp.
constexpr int kOnBaseCamp = 1;
/// How long the client lets a weather whose row names no duration last.
constexpr int64_t kUsualDuration = 300;

data::CoordinateData Named(const data::Coordinate& at, uint32_t id) {
  data::CoordinateData named;
  *named.mutable_coordinate() = at;
  named.set_id(id);
  return named;
}

// The object's id goes in twice, beside the coordinate and in the object itself; `onlyId` tells it
// from others of its kind.
network::ObjectInfo Placed(const data::Coordinate& at, uint32_t id, uint32_t onlyId) {
  network::ObjectInfo placed;
  *placed.mutable_coordinate() = Named(at, id);
  placed.mutable_object()->set_id(id);
  placed.mutable_object()->set_onlyid(onlyId);
  return placed;
}

/// What one tap of a row gives in objects, each as it is rolled, as the client rolls a tap.
std::vector<uint32_t> TapRolls(const TapEventTableData& rule) {
  std::vector<uint32_t> rolled;
  // Types 1 and 3 give objects, 2 and 3 a supply (see `TapPays`), so a row of type 3 gives both.
  if (rule.outputType != 1 && rule.outputType != 3) return rolled;
  for (const Article& article : TableDataMgr::TapObjectRolls(rule)) rolled.push_back(static_cast<uint32_t>(article.id));
  return rolled;
}

/// The supply that a tap of the row pays, if it pays one.
std::optional<data::Material> TapPays(const TapEventTableData& rule) {
  if (rule.outputType != 2 && rule.outputType != 3) return std::nullopt;
  data::Material gain;
  gain.set_variable(static_cast<data::Variable>(rule.itemType));
  gain.set_count(TableDataMgr::GetOpenCount(rule.outputCount));
  return gain;
}

/// Puts each object on the next open cell; false when the camp has too few.
template <class Event>
bool PutOnOpenCells(Event& event, const std::vector<uint32_t>& objects, std::vector<data::Coordinate>& open,
                    const SavedGame& game, uint32_t& made) {
  // Checked before the first object is placed, so that a refusal leaves the event, the open cells
  // and `made` as they were and `Tap` can still turn to the stock.
  if (objects.size() > open.size()) return false;
  for (const uint32_t id : objects) {
    *event.add_addobject() = Placed(open.front(), id, NewOnlyId(game, id, made));
    open.erase(open.begin());
  }
  return true;
}

/// The cells under an object, from its anchor, by its row's footprint.
std::vector<uint32_t> Under(uint32_t key, uint32_t id) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(id));
  // An object without a row, or whose row has no full size, counts as standing on its own cell
  // alone.
  if (!row || row->area.size() < 2) return {key};
  std::vector<uint32_t> cells;
  for (int x = 0; x < row->area[0]; ++x) {
    // A key is x * 1000 + y. An object of 2 by 3 at key 12005 covers 12005 to 12007 and 13005 to
    // 13007.
    for (int y = 0; y < row->area[1]; ++y) cells.push_back(key + static_cast<uint32_t>(x) * kRowWidth + y);
  }
  return cells;
}

bool Healthy(const data::GridInfo& cell) {
  return cell.state() == data::GridStateUnlockAndCured && cell.deadlevel() == 0 && cell.lockid() == 0;
}

}  // namespace

std::vector<data::Coordinate> OpenCells(const SavedGame& game) {
  // The covered cells are gathered in a pass of their own: a larger object's other cells may carry
  // no entity, and the second pass may meet them before their anchor.
  std::set<uint32_t> covered;
  for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
    if (cell.entity().id() != 0)
      std::ranges::copy(Under(key, cell.entity().id()), std::inserter(covered, covered.end()));
  }
  std::vector<std::pair<uint32_t, data::Coordinate>> open;
  for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
    if (cell.entity().id() != 0 || !Healthy(cell) || covered.contains(key)) continue;
    data::Coordinate at;
    // Takes the key apart again: 12005 is x 12, y 5. This holds as long as y stays below
    // `kRowWidth`.
    at.set_x(key / kRowWidth);
    at.set_y(key % kRowWidth);
    open.emplace_back(key, at);
  }
  // Sorted by key, so by x and then by y: the same save gives the same cells in the same order,
  // whatever order the grid is walked in.
  std::ranges::sort(open, {}, [](const auto& cell) { return cell.first; });
  std::vector<data::Coordinate> cells;
  for (const auto& [key, at] : open) cells.push_back(at);
  return cells;
}

// Gives a copy, so that changing it leaves the save alone. A cell missing from the grid and one
// whose entity has id 0 both give nothing.
std::optional<data::MapObjectData> ObjectAt(const SavedGame& game, const data::Coordinate& at) {
  const auto& grid = game.game().camp().griddata().grid();
  const auto cell = grid.find(at.x() * kRowWidth + at.y());
  if (cell == grid.end() || cell->second.entity().id() == 0) return std::nullopt;
  return cell->second.entity();
}

// One more than the highest of `made`, the ids on the ground and the ids in the air. With `made`
// at 4, 7 on the ground and 9 in the air it gives 10, and `made` becomes 10. As `made` serves all
// kinds, a kind's ids may have gaps, but no two calls that share it give the same one.
uint32_t NewOnlyId(const SavedGame& game, uint32_t id, uint32_t& made) {
  uint32_t most = made;
  for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
    if (cell.entity().id() == id) most = std::max(most, cell.entity().onlyid());
  }
  const auto& flying = game.game().camp().flyobjectdata().flyobject();
  if (const auto kind = flying.find(id); kind != flying.end()) {
    for (const auto& [onlyId, fly] : kind->second.flycatemap()) most = std::max(most, onlyId);
  }
  made = most + 1;
  return made;
}

std::optional<network::TapObjectEvent> Tap(const SavedGame& game, const data::Coordinate& at, uint32_t& made) {
  const std::optional<data::MapObjectData> producer = ObjectAt(game, at);
  if (!producer || producer->lefttapcount() <= 0) return std::nullopt;
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(static_cast<int>(producer->id()));
  if (!rule) return std::nullopt;
  network::TapObjectEvent tap;
  *tap.mutable_coordinate() = Named(at, producer->id());
  // Rolled once and kept: the stock must get the very objects that found no room, not a second
  // roll.
  const std::vector<uint32_t> rolled = TapRolls(*rule);
  std::vector<data::Coordinate> open = OpenCells(game);
  if (!PutOnOpenCells(tap, rolled, open, game, made)) {
    // What finds no room waits in the producer's stock.
    for (const uint32_t id : rolled) {
      // Either all the objects find a cell or all go here: three rolled with two cells open make
      // three entries. An id rolled twice makes two entries of count 1.
      data::CommonItem& item = *tap.add_list();
      item.set_id(id);
      item.set_count(1);
    }
  }
  // The supply needs no cell, so it is paid whether or not the objects found room.
  if (const std::optional<data::Material> gain = TapPays(*rule)) *tap.mutable_material() = *gain;
  return tap;
}

network::UpdateObjectPartDataEvent Recharge(const SavedGame& game, const data::Coordinate& at) {
  network::UpdateObjectPartDataEvent recharge;
  recharge.set_type(network::UpdateObjectPartTypeTap);
  // An empty cell gives an object of id 0 instead of a failure. Whether the cooldown is over is
  // not looked at either; both are for the caller to see to.
  const data::MapObjectData producer = ObjectAt(game, at).value_or(data::MapObjectData());
  *recharge.mutable_object()->mutable_coordinate() = Named(at, producer.id());
  data::MapObjectData& state = *recharge.mutable_object()->mutable_object();
  // The whole object is copied first, so that all but its tap count is reported as it was saved.
  state = producer;
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(static_cast<int>(producer.id()));
  // Rolled from the row's `clickTimes`; an object with no tap row gets 0.
  state.set_lefttapcount(rule ? TableDataMgr::GetRandomValue(rule->clickTimes) : 0);
  return recharge;
}

std::optional<network::MergeObjectEvent> Merge(const SavedGame& game, uint32_t id, uint32_t& made) {
  const auto rule = TableDataMgr::TryGetSingleMergeEventTableData(static_cast<int>(id));
  const auto target = rule ? TableDataMgr::TryGetSingleMapObjectTableData(rule->targetId) : nullptr;
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(id));
  // What the client lets a player drag, onto land that is healthy, into what stands on one cell.
  if (!target || !row || !row->canDrag || (target->area.size() >= 2 && target->area[0] * target->area[1] > 1))
    return std::nullopt;
  constexpr int kMerged = 3;
  std::vector<std::pair<uint32_t, data::Coordinate>> alike;
  for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
    // Locked objects and those on land that is not healthy do not count towards the three. Whether
    // the three stand next to each other is not asked.
    if (cell.entity().id() != id || cell.entity().status() == data::MapObjectStatusLocked || !Healthy(cell)) continue;
    data::Coordinate at;
    at.set_x(key / kRowWidth);
    at.set_y(key % kRowWidth);
    alike.emplace_back(key, at);
  }
  if (alike.size() < kMerged) return std::nullopt;
  // The three lowest keys are taken, and the target lands on the lowest. With alike objects at
  // 3004, 3005, 4001 and 9009, the first three go, the target stands on 3004 and the last stays.
  // That cell is freed by the merge itself, so no open cell is needed.
  std::ranges::sort(alike, {}, [](const auto& cell) { return cell.first; });
  network::MergeObjectEvent merge;
  for (int i = 0; i < kMerged; ++i) *merge.add_removecoordinate() = Named(alike[i].second, id);
  *merge.add_addobject() = Placed(alike.front().second, static_cast<uint32_t>(target->id),
                                  NewOnlyId(game, static_cast<uint32_t>(target->id), made));
  // The experience follows the level of the objects merged, not that of the target.
  merge.set_addexp(static_cast<uint32_t>(Prices::MergeExperience(row->level, kMerged)));
  return merge;
}

// The rolled item's row picks one of three reports: without `detachGrid` it is placed on an open
// cell; with `detachGrid` and `save` it is reported as a flying object; with `detachGrid` alone it
// is reported as already tapped. `command` tells the caller how to read `bytes`, since the first
// two are a different message from the last.
std::optional<Brought> FromTheWeather(const SavedGame& game, data::WeatherType weather, uint32_t& made) {
  const auto row = TableDataMgr::TryGetSingleWeatherTableData(weather);
  // The scenario is a set of bits: 3 includes the base camp, 2 does not.
  if (!row || !(row->outputScenario & kOnBaseCamp) || row->output.empty()) return std::nullopt;
  const auto item = TableDataMgr::RandomOutput(row->output);
  if (!item) return std::nullopt;
  const auto id = static_cast<uint32_t>(item->id);
  std::vector<data::Coordinate> open = OpenCells(game);
  Brought brought{.objectId = id};
  if (!item->detachGrid) {
    network::WeatherAddObjectEvent event;
    // A camp without room gets nothing from the weather here; unlike in `Tap`, there is no
    // producer whose stock could hold it.
    if (!PutOnOpenCells(event, {id}, open, game, made)) return std::nullopt;
    brought.command = cmd::WeatherAddObject;
    brought.bytes = event.SerializeAsString();
    return brought;
  }
  data::FlyObjectInfo flying;
  // A flying object stands on no cell, so its place is rolled without a look at the open ones.
  flying.mutable_coordinate()->set_x(static_cast<int32_t>(Random::Range(0, 40)));
  flying.mutable_coordinate()->set_y(static_cast<int32_t>(Random::Range(0, 40)));
  flying.mutable_obj()->set_id(id);
  // This raises `made`, so what the tap below gives is numbered after it. If that tap then finds
  // no room, the id is merely skipped.
  flying.mutable_obj()->set_onlyid(NewOnlyId(game, id, made));
  if (item->save) {
    // A drifting bottle is reported as it comes ashore, and kept.
    network::WeatherAddObjectEvent event;
    *event.add_addflyobject() = flying;
    brought.command = cmd::WeatherAddObject;
    brought.bytes = event.SerializeAsString();
    return brought;
  }
  // What falls from the sky is reported only as it is tapped, with what it gives.
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(item->id);
  if (!rule) return std::nullopt;
  network::TapFlyObjectEvent tap;
  *tap.mutable_flyobject() = flying;
  if (!PutOnOpenCells(tap, TapRolls(*rule), open, game, made)) return std::nullopt;
  if (const std::optional<data::Material> gain = TapPays(*rule)) *tap.mutable_material() = *gain;
  brought.command = cmd::TapFlyObject;
  brought.bytes = tap.SerializeAsString();
  return brought;
}

network::WeatherTypeChangeEvent Prayer(const data::CoordinateData& shrine, data::WeatherType weather,
                                       int64_t nowSeconds) {
  network::WeatherTypeChangeEvent prayer;
  prayer.set_type(weather);
  // An end in seconds on the caller's clock, not a length. Neither the shrine nor the player's
  // diamonds are checked against a save.
  prayer.set_endtime(nowSeconds + ConstValue(GameConst::kSummonedWeatherSeconds));
  *prayer.mutable_object() = shrine;
  prayer.set_spenddiamond(static_cast<uint32_t>(ConstValue(GameConst::kPrayerPrice)));
  return prayer;
}

network::WeatherTypeChangeEvent ScheduledChange(const SavedGame& game, int64_t nowSeconds) {
  const data::WeatherData& schedule = game.game().camp().weather();
  network::WeatherTypeChangeEvent change;
  change.set_type(schedule.nexttype());
  const auto row = TableDataMgr::TryGetSingleWeatherTableData(schedule.nexttype());
  // A weather with no row, or with a duration of 0, gets the usual time: at 1000 it ends at 1300.
  const int64_t lasts = row && row->duration > 0 ? row->duration : kUsualDuration;
  // Sunny weather is sent with an end of 0 instead of a time, whatever its row says.
  change.set_endtime(schedule.nexttype() == data::WeatherTypeSunny ? 0 : nowSeconds + lasts);
  return change;
}

}  // namespace HonestCamp
