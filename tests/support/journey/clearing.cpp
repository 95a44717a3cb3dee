#include "support/journey/clearing.h"

namespace {

int KeyOf(Point cell) { return cell.x * 1000 + cell.y; }

auto& CellsOf(SavedGame& game) { return *game.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid(); }

}  // namespace

Account Clearing() {
  constexpr Account::Cell kWell{12, 12};
  return Account::PastTutorial().WithHealedLand().WithClearedCamp().With(0, {kWell});
}

data::GridInfo& CellOf(SavedGame& game, Point cell) { return CellsOf(game).at(KeyOf(cell)); }

data::GridInfo CellOf(const SavedGame& game, Point cell) {
  return game.game().camp().griddata().grid().at(KeyOf(cell));
}

int CountSaved(const SavedGame& game, int id) {
  return std::ranges::count_if(game.game().camp().griddata().grid(), [id](const auto& entry) {
    return entry.second.state() != data::GridStateLocked && static_cast<int>(entry.second.entity().id()) == id;
  });
}
