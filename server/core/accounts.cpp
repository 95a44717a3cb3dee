#include "server/core/accounts.h"

#include <algorithm>
#include <deque>
#include <map>

#include "base/format.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "server/core/refusal.h"
#include "server/core/registry.h"
#include "server/core/server_log.h"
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

/// Forgets the times of the key that are older than a day, those of all keys once a day, and gives how many are left.
size_t MadeWithin(const std::string& key) {
  const auto forget = [](std::deque<int64_t>& times) {
    while (!times.empty() && times.front() <= ServerTime::Now() - kSecondsPerDay) times.pop_front();
    return times.empty();
  };
  if (lastSweep <= ServerTime::Now() - kSecondsPerDay) {
    for (auto entry = accountsMade.begin(); entry != accountsMade.end();) {
      entry = forget(entry->second) ? accountsMade.erase(entry) : std::next(entry);
    }
    lastSweep = ServerTime::Now();
  }
  const auto made = accountsMade.find(key);
  return made == accountsMade.end() || forget(made->second) ? 0 : made->second.size();
}

constexpr int64_t kSecondsPerMinute = 60;
/// The most of the server's accounts of a minute that one address may make, as a part of them, so that one address
/// alone cannot shut the sign-up for a minute.
constexpr int kAddressShare = 4;

/// The accounts of the last minute, by address: what the server's rate of sign-ups shares among them. As many as it
/// made in a minute, so bounded by that rate and by the addresses that made their first of the day in it.
class LastMinute {
 public:
  size_t Total() {
    Forget();
    return made_.size();
  }
  size_t Of(const std::string& address) {
    Forget();
    const auto found = byAddress_.find(address);
    return found == byAddress_.end() ? 0 : found->second;
  }
  /// The addresses that made accounts in it.
  size_t Addresses() {
    Forget();
    return byAddress_.size();
  }
  void Add(const std::string& address) {
    made_.emplace_back(ServerTime::Now(), address);
    ++byAddress_[address];
  }

 private:
  void Forget() {
    while (!made_.empty() && made_.front().first <= ServerTime::Now() - kSecondsPerMinute) {
      const auto of = byAddress_.find(made_.front().second);
      if (--of->second == 0) byAddress_.erase(of);
      made_.pop_front();
    }
  }

  std::deque<std::pair<int64_t, std::string>> made_;
  std::map<std::string, size_t> byAddress_;
};

LastMinute lastMinute;

/// Whether the minute's rate has room for one more of the address, which has made an account today. Each address that
/// made accounts in the minute may make an equal part of its rate, so that those who came first do not keep the rest
/// from it: one whose part is taken waits while the others' parts are free.
bool MinuteAdmits(const std::string& address, int perMinute) {
  if (perMinute == 0) return true;
  const size_t own = lastMinute.Of(address);
  const size_t addresses = lastMinute.Addresses() + (own == 0 ? 1 : 0);
  const size_t share = std::max<size_t>(1, std::min<size_t>(perMinute / kAddressShare, perMinute / addresses));
  return std::cmp_less(lastMinute.Total(), perMinute) && own < share;
}

/// Accounts are never removed, so the server's count of those made is what its disk holds.
int64_t AccountsHeld() { return Store::Number("last id", "user"); }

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
  if (limits.accounts != 0 && AccountsHeld() >= limits.accounts) {
    ServerLog::Refused(Debug::Severity::Warning, address, "sign-up past the accounts",
                       Format("Refused a new account of {0}: the server holds its {1} accounts (--accounts)", address,
                              limits.accounts));
    Refuse(network::StatusSystemError);
  }
  std::vector<std::string> keys;
  if (!deviceTag.empty()) keys.push_back("device " + Digest(deviceTag).AsString());
  if (!address.empty()) keys.push_back("address " + address);
  for (const std::string& key : keys) {
    const int limit = key.starts_with("device") ? limits.accountsPerDevice : limits.accountsPerAddress;
    Require(limit == 0 || std::cmp_less(MadeWithin(key), limit), network::StatusRequestError);
  }
  // Many addresses together make no more than the server's rate, but for the first account of the day of each: an
  // address that has made none lately, as a newcomer's, signs up whatever the others have made.
  const bool firstOfTheDay = !address.empty() && MadeWithin("address " + address) == 0;
  Require(firstOfTheDay || MinuteAdmits(address, limits.accountsPerMinute), network::StatusRequestError);
  Store::AfterCommit([keys, address] {
    for (const std::string& key : keys) accountsMade[key].push_back(ServerTime::Now());
    lastMinute.Add(address);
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
