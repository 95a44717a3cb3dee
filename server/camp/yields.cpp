// What the tables let one report give, to which the camp holds what a client says that it has rolled.

#include "server/camp/camp.h"
#include "server/core/outcomes.h"
#include "server/feature.h"

namespace Camp {
namespace {

int64_t CountOf(const Given& given) {
  int64_t total = 0;
  for (const auto& [id, count] : given) total += count;
  return total;
}

}  // namespace

int MostOf(const std::optional<Range>& range) { return range ? static_cast<int>(range->max) : 0; }

// The upper end is exclusive here, unlike in MostOf: 2 to 5 gives 4. A range of 3 to 3 still gives
// 3, through the lower end.
int MostOpen(const std::optional<Range>& range) {
  if (!range) return 0;
  return std::max(static_cast<int>(range->min), static_cast<int>(range->max) - 1);
}

// Any one id of the list may come up every time, so each gets all the times, but the total grows
// by them only once: ids 7 and 9, three times, allow up to 3 of either and 3 together.
void Yield::Allow(std::string_view list, int64_t times) {
  if (list.empty() || times <= 0) return;
  for (const int id : Outcomes::OfList(list)) each[id] += times;
  most += times;
}

void Yield::Allow(int id, int64_t times) {
  if (id == 0 || times <= 0) return;
  each[id] += times;
  most += times;
}

// Like its overloads, adds to what is already counted, so one tally can gather several lists of a
// report.
void Count(Given& given, const List<network::ObjectInfo>& objects) {
  for (const network::ObjectInfo& added : objects) {
    const data::MapObjectData& object = added.object();
    // A special ball stands for the one item that it offers.
    if (RowOf(object.id()).limitedTimePaidObject && object.stock_size() == 1) {
      given[static_cast<int>(object.stock().begin()->first)] += 1;
    } else {
      given[static_cast<int>(object.id())] += 1;
    }
  }
}

void Count(Given& given, const List<data::SingleMonster>& monsters) {
  for (const data::SingleMonster& monster : monsters) given[static_cast<int>(monster.monsterid())] += 1;
}

void Count(Given& given, const List<data::CommonItem>& items) {
  // A negative count is taken as 0, or it would lower the total and make room for other items.
  for (const data::CommonItem& item : items) given[static_cast<int>(item.id())] += std::max<int64_t>(item.count(), 0);
}

void Count(Given& given, const Stock& items) {
  for (const auto& [id, count] : items) given[static_cast<int>(id)] += count;
}

// Both limits are needed. With 3 allowed of 7, of 9 and in all, two of each pass one by one, but
// their total of 4 does not. An id that the yield does not name is allowed 0.
bool Fits(const Yield& yield, const Given& given) {
  for (const auto& [id, count] : given) {
    const auto allowed = yield.each.find(id);
    if (count > (allowed == yield.each.end() ? 0 : allowed->second)) return false;
  }
  return CountOf(given) <= yield.most;
}

void CheckYield(const Yield& yield, const Given& given) { Require(Fits(yield, given), network::StatusOutputDataError); }

}  // namespace Camp
