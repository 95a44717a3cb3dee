/*
 * Builds accounts with a known layout by chaining changes onto one past the tutorial, and reads or
 * edits the cells of a saved game. Both CellOf overloads find a cell by the same packed key.
 */
#include "support/journey/clearing.h"

namespace {

// Packs x and y into one number, (12, 13) giving 12013. Keys stay distinct while y is from 0 to
// 999.
int KeyOf(Point cell) { return cell.x * 1000 + cell.y; }

auto& CellsOf(SavedGame& game) { return *game.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid(); }

}  // namespace

Account Clearing() {
  constexpr Account::Cell kWell{12, 12};
  return Account::PastTutorial().WithHealedLand().WithClearedCamp().With(0, {kWell});
}

// Two of the four dead cells hold something, the pebble at (14, 10) and the tulip at (8, 13). That
// leaves three pebbles and four tulips on cured land.
Account BusyClearing(int level) {
  constexpr int kSprout = 100101;
  constexpr int kTulip = 100201;
  constexpr int kHeart = 100302;
  constexpr int kPebble = 300101;
  constexpr int kHill = 300201;
  constexpr int kEgg = 520301;
  constexpr int kWell = 600201;
  constexpr int kChest = 701001;
  constexpr int kCoin = 720101;
  return Clearing()
      .AtLevel(level)
      .With(kSprout, {{8, 8}, {9, 8}, {11, 8}, {8, 10}, {10, 10}, {14, 8}, {13, 9}})
      .With(kTulip, {{8, 13}, {9, 13}, {11, 13}, {8, 11}, {14, 13}})
      .With(kPebble, {{13, 13}, {14, 12}, {14, 10}, {12, 8}})
      .With(kEgg, {{10, 9}, {10, 12}, {12, 13}})
      .With(kHill, {{12, 10}})
      .With(kWell, {{9, 11}})
      .With(kChest, {{11, 11}})
      .With(kCoin, {{9, 9}, {13, 12}})
      .With(kHeart, {{11, 9}})
      .WithDeadLand(1, {{14, 10}, {14, 11}, {8, 13}, {8, 12}});
}

// The cell must be stored already, as at() adds none. Changes through this reference alter the
// saved game, while the const overload returns a copy.
data::GridInfo& CellOf(SavedGame& game, Point cell) { return CellsOf(game).at(KeyOf(cell)); }

data::GridInfo CellOf(const SavedGame& game, Point cell) {
  return game.game().camp().griddata().grid().at(KeyOf(cell));
}

int CountSaved(const SavedGame& game, int id) {
  return std::ranges::count_if(game.game().camp().griddata().grid(), [id](const auto& entry) {
    // Objects on dead land count as well; only locked cells are left out.
    return entry.second.state() != data::GridStateLocked && static_cast<int>(entry.second.entity().id()) == id;
  });
}
