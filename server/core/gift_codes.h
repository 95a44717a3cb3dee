// The gift codes that each player has used: a code pays a player once, and what offers it knows when it has.
#pragma once

#include <string>
#include <string_view>

#include "server/core/user.h"

namespace GiftCodes {

/// The code that every new world offers in its welcome announcement.
inline constexpr std::string_view kWelcome = "WELCOME";

/// Codes are kept in capitals.
inline bool Received(const User& user, const std::string& code) {
  return user.Note("gift codes received").Contains(code);
}

inline void Receive(const User& user, const std::string& code) { user.Note("gift codes received").Set(code, true); }

}  // namespace GiftCodes
