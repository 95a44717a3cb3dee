/*
 * Maps row ids to positions in the source list, built by Rebuild and read by PositionOf.
 */
#include "tables/data_set.h"

#include <fmt/format.h>

#include "base/debug.h"

bool DataSetIndex::Rebuild(const std::vector<int>& ids) {
  if (ids.empty()) {
    Debug::LogError(fmt::format("数据集{}在赋值时，源数据为空", rowName_));
    return false;
  }
  positions_.clear();
  for (size_t position = 0; position < ids.size(); ++position) {
    // An id already present keeps its place: ids 7, 9, 7 leave 7 at position 0.
    if (!positions_.emplace(ids[position], position).second) {
      Debug::LogError(fmt::format("表{}中存在重复的id:{}", rowName_, ids[position]));
    }
  }
  return true;
}

std::optional<size_t> DataSetIndex::PositionOf(int id) const {
  const auto found = positions_.find(id);
  return found == positions_.end() ? std::nullopt : std::optional(found->second);
}
