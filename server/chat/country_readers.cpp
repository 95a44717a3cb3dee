#include "server/chat/country_readers.h"

#include <unordered_map>
#include <unordered_set>

namespace CountryReaders {
namespace {

/// Of each player on chat his country, and of each country its players on chat: what a country line reads grows with
/// its readers, not with all who are on chat, and what is kept with those on chat.
std::unordered_map<uint32_t, std::string> countryOf;
std::unordered_map<std::string, std::unordered_set<uint32_t>> readersIn;

}  // namespace

void Join(uint32_t userId, const std::string& country) {
  Leave(userId);
  countryOf.emplace(userId, country);
  readersIn[country].insert(userId);
}

void Leave(uint32_t userId) {
  const auto known = countryOf.find(userId);
  if (known == countryOf.end()) return;
  const auto readers = readersIn.find(known->second);
  readers->second.erase(userId);
  if (readers->second.empty()) readersIn.erase(readers);
  countryOf.erase(known);
}

std::vector<uint32_t> In(const std::string& country, uint32_t but) {
  std::vector<uint32_t> readers;
  const auto found = readersIn.find(country);
  if (found == readersIn.end()) return readers;
  readers.reserve(found->second.size());
  for (const uint32_t id : found->second) {
    if (id != but) readers.push_back(id);
  }
  return readers;
}

}  // namespace CountryReaders
