// A small table of the game-system database, kept whole in memory. Main thread only.
//
//   SqliteMgr_FriendCache::LoadTable();                         // at each login and reconnection
//   Ref<FriendCache> row = SqliteMgr_FriendCache::Find(0);
//   if (!row) SqliteMgr_FriendCache::ReplaceInto(row = MakeRef<FriendCache>());
//   row->applySet = 1;
//   SqliteMgr_FriendCache::UpdateOneData(0);
#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "base/ref.h"

/// The row's fields are the columns and the first is the key. cache_table.cpp lists and instantiates every table.
/// A write that fails is logged, and the cache changes all the same.
template <class Row>
class CacheTable {
 public:
  using Rows = OrderedMap<int, Ref<Row>>;

  /// Reads every row anew, or creates the table. Rows that were held before are no longer the cached ones.
  static const Rows& LoadTable();
  /// The cached rows: the very objects that their owners change.
  static const Rows& DataDic() { return Cache(); }
  /// Empty when no cached row has the key.
  static Ref<Row> Find(int key);

  /// Writes the row, which becomes the cached one of its key.
  static void ReplaceInto(Ref<Row> row);
  static void ReplaceAllInto(const std::vector<Ref<Row>>& rows);
  /// Writes the cached row of the key back, if there is one.
  static void UpdateOneData(int key);
  static void UpdateAllValues();
  /// Does nothing unless the key is cached.
  static void DeleteOneDataForKey(int key);

  static bool CheckHasTable();
  static void CreateTable();
  /// Deletes every row; the table stays.
  static void DeleteTable();
  static void DropTable();

 private:
  static Rows& Cache();
  static void ConvertLoadSqliteData();
};
