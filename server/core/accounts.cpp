#include "server/core/accounts.h"

#include "base/format.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "server/core/refusal.h"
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

void StartOnlineTime(const User& user) { CountedUntil(user) = ServerTime::Now(); }

void CountOnlineTime(const User& user) {
  if (!user.IsOnline()) return;
  const int64_t seconds = ServerTime::Now() - std::exchange(CountedUntil(user), ServerTime::Now());
  data::GameExtendData& extend = *user.Game().mutable_extend();
  extend.set_cumulativeonlinetime(extend.cumulativeonlinetime() + std::max<int64_t>(seconds, 0));
}

}  // namespace Accounts
