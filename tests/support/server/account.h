// The state in which a test wants an account to start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "network.pb.h"
#include "tables/article.h"

class TestUser;

/// The saved game, as the server stores it and the login data carries it.
using SavedGame = network::GetLoginDataResponse;

/// `Account::PastTutorial().AtLevel(8).With(data::VariableMoney, 9000)`. The steps are applied in their order.
class Account {
 public:
  struct Cell {
    int x = 0;
    int y = 0;
  };

  /// Signed in, and otherwise as the server makes it.
  static Account New() { return {}; }
  /// Every section of the tutorial is completed.
  static Account PastTutorial() { return New().WithControl("complete-tutorial"); }

  Account Named(std::string nickname) const;
  Account AtLevel(int level) const;
  /// Holds exactly that amount.
  Account With(data::Variable currency, int amount) const;
  /// An object on each of these cells of the base camp, in place of what stood there and on open, healthy land. Id 0
  /// only clears the cells. The codex knows the object.
  Account With(int objectId, const std::vector<Cell>& cells) const;
  /// Rested, unless they are given their action points.
  Account WithMonsters(int monsterId, int count = 1, std::optional<int> actionPoints = {}) const;
  /// Owns these monsters, which make up the first attack army, in this order; the other two are empty.
  Account WithArmy(const std::vector<int>& monsterIds) const;
  /// Nothing stands on the camp's healthy land but the den, Vuzi's house, the well and the gate.
  Account WithClearedCamp() const { return WithControl("clear-camp"); }
  /// What stands on the cells stays.
  Account WithDeadLand(int level, const std::vector<Cell>& cells) const;
  /// By its MapUnlock row.
  Account WithOpenArea(int areaId) const { return WithControl("open-area", Json::Object{{"id", areaId}}); }
  /// All land that is open by now is healthy.
  Account WithHealedLand() const { return WithControl("heal-land"); }
  /// In the codex, and already revealed.
  Account WithDiscovered(const std::vector<int>& objectIds) const;
  /// As a reward: currencies, blind boxes, and objects in a loot ball.
  Account Granted(const std::vector<Article>& items) const;
  Account Edited(std::function<void(SavedGame&)> edit) const;
  /// Runs a control that a feature has registered with `OnUserControl`.
  Account WithControl(std::string name, Json arguments = {}) const;

 private:
  friend class TestServer;
  using Step = std::function<void(const TestUser&)>;

  Account() = default;
  Account Then(Step step) const;

  std::string nickname_ = "Tester";
  std::vector<Step> steps_;
};
