#include "server/chat/country_readers.h"

#include <limits>
#include <unordered_map>
#include <vector>

#include "server/core/gateway.h"

namespace CountryReaders {
namespace {

/// The circle that nobody reads.
constexpr uint32_t kNobody = std::numeric_limits<uint32_t>::max();

/// Of each player on chat his country, and of each country with players on chat its circle and how many they are:
/// what is kept grows with those on chat. A country line goes among the world's lines said together, whose group is
/// a look at each reader on chat, as a lone world line's is. The number of a country whose last reader has left is
/// given to the next country that comes, so that a peer that signs in again and again from made-up countries makes no
/// more of them than there are readers: the pushes that wait have been made before a reader leaves his circle
/// (`Gateway::ReadCircle`), and none are made for it until a reader joins it again.
std::unordered_map<uint32_t, std::string> countryOf;
struct Circle {
  uint32_t number = 0;
  size_t readers = 0;
};
std::unordered_map<std::string, Circle> circles;
std::vector<uint32_t> freeNumbers;
uint32_t nextNumber = 1;

}  // namespace

void Join(uint32_t userId, const std::string& country) {
  Leave(userId);
  Circle& circle = circles[country];
  if (circle.readers++ == 0) {
    if (freeNumbers.empty()) {
      circle.number = nextNumber++;
    } else {
      circle.number = freeNumbers.back();
      freeNumbers.pop_back();
    }
  }
  countryOf.emplace(userId, country);
  Gateway::ReadCircle(userId, circle.number);
}

void Leave(uint32_t userId) {
  const auto known = countryOf.find(userId);
  if (known == countryOf.end()) return;
  Gateway::ReadCircle(userId, 0);
  const auto circle = circles.find(known->second);
  if (--circle->second.readers == 0) {
    freeNumbers.push_back(circle->second.number);
    circles.erase(circle);
  }
  countryOf.erase(known);
}

uint32_t CircleOf(const std::string& country) {
  const auto circle = circles.find(country);
  return circle == circles.end() ? kNobody : circle->second.number;
}

}  // namespace CountryReaders
