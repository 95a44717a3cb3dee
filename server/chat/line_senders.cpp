#include "server/chat/line_senders.h"

#include <unordered_map>

#include "base/strings.h"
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

}  // namespace

void Sign(data::ChatBroadcastData& line, const User& sender) {
  line.set_country(CountryOf(sender.Id()));
  std::optional<data::PlayerData> card = Users::CardOf(sender.Id());
  *line.mutable_playerdata() = card ? std::move(*card) : sender.Card();
}

void Know(uint32_t userId, std::string country) {
  if (countryOf.size() >= kCountriesKnown && !countryOf.contains(userId)) countryOf.clear();
  countryOf.insert_or_assign(userId, std::move(country));
}

void SignedIn(uint32_t userId, std::string country) {
  Know(userId, std::move(country));
  // Read as a line reads it while his saved game is not kept; a line that finds his saved game kept reads it there.
  Store::ValuesOf(Users::kCards, userId);
  Store::ValuesOf(Users::kSuperCardEnds, userId);
}

void Watch() {
  Store::WatchChanges<server::AccountData>([](const std::string& key) {
    ++accountChanges;
    if (const std::optional<uint32_t> id = Strings::Parse<uint32_t>(key)) countryOf.erase(*id);
  });
}

}  // namespace LineSenders
