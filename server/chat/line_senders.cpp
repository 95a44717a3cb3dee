#include "server/chat/line_senders.h"

#include <limits>
#include <optional>
#include <unordered_map>

#include "base/strings.h"
#include "server/core/gateway.h"
#include "server/core/server_time.h"
#include "server/core/store.h"

namespace LineSenders {
namespace {

/// Of each sender known, the country that his account holds: reading the account from the store for each sender was
/// most of what signing the lines of a burst cost the server's thread. All are forgotten once this many are kept.
constexpr size_t kCountriesKnown = 4096;
std::unordered_map<uint32_t, std::string> countryOf;
/// How many times an account has been taken for a change: a country read is kept only once its transaction is saved
/// and no account has been taken for a change since it was read, so that one read inside a transaction that changes
/// the account and is then rolled back, or read just before a change, is never kept.
uint64_t accountChanges = 0;

std::string CountryOf(uint32_t userId) {
  if (const auto known = countryOf.find(userId); known != countryOf.end()) return known->second;
  // Only looks, so that the transaction writes none of his records out again.
  std::string country = Store::Read<server::AccountData>(userId).country();
  Store::AfterCommit([userId, country, readAt = accountChanges] {
    if (accountChanges == readAt) Know(userId, country);
  });
  return country;
}

/// What each guild named on a signature shows on it, read once after each change of the guild rather than for each of
/// its members who says a line: the crowd's guilds are taken for a change many times a second. All are forgotten once
/// this many are kept.
constexpr size_t kGuildsKnown = 4096;
std::unordered_map<std::string, std::optional<Users::GuildShown>> guildShown;

const std::optional<Users::GuildShown>& GuildShown(const std::string& guildId) {
  if (const auto known = guildShown.find(guildId); known != guildShown.end()) return known->second;
  if (guildShown.size() >= kGuildsKnown) guildShown.clear();
  return guildShown.emplace(guildId, Users::GuildShownOf(guildId)).first->second;
}

/// A signature, with what it was made of. The saved game's part of it is looked at again only once his saved game has
/// been taken for a change since, and is then the index's card of it, which changes only as what the card shows does:
/// a sender's merges and heartbeats, which change his saved game many times between two of his groups of lines, made
/// his card again for each while the signature went at each change of his saved game. One just made is looked at in the
/// index again at its first use too, so that one made inside a transaction that changed his saved game and was then
/// rolled back does not stay.
struct Kept {
  Signature signature;
  Users::IndexedCard indexed;
  std::string guildId;
  std::optional<Users::GuildShown> guild;
  bool online = false;
  /// Until when the card's super month card holds as it shows it: its end while it shows one.
  int64_t superCardUntil = 0;
  bool savedTaken = true;
};
constexpr size_t kSignaturesKept = 4096;
std::unordered_map<uint32_t, Kept> kept;
uint64_t made = 0;

bool ShowsAsHeIs(Kept& signature, uint32_t sender) {
  if (signature.online != Gateway::IsOnline(sender) || ServerTime::Now() >= signature.superCardUntil) return false;
  if (CountryOf(sender) != signature.signature.country) return false;
  if (!signature.guildId.empty() && GuildShown(signature.guildId) != signature.guild) return false;
  if (signature.savedTaken) {
    if (Users::IndexedCardOf(sender) != signature.indexed) return false;
    signature.savedTaken = false;
  }
  return true;
}

}  // namespace

void Sign(data::ChatBroadcastData& line, const User& sender) {
  line.set_country(CountryOf(sender.Id()));
  std::optional<data::PlayerData> card = Users::CardOf(sender.Id());
  *line.mutable_playerdata() = card ? std::move(*card) : sender.Card();
}

const Signature& SignatureOf(uint32_t sender) {
  const auto known = kept.find(sender);
  if (known != kept.end() && ShowsAsHeIs(known->second, sender)) return known->second.signature;
  ++made;
  Kept signature;
  signature.signature.country = CountryOf(sender);
  std::optional<data::PlayerData> card;
  if (std::optional<Users::IndexedCard> indexed = Users::IndexedCardOf(sender)) {
    signature.guildId = indexed->GuildId();
    if (!signature.guildId.empty()) signature.guild = GuildShown(signature.guildId);
    card = Users::CardOf(sender, *indexed, signature.guild);
    signature.indexed = std::move(*indexed);
  }
  if (!card) {
    // Without a card in the index, as of a player who has no saved game: made as it stands, and not kept.
    static Signature unkept;
    data::ChatBroadcastData line;
    Sign(line, User(sender));
    unkept = {.country = line.country(), .card = line.playerdata().SerializeAsString()};
    if (known != kept.end()) kept.erase(known);
    return unkept;
  }
  signature.online = card->isonline();
  signature.superCardUntil =
      card->supermonthcardflag() ? signature.indexed.superCardEnd : std::numeric_limits<int64_t>::max();
  signature.signature.card = card->SerializeAsString();
  if (known == kept.end() && kept.size() >= kSignaturesKept) kept.clear();
  return kept.insert_or_assign(sender, std::move(signature)).first->second.signature;
}

uint64_t SignaturesMade() { return made; }

void Know(uint32_t userId, std::string country) {
  if (countryOf.size() >= kCountriesKnown && !countryOf.contains(userId)) countryOf.clear();
  countryOf.insert_or_assign(userId, std::move(country));
}

void SignedIn(uint32_t userId, std::string country) {
  Know(userId, std::move(country));
  // Read as a line reads it; the index keeps it, and the signature is looked at again by it alone at his next line.
  SignatureOf(userId);
}

void Left(uint32_t userId) { kept.erase(userId); }

void Watch() {
  Store::WatchChanges<server::AccountData>([](const std::string& key) {
    ++accountChanges;
    if (const std::optional<uint32_t> id = Strings::Parse<uint32_t>(key)) countryOf.erase(*id);
  });
  Store::WatchChanges<network::GetLoginDataResponse>([](const std::string& key) {
    const std::optional<uint32_t> id = Strings::Parse<uint32_t>(key);
    const auto signature = id ? kept.find(*id) : kept.end();
    if (signature != kept.end()) signature->second.savedTaken = true;
  });
  Store::WatchChanges<server::GuildSaveData>([](const std::string& guild) { guildShown.erase(guild); });
}

}  // namespace LineSenders
