// The camp's claims as an honest client makes them from the saved game that it holds: taps, recharges, merges, what
// the weather brings and prayers, rolled and counted with the game's own tables.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "network.pb.h"
#include "support/server/test_server.h"

namespace HonestCamp {

/// Open land that nothing stands on, where the client puts what a tap, a merge or the weather gives, in rows.
std::vector<data::Coordinate> OpenCells(const SavedGame& game);
/// The object whose anchor is that cell, if any.
std::optional<data::MapObjectData> ObjectAt(const SavedGame& game, const data::Coordinate& at);
/// An id that no object of that kind in the camp, nor any that the client made before (`made`), has.
uint32_t NewOnlyId(const SavedGame& game, uint32_t id, uint32_t& made);

/// One tap on the producer at that cell, which has taps left: what its row rolls, put on open cells, or into its stock
/// when the camp has no room, and the supply that it pays.
std::optional<network::TapObjectEvent> Tap(const SavedGame& game, const data::Coordinate& at, uint32_t& made);
/// The producer at that cell with its taps back, as the client reports it once its cooldown is over.
network::UpdateObjectPartDataEvent Recharge(const SavedGame& game, const data::Coordinate& at);
/// A merge of three objects of that id, the first of them dropped on the others, where one roll of its row gives its
/// target on the dropped object's cell and its extras on open cells.
std::optional<network::MergeObjectEvent> Merge(const SavedGame& game, uint32_t id, uint32_t& made);

/// One object that the weather brings, rolled from the row of the weather that stands, and reported as the client
/// reports it: one on the ground or a drifting bottle at once, one from the sky as it is tapped, with what it gives.
struct Brought {
  int command = 0;
  std::string bytes;
  uint32_t objectId = 0;
};
std::optional<Brought> FromTheWeather(const SavedGame& game, data::WeatherType weather, uint32_t& made);
/// A prayer at a shrine for that weather, which lasts the prayer's time, at the shrine's price.
network::WeatherTypeChangeEvent Prayer(const data::CoordinateData& shrine, data::WeatherType weather,
                                       int64_t nowSeconds);
/// The weather that the schedule brings next, as the client reports it once its online time has come to it.
network::WeatherTypeChangeEvent ScheduledChange(const SavedGame& game, int64_t nowSeconds);

}  // namespace HonestCamp
