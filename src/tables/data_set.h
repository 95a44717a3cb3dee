// The rows of one table, in file order and by id.
#pragma once

#include <string_view>
#include <unordered_map>

#include "tables/table_row.h"

/// The part of a DataSet that does not depend on the row type.
class DataSetIndex {
 protected:
  /// `rowName` names the table in log lines, and must outlive the set.
  explicit DataSetIndex(std::string_view rowName) : rowName_(rowName) {}

  /// False, with an error logged and nothing changed, when there are no ids.
  bool Rebuild(const std::vector<int>& ids);
  std::optional<size_t> PositionOf(int id) const;

  std::string_view rowName_;
  std::unordered_map<int, size_t> positions_;
};

template <class T>
class DataSet : DataSetIndex {
 public:
  explicit DataSet(std::string_view rowName) : DataSetIndex(rowName) {}

  /// Of rows with the same id the first answers lookups, but all are listed. An empty source changes nothing.
  void SetData(TableRows<T> source) {
    std::vector<int> ids;
    for (const Ref<const T>& row : source) ids.push_back(row->id);
    if (Rebuild(ids)) dataList_ = std::move(source);
  }

  void Clear() {
    positions_.clear();
    dataList_.clear();
  }

  const TableRows<T>& GetAllData() const { return dataList_; }

  /// Empty when no row has the id.
  Ref<const T> GetDataByID(int id) const {
    const std::optional<size_t> position = PositionOf(id);
    return position ? dataList_[*position] : nullptr;
  }

 private:
  TableRows<T> dataList_;
};
