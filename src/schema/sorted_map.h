// A repeatable way to walk the schema's map fields, whose own order changes from run to run.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace Schema {

/// The entries by ascending key: `for (const auto& [key, cell] : Schema::SortedByKey(map.gridmap()))`. The values are
/// references into the map, which must outlive the result and stay unchanged meanwhile.
template <class Map>
auto SortedByKey(const Map& map) {
  std::vector<const typename Map::value_type*> order;
  order.reserve(map.size());
  for (const auto& entry : map) order.push_back(&entry);
  std::ranges::sort(order, {}, [](const auto* entry) -> const auto& { return entry->first; });

  std::vector<std::pair<const typename Map::key_type&, const typename Map::mapped_type&>> entries;
  entries.reserve(order.size());
  for (const auto* entry : order) entries.emplace_back(entry->first, entry->second);
  return entries;
}

}  // namespace Schema
