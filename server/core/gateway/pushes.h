// The pushes: those owed, those gathered for each reader to be sent together, and those to all on chat made once in
// runs for all their readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/core/gateway/limits.h"

namespace Gateway::internal {

class Session;

/// The pushes owed (`OwePushes`), to all and to one reader, and how many have been owed since the server started: a
/// request read once one of them was owed may come of an answer that it is owed for, and one read before cannot.
inline std::function<void()> owed;
inline std::function<void(uint32_t, uint64_t)> owedToOne;
inline uint64_t owedEver = 0;
/// The connections that pushes made for many wait on, and since when the first waits: they are sent together once
/// no connection's frames wait for a turn any more, or this long after, so that a burst of world lines that a crowd
/// says costs each reader a write for all the lines of that time.
inline std::vector<std::weak_ptr<Session>> gatheredFor;
inline Clock::time_point gatheringSince;
inline bool sendingPosted = false;
constexpr auto kGatheringTime = std::chrono::milliseconds(10);
/// The pushes to all on chat but their senders that wait to be made: in runs, each of one sender's lines one after the
/// other, written once as the run is done into rooms that never move, one after the other. All but a reader's own runs
/// are then the parts of the rooms between his own runs, a piece for each and no more than one for each room that
/// they cross, so that the lines of a burst that many say together cost each of them a few pieces, and no copy of the
/// others' lines for each. (Blocks of two runs, of four and so on, each made anew of the two below it, copied each
/// line once for each halving of the runs, some ten times in a burst, and gave a reader who said some of them a
/// hundred pieces.) A reader who is owed them before the others (`OwePushes`) is given the runs so far, and later
/// those that follow. The pushes to one circle of readers (`PushToCircleOnChatLater`, a country's) are runs among them
/// in their order, which the readers of other circles skip as a sender skips his own, so that the lines of a country
/// said together cost each of its readers a few pieces too, and keep their order with the world's lines.
struct ForAll {
  /// The run that is said, of one sender to one circle (0 for all).
  std::string open;
  uint32_t openSender = 0, openCircle = 0;
  /// The rooms, and how much of each is filled.
  std::vector<std::shared_ptr<char[]>> rooms;
  std::vector<size_t> filled;
  /// Each run that is done: its room, where it begins and ends in it, the count of pushes to all made since the
  /// server started, through its last, and its circle.
  struct Run {
    size_t room = 0, from = 0, to = 0;
    uint64_t through = 0;
    uint32_t circle = 0;
  };
  std::vector<Run> runs;
  std::map<uint32_t, std::vector<size_t>> runsOf;
  /// The runs to one circle, in their order.
  std::vector<size_t> circleRuns;
  /// Of each reader given some runs before the others, how many.
  std::map<uint32_t, size_t> given;
};
/// A room holds the runs of some hundred lines, or one longer run alone.
constexpr size_t kRoomBytes = 64 << 10;
inline ForAll forAll;
/// The count of pushes to all made since the server started, and of those that had gone to all readers when the
/// last went: each is owed first (`OwePushes`), in the same order.
inline uint64_t madeForAll = 0, madeForAllThrough = 0;
/// Of each reader on chat who reads the pushes to a circle beside those to all, its number.
inline std::unordered_map<uint32_t, uint32_t> circleOf;

// The gathering and fan-out of pushes (pushes.cpp).

uint64_t PushedThrough(uint32_t reader);
void SendGathered();

}  // namespace Gateway::internal
