/*
 * Builds up the recipe for a test account as a nickname and a list of steps, each a function that
 * is later called with a `TestUser`. The calls here only record work; the server is touched when a
 * step runs. Each method returns a changed copy, so a shared recipe can be extended in several
 * directions. Most methods boil down to `WithControl` or `Edited`, which both append through
 * `Then`.
 */
#include "support/server/account.h"

#include "support/server/test_server.h"

// The receiver stays as it was, so a call whose result is dropped has no effect.
Account Account::Then(Step step) const {
  Account longer = *this;
  longer.steps_.push_back(std::move(step));
  return longer;
}

Account Account::Named(std::string nickname) const {
  Account named = *this;
  named.nickname_ = std::move(nickname);
  return named;
}

Account Account::AtLevel(int level) const { return WithControl("level", Json::Object{{"level", level}}); }

Account Account::With(data::Variable currency, int amount) const {
  return WithControl("amount", Json::Object{{"currency", static_cast<int>(currency)}, {"amount", amount}});
}

Account Account::With(int objectId, const std::vector<Cell>& cells) const {
  Account account = *this;
  for (const auto [x, y] : cells) {
    account = account.WithControl("place", Json::Object{{"id", objectId}, {"x", x}, {"y", y}});
  }
  return account;
}

Account Account::WithMonsters(int monsterId, int count, std::optional<int> actionPoints) const {
  Json arguments = Json::Object{{"id", monsterId}, {"count", count}};
  if (actionPoints) arguments.Set("ap", *actionPoints);
  return WithControl("monsters", arguments);
}

// Grants one monster per entry, so an id listed twice is granted twice, and only then writes the
// lineup that refers to them.
Account Account::WithArmy(const std::vector<int>& monsterIds) const {
  Account account = *this;
  for (const int id : monsterIds) account = account.WithMonsters(id);
  // The ids are captured by copy, because the step runs after this call has returned.
  return account.Edited([monsterIds](SavedGame& game) {
    data::BattleArrayData& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.Clear();
    data::BattleArrayInfo& first = *armies.add_list();
    for (const int id : monsterIds) first.add_monsterlist()->set_monsterid(id);
    armies.add_list();
    armies.add_list();
  });
}

Account Account::WithDeadLand(int level, const std::vector<Cell>& cells) const {
  Account account = *this;
  for (const auto [x, y] : cells) {
    account = account.WithControl("dead-land", Json::Object{{"level", level}, {"x", x}, {"y", y}});
  }
  return account;
}

Account Account::WithDiscovered(const std::vector<int>& objectIds) const {
  return WithControl("discover", Json::Object{{"ids", ToJsonValue(objectIds)}});
}

Account Account::Granted(const std::vector<Article>& items) const {
  return WithControl("grant", Json::Object{{"items", ToJsonValue(items)}});
}

Account Account::Edited(std::function<void(SavedGame&)> edit) const {
  return Then([edit](const TestUser& user) { user.Edit<SavedGame>(edit); });
}

Account Account::WithControl(std::string name, Json arguments) const {
  return Then([name, arguments](const TestUser& user) { user.Control(name, arguments); });
}
