#include "server/core/accounts.h"

#include <algorithm>
#include <deque>
#include <map>

#include "base/format.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "server/core/refusal.h"
#include "server/core/registry.h"
#include "server/core/server_time.h"

namespace Accounts {
namespace {

constexpr size_t kTokenBytes = 24;
constexpr size_t kTokensKept = 8;

Json Digest(const std::string& secret) { return Crypto::Sha1Hex(secret); }

Json::Array TokensOf(const User& user) {
  const Json& tokens = user.Note("tokens");
  return tokens.IsNull() ? Json::Array() : tokens.AsArray();
}

bool Matches(const Json& digest, const std::string& deviceTag) {
  return !deviceTag.empty() && digest == Digest(deviceTag);
}

int64_t& OwnerOf(int platform, const std::string& identity) {
  return Store::Number("identity", Format("{0} {1}", platform, Digest(identity).AsString()));
}

int64_t& PlatformBits(const User& user) { return user.Number("bound platforms"); }

int64_t& CountedUntil(const User& user) { return user.Number("online time counted until"); }

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

/// When each device digest and each address made its accounts of the last day, oldest first. Kept in memory only: a
/// restart forgives them.
std::map<std::string, std::deque<int64_t>> accountsMade;

int64_t lastSweep = 0;

/// Keys of accounts that are counted by the minute: the whole server's, and each address's share of it.
const std::string kByMinute = "minute ";
const std::string kAllKey = kByMinute + "all";
constexpr int64_t kSecondsPerMinute = 60;
/// What part of the server's accounts of a minute one address may make, so that a few addresses, each within its own
/// day, cannot shut the sign-up for everybody else.
constexpr int kAddressShare = 4;

/// Forgets the times of the key that are older than its span (a day, or a minute), those of all keys once a day, and
/// gives how many are left.
size_t MadeWithin(const std::string& key) {
  const auto forget = [](const std::string& of, std::deque<int64_t>& times) {
    const int64_t since = ServerTime::Now() - (of.starts_with(kByMinute) ? kSecondsPerMinute : kSecondsPerDay);
    while (!times.empty() && times.front() <= since) times.pop_front();
    return times.empty();
  };
  if (lastSweep <= ServerTime::Now() - kSecondsPerDay) {
    for (auto entry = accountsMade.begin(); entry != accountsMade.end();) {
      entry = forget(entry->first, entry->second) ? accountsMade.erase(entry) : std::next(entry);
    }
    lastSweep = ServerTime::Now();
  }
  const auto made = accountsMade.find(key);
  return made == accountsMade.end() || forget(key, made->second) ? 0 : made->second.size();
}

}  // namespace

std::string IssueToken(const User& user) {
  const std::string token = Format("{0}.{1}", user.Id(), Crypto::ToHex(Crypto::RandomBytes(kTokenBytes)));
  Json::Array tokens = TokensOf(user);
  if (tokens.size() >= kTokensKept) tokens.erase(tokens.begin());
  tokens.push_back(Digest(token));
  user.Note("tokens") = tokens;
  return token;
}

User Authenticate(const std::string& token) {
  const User user(Strings::Parse<uint32_t>(token.substr(0, token.find('.'))).value_or(0));
  Require(std::ranges::count(TokensOf(user), Digest(token)), network::StatusErrorToken);
  Require(BanOf(user) == network::StatusSuccess, BanOf(user));
  return user;
}

User Authenticate(const std::string& token, uint32_t userId) {
  const User user = Authenticate(token);
  Require(user.Id() == userId, network::StatusErrorToken);
  return user;
}

void AdmitNewAccount(const std::string& deviceTag, const std::string& address) {
  const Limits& limits = Registry::Get().limits;
  std::vector<std::string> keys;
  if (!deviceTag.empty()) keys.push_back("device " + Digest(deviceTag).AsString());
  if (!address.empty()) keys.push_back("address " + address);
  // Beside what one device or address may make, many addresses together make no more than the server can keep, and
  // one address no more than its share of that.
  if (!address.empty()) keys.push_back(kByMinute + address);
  keys.push_back(kAllKey);
  const int share = limits.accountsPerMinute == 0 ? 0 : std::max(1, limits.accountsPerMinute / kAddressShare);
  for (const std::string& key : keys) {
    const int limit = key == kAllKey               ? limits.accountsPerMinute
                      : key.starts_with(kByMinute) ? share
                      : key.starts_with("device")  ? limits.accountsPerDevice
                                                   : limits.accountsPerAddress;
    Require(limit == 0 || std::cmp_less(MadeWithin(key), limit), network::StatusRequestError);
  }
  Store::AfterCommit([keys] {
    for (const std::string& key : keys) accountsMade[key].push_back(ServerTime::Now());
  });
}

void SetLastDevice(const User& user, const std::string& deviceTag) {
  if (!HasLastDevice(user)) user.Note("devices").Set("first", Digest(deviceTag));
  user.Note("devices").Set("last", Digest(deviceTag));
}

bool HasLastDevice(const User& user) { return user.Note("devices").Contains("last"); }

bool IsLastDevice(const User& user, const std::string& deviceTag) {
  return user.Note("devices")["last"] == Digest(deviceTag);
}

bool IsKnownDevice(const User& user, const std::string& deviceTag) {
  const Json& devices = user.Note("devices");
  return Matches(devices["first"], deviceTag) || Matches(devices["last"], deviceTag);
}

std::optional<User> FindByIdentity(int platform, const std::string& identity) {
  return Users::Find(OwnerOf(platform, identity));
}

void Bind(const User& user, int platform, const std::string& identity) {
  Require(platform != data::PlatformTypeNil && data::PlatformType_IsValid(platform), network::StatusErrorPlatform);
  Require(!identity.empty(), network::StatusErrorBindInfo);
  const int64_t bit = int64_t{1} << platform;
  Require(!(PlatformBits(user) & bit), network::StatusDuplicateBind);
  Require(!FindByIdentity(platform, identity), network::StatusPlatformDuplicateBind);
  PlatformBits(user) |= bit;
  OwnerOf(platform, identity) = user.Id();
}

uint64_t BoundPlatforms(const User& user) { return PlatformBits(user); }

void StartOnlineTime(const User& user) {
  CountedUntil(user) = ServerTime::Now();
  // Nearly every request of a player at play reads his saved game: read again and laid out at each, as the thousand of
  // a crowd pushed each other's out of the records kept, it cost a heartbeat or a merge more than all of its own work.
  Store::Keep<network::GetLoginDataResponse>(user.Id());
}

void CountOnlineTime(const User& user) {
  if (!user.IsOnline()) return;
  const int64_t seconds = ServerTime::Now() - std::exchange(CountedUntil(user), ServerTime::Now());
  data::GameExtendData& extend = user.Extend();
  extend.set_cumulativeonlinetime(extend.cumulativeonlinetime() + std::max<int64_t>(seconds, 0));
}

}  // namespace Accounts
