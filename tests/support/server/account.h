// The state in which a test wants an account to start.
#pragma once

#include <functional>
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
  /// An object on each of these cells of the base camp.
  Account With(int objectId, const std::vector<Cell>& cells) const;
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
