// Who may sign in to an account, and for how long it has been played. Tokens, device tags and platform identities
// each open an account, so only their digests are kept.
#pragma once

#include "server/core/user.h"

namespace Accounts {

/// A new token. The last few of an account stay valid, since each of its devices holds one.
std::string IssueToken(const User& user);
/// Refuses a token that is nobody's, and a banned user's.
User Authenticate(const std::string& token);
/// As above, and the token must be that user's.
User Authenticate(const std::string& token, uint32_t userId);

/// `StatusSuccess` unless the user is banned.
inline network::Status BanOf(const User& user) { return static_cast<network::Status>(user.Profile().state()); }

/// Refuses a new account to a device or an IP address that has made as many within a day as the limits allow, and
/// counts it once the transaction has been saved.
void AdmitNewAccount(const std::string& deviceTag, const std::string& address);

void SetLastDevice(const User& user, const std::string& deviceTag);
bool HasLastDevice(const User& user);
bool IsLastDevice(const User& user, const std::string& deviceTag);
/// The last device or the first.
bool IsKnownDevice(const User& user, const std::string& deviceTag);

std::optional<User> FindByIdentity(int platform, const std::string& identity);
/// Refuses when the user has an identity on that platform, or the identity has a user.
void Bind(const User& user, int platform, const std::string& identity);
/// Bit n stands for the `PlatformType` n.
uint64_t BoundPlatforms(const User& user);

/// As the user comes online on the game: his saved game is kept in memory until he goes offline (`Store::Keep`).
void StartOnlineTime(const User& user);
/// Adds the time since the last count to the saved game, while the user is online.
void CountOnlineTime(const User& user);

}  // namespace Accounts
