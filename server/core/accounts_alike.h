// Accounts that nobody plays, made many at once, such as those that a new world seeds for a player alone on it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/core/user.h"

/// Accounts made one after the other in one transaction, each with the full starting state of `Users::Create` but the
/// base and trophies that the caller shapes. The first is made as `Create` makes it, which costs some milliseconds of
/// laying out and writing out its maps, and each of the others from the bytes of its saved game as they were then,
/// with his own base and trophies in place of the first's, stored as they are: some 55 full starts in one request held
/// the server's thread 265 ms, and all its players with it. What the start draws at random, such as the weather that
/// follows the first, is the first's for all. Beside the saved game they have the first's profile and registration,
/// and none of the records that only their player would read, such as the welcome mails.
class AccountsAlike {
 public:
  /// Changes the base and the trophies of a new account's saved game, which it is handed, and nothing else of it.
  using Shape = std::function<void(network::GetLoginDataResponse& saved)>;

  User Create(const Shape& shape);

 private:
  using Field = std::pair<int, std::string_view>;

  std::optional<User> first_;
  /// The first's saved game as `Create` made it, parsed, and its bytes; of those its fields but the base and trophies.
  network::GetLoginDataResponse saved_;
  data::BaseData base_;
  uint32_t trophies_ = 0;
  std::string bytes_;
  std::vector<Field> rest_;
};
